// Group 6's calculation sheet after a detail sheet, rerun from the stored
// answers on the sample items: each item's formula lines from the engine's
// slots 10 cells right of column 3, the closing factor lines of items 1 to 4
// 18 cells right of column 5, the answers by their scaling and unit, a long
// condition list kept whole at a page's end, and a calculation stored into a
// job sheet printed with its sheet.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/groups/group06_engine.h"
#include "calc/groups/group06_rows.h"
#include "calc/groups/group06_sheet.h"
#include "calc/groups/group06_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "platform/text/fixed_field.h"
#include "calc_sheet_fixture.h"
#include "store/mei_store.h"
#include "tools/calc_files.h"

namespace calc_sheet_group06_test {

using printtest::kLine;

// Each test stores answers for an item, runs the print job, and then compares the texts drawn with
// literals and with the calculation held in calc_. storeCalculation must come before printSheet,
// and printed() and calc_ are read after it, because they describe the latest print.
class Group6SheetTest : public printtest::CalcSheetFixture {
protected:
    Group6SheetTest() : CalcSheetFixture(6, sample::writeGroup6Items) {}
    void SetUp() override {
        // The page length is set after the base SetUp, so whatever the base leaves there cannot
        // replace it.
        CalcSheetFixture::SetUp();
        shell::state().PrintRowsPerPage = 40;
    }
};

// Answers by condition number, as whole numbers: lengths and volumes are in thousandths, so 1500
// prints as 1.5m or 1.5m3, while the choices, the count 2 and the percentage 40 are stored
// unscaled.
const std::vector<int16_t> kItem1 = {1, 1, 1500, 2000, 500, 3000, 1500, 2, 40};
// Eleven answers, conditions 0 to 10. The lengths at 1 to 4 make T2: 1.5x45 + 2x9 + 0.5x13 + 1x7 =
// 99. Those at 6 and 8, 2 and 1.5, make T3.
const std::vector<int16_t> kItem7 = {1, 1500, 2000, 500, 1000, 3000, 2000, 3, 1500, 1, 1};

TEST_F(Group6SheetTest, EachItemPrintsItsFormulaAndClosingLines) {
    // The index in formula and closing is the distance in lines from the block's first line, so an
    // entry cannot be left out of the middle. answersShown may be a selection: item 2 has four
    // answers and lists two.
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        std::vector<std::string> formula;  // block lines 1, 2, ...
        std::vector<std::string> closing;  // block lines 1 and 2, or none
        std::vector<std::string> answersShown;
    };
    // Item 1 traced: T = 14 + 24 + 16.7 + 6 = 60.7, N = 60 x 6.3 / 60.7 x 2 = 12.45, and 1/12.45 =
    // 0.08. Item 5 has no formula, so only its answer is compared, and item 10 has no entry.
    const std::vector<Case> cases{
        {1, kItem1,
         {"T1 = 14", "T2 = 1.5x8 + 2x5 + 0.5x4 = 24", "Qs =1.5 x 0.4 / 2 x 1000 =300", "T3 = 300 / 18 = 16.7",
          "T4 = 3 x 2 = 6", "T = T1 + T2 + T3 + T4 =14 + 24 + 16.7 + 6 = 60.7", "N = 60 x 6.3 / 60.7 x 2 = 12.45"},
         {"歩掛係数=1/N", "        =1/12.45=0.08"},
         {"単相式", "粘性土", "1.5m", "2m", "0.5m", "3m", "1.5m3", "2本", "40%"}},
        {2, {1, 1500, 2000, 500},
         {"T1 = 14", "T2 = 1.5x6 + 2x5 + 0.5x3 = 20.5", "L  = 1.5 + 2 + 0.5 = 4", "T3 =3 x 4 =12", "Q  = 12 x 4 = 48",
          "T = T1 + T2 + T3  =14 + 20.5 + 12 = 46.5", "N = 60 x 6.5 / 46.5 x 1 = 8.39"},
         {"歩掛係数=1/N", "        =1/8.39=0.12"},
         {"標準", "1.5m"}},
        {3, {5000, 4000, 10, 25},
         {"T1 = 13", "Qs =4 x 0.25 / 10 x 1000 =100", "T2 = 100 / 8 = 12.5", "T3 = 5 x 1 = 5",
          "T = T1 + T2 + T3  =13 + 12.5 + 5 = 30.5", "N = 60 x 7.3 / 30.5 x 4 = 57.44"},
         {"歩掛係数=1/N", "        =1/57.44=0.02"},
         {"5m", "4m3", "10本", "25%"}},
        {4, {5000, 4000, 10, 25, 1},
         {"T1 = 13", "Qs =4 x 0.25 / 10 x 1000 =100", "T2 = 100 / 9 = 11.1", "T3 = 5 x 1 = 5",
          "T = T1 + T2 + T3  =13 + 11.1 + 5 = 29.1", "N = 60 x 7.3 / 29.1 x 4 = 60.21"},
         {"歩掛係数=1/N", "        =1/60.21=0.02"},
         {"溶液型"}},
        {5, {2}, {}, {}, {"区分B"}},
        {6, {1, 2500, 0, 1500, 1000, 2000, 1000, 0, 1, 2},
         {"T1 = 13", "T2 = 2.5x3.2 + 0x2.4 + 1.5x2.8 = 12.2",
          // The second length takes the first's factor, 0.08:
          // R3(2 x 2.7 x 0.08 x 1.19 + 1 x 2.7 x 0.08 x 1.19) = R3(0.77112).
          "Q  = (2 x 2.7 x 0.08 x 1.19) + (1 x 2.7 x 0.08 x 1.19) =0.771",
          "T3 = (2 x 3.4) + (1 x 3.4) + (0 x 3.9) = 10.2", "T4 = 1 x 2 = 2",
          "1本当施工時間 T = T1 + T2 + T3 + T4 =13 + 12.2 + 10.2 + 2 = 37.4",
          "1日当施工本数 N = (60 x 6.7) / 37.4 x 2 = 21.5", "歩掛係数 = 37.4 / (60 x 6.7) / 2 = 0.05"},
         {},
         {"φ600", "2.5m", "標準", "45kW"}},
        {7, kItem7,
         {"T1 = 25", "T2 = 1.5x45 + 2x9 + 0.5x13 + 1x7 = 99",
          "Q  =2 x (28 x 0.06 x 1.06)+1.5 x (29 x 0.06 x 1.06) = 6.328", "T3 = (2 x 30) + (1.5 x 31) = 106.5",
          "T4 = 3 x 2 = 6", "1本当施工時間 T = T1 + T2 + T3 + T4 =25 + 99 + 106.5 + 6 = 236.5",
          "1日当施工本数 N = (60 x 6.7) /236.5 = 1.7", "歩掛係数 = 236.5 / (60 x 6.7) = 0.59"},
         {},
         {"昼間", "N値30以下", "N値1以下", "30kW"}},
        {8, {1, 1000, 500, 0, 0, 2000},
         {"T1 = 22", "T2 = 1x38 + 0.5x58 + 0x24 + 0x30 + 2x18 = 103",
          "1本当施工時間 T = T1 + T2 + T3 + T4 =22 + 103 = 125", "1日当施工本数 N = (60 x 6.7) /125 = 3.22",
          "歩掛係数 = 125 / (60 x 6.7) = 0.31"},
         {},
         {"1m", "0.5m", "2m"}},
        {9, {1, 3000, 2000, 2000, 1, 1000, 1, 2},
         {"T1 = 30", "T2 = 3x2 = 6", "Q  =2 x (16 x 0.18 x 1.06)+1 x (20 x 0.18 x 1.06) = 9.922",
          "T3 = (2 x 18) + (1 x 22) = 58", "T4 = 2 x 2 = 4",
          "1本当施工時間 T = T1 + T2 + T3 + T4 =30 + 6 + 58 + 4 = 98", "1日当施工本数 N = (60 x 6.7) /98 = 4.1",
          "歩掛係数 = 98 / (60 x 6.7) = 0.24"},
         {},
         {"N値50以下", "N値3以下", "45kW"}},
        {11, {12000, 2, 1, 1, 15, 100},
         {"日進量 = 8", "推進装置据付日数 =2.5", "先導体据付日数 = 1", "先導体撤去日数 = 0.6", "推進装置撤去日数 = 1.5",
          "総供用日数 = (2.5+1+0.6+120/8+1.5+1.5) X1 = 22.1"},
         {},
         {"120m", "砂礫土", "800", "刃口式", "1.5日", "100%"}},
        {12, {12000, 1, 1},
         {"推進管長 =2m", "a = 120/2+ 1 =61", "b = 120/50=2.4", "c = 120/ 10 + 1 =13"},
         {},
         {"120m", "方式1", "800"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(c.item, c.answers);
        printSheet();
        const calc::Calculation& s = calc_;
        const auto texts = printed();
        // The title of condition 0 marks the block's first line. The heights below are measured
        // from it, so a change in the detail sheet above does not upset the expected positions.
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names.at(0));
        ASSERT_TRUE(top);
        for (std::size_t i = 0; i < c.formula.size(); ++i) {
            SCOPED_TRACE(c.formula[i]);
            const printdoc::TextEntry* e = anywhere(texts, c.formula[i]);
            ASSERT_TRUE(e);
            EXPECT_EQ(lineTopOf(*e), top->y + static_cast<double>(i) * kLine);
            EXPECT_EQ(e->x, printtest::colX(3, 10));
        }
        for (std::size_t i = 0; i < c.closing.size(); ++i) {
            const printdoc::TextEntry* e = anywhere(texts, c.closing[i]);
            ASSERT_TRUE(e) << c.closing[i];
            EXPECT_EQ(lineTopOf(*e), top->y + static_cast<double>(i) * kLine);
            EXPECT_EQ(e->x, printtest::colX(5, 18));
        }
        // Items 6 to 9 give their factor inside the formula block, and 5, 11 and 12 list none, so
        // the closing pair must be absent for them.
        if (c.closing.empty()) {
            EXPECT_FALSE(anywhere(texts, "歩掛係数=1/N"));
        }
        for (const std::string& want : c.answersShown) {
            const printdoc::TextEntry* e = anywhere(texts, want);
            ASSERT_TRUE(e) << want;
            EXPECT_EQ(e->x, printtest::colX(0, 30)) << want;
        }
        // The printed figures are the engine's slots by meaning.
        using namespace calc::group6;
        // A copy, so that reading through the slot accessors cannot change calc_.
        calc::WorkSlots w = s.result.work;
        const auto v = [](const calc::WorkValue& x) { return print::CalcValueText(x); };
        const auto f = [](float x) { return print::CalcValueText(calc::WorkValue(x)); };
        if (c.item == 1) {
            // Ties the literal to the engine: with 1.5, 0.4, 2 and 300 in the slots the line reads
            // Qs =1.5 x 0.4 / 2 x 1000 =300.
            EXPECT_EQ(c.formula[2], "Qs =" + v(Volume(w)) + " x " + f(Rate(w)) + " / " + f(Holes(w)) + " x 1000 =" +
                                        f(Qs(w)));
        }
        if (c.item == 7 || c.item == 9) {
            // T3 multiplies by the factor plus 2, whereas the Q line prints the bare factor: item
            // 7 has 28 and 29 in Q and 30 and 31 here, item 9 has 16 and 20 against 18 and 22.
            EXPECT_EQ(c.formula[3], "T3 = (" + v(InjectLength1(w)) + " x " + f(FirstFactor(w) + 2.0f) + ") + (" +
                                        v(InjectLength2(w)) + " x " + f(SecondFactor(w) + 2.0f) + ") = " + v(T3(w)));
        }
        if (c.item == 11) {
            // The total is the calculation's result itself: 2.5 + 1 + 0.6 + 15 + 1.5 + 1.5 = 22.1,
            // where 15 is 120 m at 8 a day.
            EXPECT_EQ(c.formula[5], "総供用日数 = (" + v(EquipmentSetupDays(w)) + "+" + v(LeadSetupDays(w)) + "+" +
                                        v(LeadRemovalDays(w)) + "+" + v(JackingLength(w)) + "/" + f(DailyAdvance(w)) +
                                        "+" + v(EquipmentRemovalDays(w)) + "+" + v(FurtherDays(w)) + ") X1 = " +
                                        print::CalcValueText(calc::WorkValue(s.result.value)));
        }
        if (c.item == 12) {
            EXPECT_EQ(c.formula[1], "a = " + v(JackingLength(w)) + "/" + v(PipeLength(w)) + "+ 1 =" + v(QuantityA(w)));
        }
    }
}

TEST_F(Group6SheetTest, GuardsShowAsZerosAndFailedFactorLinesAreLeftOut) {
    // Item 7 without a class: N is 0, the factor line divides by 0 and is
    // not printed, nor are the closing lines.
    std::vector<int16_t> noClass = kItem7;
    // Only the class is cleared. T falls from 236.5 to 137, which is 25 + 99 + 7 + 6: with both
    // injection factors at 0, T3 keeps just the added 2, so 2 x 2 + 1.5 x 2 = 7.
    noClass[0] = 0;
    storeCalculation(7, noClass);
    printSheet();
    auto texts = printed();
    EXPECT_TRUE(anywhere(texts, "1日当施工本数 N = (60 x 0) /137 = 0"));
    // The prefix covers the factor line and the first closing line alike, since both begin with
    // this word.
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                             [](const printdoc::TextEntry& e) { return e.text.starts_with("歩掛係数"); }));
    // Item 6 without an output factor prints seven lines.
    storeCalculation(6, {1, 2500, 0, 1500, 1000, 2000, 1000, 0, 0, 2});
    printSheet();
    texts = printed();
    EXPECT_TRUE(anywhere(texts, "1日当施工本数 N = (60 x 6.7) / 37.4 x 0 = 0"));
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                             [](const printdoc::TextEntry& e) { return e.text.starts_with("歩掛係数"); }));
    // Item 11 without a soil: the advance is 0 and so is the total.
    storeCalculation(11, {12000, 0, 1, 1, 15, 100});
    printSheet();
    // The other terms alone come to 7.1, but with no advance to divide by, the printed total is 0
    // and not that partial sum.
    EXPECT_TRUE(anywhere(printed(), "総供用日数 = (2.5+1+0.6+120/0+1.5+1.5) X1 = 0"));
}

TEST(Group6SheetFactors, FormulaAndClosingLinesRoundWithTheirOwnBias) {
    // A hundredfold of 12.49995.
    EXPECT_DOUBLE_EQ(calc::group6::FormulaFactor(0.1249995), 0.12);
    // 12.49995 lies just below the half. Rounding that adds exactly 0.5 gives 12; the closing
    // factor reaches 13, so its bias must be slightly larger than a half. Merging the two
    // functions would change a printed figure for such values.
    EXPECT_DOUBLE_EQ(calc::group6::ClosingFactor(0.1249995), 0.13);
}

TEST_F(Group6SheetTest, Item7sElevenConditionsAtAPagesEndStartANewPage) {
    // Item 7 lists conditions 0 to 10 although its table value is 9: from
    // row 8 of 14 the block does not fit and the whole of it goes over.
    storeCalculation(7, kItem7);
    const Block b = printBlockEnteredAt(8, 10);
    ASSERT_EQ(calc_.input.lastCondition, 10);
    const printdoc::TextEntry* first = b.first;
    const printdoc::TextEntry* last = b.last;
    ASSERT_TRUE(first);
    ASSERT_TRUE(last);
    // Both ends are checked because a block split at the page end would leave its first title on
    // page 1.
    EXPECT_EQ(first->page, 2);
    EXPECT_EQ(last->page, 2);
    EXPECT_EQ(last->y, first->y + 10 * kLine);
    EXPECT_EQ(print::CalcSheetLines(), 11);
}

TEST_F(Group6SheetTest, Item1StoredIntoAJobSheetPrintsWithItsSheet) {
    // The calculation as the form leaves it: conditions, rows and quantities.
    calc::Calculation& s = calc_;
    calctest::onItem(s, 6, 1);
    // kItem1 holds conditions 0 to 8; the answers are then padded with zeros to 16 entries.
    s.input.lastCondition = 8;
    s.input.answers = kItem1;
    s.input.answers.resize(16, 0);
    const calc::CalcResult run = calc::CalcGroup6(calctest::nextInput(calc_));
    calctest::takeResult(calc_, run);
    ASSERT_EQ(run.invalid, 0);
    using namespace calc::group6;
    // The same answers unscaled, as doubles: 1500 becomes 1.5. They must stay in step with kItem1,
    // or the rows would be chosen for other conditions than the engine ran on.
    std::vector<double> boxes{1, 1, 1.5, 2, 0.5, 3, 1.5, 2, 40};
    // OutputFactor reads the slots filled by takeResult, so the rows can be picked only after the
    // run.
    const RowChoice rows = PickRowParts(1, boxes, OutputFactor(s.result.work), {});
    const calc::Calculation made6{calctest::nextInput(calc_), run};
    const std::vector<double> qty = RoundRowQty(1, RowQuantities(made6, {}));
    // Only rows 0 and 3 are given a code; with the sundry percentage they make the three lines
    // asserted below.
    std::vector<int32_t> codes(12, 0);
    codes[0] = 101;
    codes[3] = 102;
    const auto made = MadeSheetOf(made6, "薬液注入工 二重管ｽﾄﾚｰﾅ工法", "単相式 粘性土", "本", rows.lines, codes, qty);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->lines.size(), 3u);
    calc::StoreMadeSheet(*calc::JobSheetRecords(job::ShownJobFiles(), sheetRecord), *made);
    // Clearing calc_ also clears s, which refers to it. The figures printed below therefore have
    // to come from the stored sheet and its rerun.
    calc_ = calc::Calculation{};
    sheetLines = {0};
    for (int32_t r : store::SheetLinesOf(job::ShownJobFiles(), 45)) sheetLines.push_back(r);

    printSheet();
    const auto texts = printed();
    // The sheet's header and its lines: the resource rows and 20 % of 諸雑費.
    const auto shown = [&](const std::string& want) {
        // A cell's text may be padded with blanks, so it is trimmed and then compared whole: 0.08
        // must be a text of its own and cannot be met by the end of the closing line.
        return std::any_of(texts.begin(), texts.end(), [&](const printdoc::TextEntry& e) {
            return text::trimBlanks(e.text) == want;
        });
    };
    EXPECT_TRUE(shown("薬液注入工 二重管ｽﾄﾚｰﾅ工法"));
    EXPECT_TRUE(shown("単相式 粘性土"));
    EXPECT_TRUE(shown("普通作業員"));
    EXPECT_TRUE(shown("生コンクリート"));
    EXPECT_TRUE(shown("0.08"));
    EXPECT_TRUE(shown("20"));
    const printdoc::TextEntry* t1 = anywhere(texts, "T1 = 14");
    const printdoc::TextEntry* n = anywhere(texts, "N = 60 x 6.3 / 60.7 x 2 = 12.45");
    const printdoc::TextEntry* closing = anywhere(texts, "        =1/12.45=0.08");
    ASSERT_TRUE(t1);
    ASSERT_TRUE(n);
    ASSERT_TRUE(closing);
    EXPECT_EQ(n->y, t1->y + 6 * kLine);
    EXPECT_EQ(closing->x, printtest::colX(5, 18));
}

}  // namespace
