// Group 2's calculation sheet on every item of the sample group, rerun from
// the stored answers: the engine's result, the answers with their units and
// the formula lines with the values of its slots by meaning; and the sheet
// read back from its PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "calc/groups/group02_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "support/program_output.h"
#include "tools/calc_files.h"

namespace calc_sheet_group02_test {

using printtest::kLine;

// Binds the sheet fixture to group 2: SetUp writes the group's sample items into the test area,
// and storeCalculation without a group argument stores a calculation of this group.
class Group2SheetTest : public printtest::CalcSheetFixture {
protected:
    Group2SheetTest() : CalcSheetFixture(2, sample::writeGroup2Items) {}
};

// Expected figures go through the print's own formatter, so they follow its rounding. The float
// overload is needed: without it a float would be promoted to the double overload and lose its own
// type before formatting.
std::string text(const calc::WorkValue& v) { return print::CalcValueText(v); }
std::string text(float v) { return print::CalcValueText(calc::WorkValue(v)); }
std::string text(double v) { return print::CalcValueText(calc::WorkValue(v)); }

TEST_F(Group2SheetTest, EachItemPrintsItsFormulaWithTheEnginesValues) {
    using namespace calc::group2;
    struct Case {
        int16_t item;
        // Stored in order from the first condition code; storeCalculation sets the codes after
        // them to 0.
        std::vector<int16_t> answers;
        // Items 1, 2, 5 and 10 expect 0 and list no formula lines.
        double result;
        std::vector<std::string> daily;         // column 3 + 10 cells, from block line 1
        // The quotient stands on a line of its own below the division. It is rounded, to two
        // decimals for item 3 (10 / 60 gives 0.17) and to three for item 7 (10 / 30 gives 0.333).
        std::vector<std::string> coefficient;   // column 5 (item 9: column 3) + 3 cells, from block line 1
        std::vector<std::string> answersShown;  // some answers, anywhere
    } cases[] = {
        {1, {1, 1}, 0, {}, {}, {"II型", "砂質土"}},
        {2, {2, 2}, 0, {}, {}, {"III型", "粘性土"}},
        // 12.0 m: condition 0 holds class 1 and prints the lengths it stands for.
        {3, {120, 1, 1}, 60, {"日当り施工枚数 =60"}, {"歩掛係数 = 10 /60", "         =0.17"},
         {"II型", "砂質土", "３ｍを超え２５ｍ以下"}},
        {4, {1, 1, 2, 1, 3, 1}, 33, {"日当り施工枚数 =33"}, {"歩掛係数 = 10 / (50x0.66 )= 10 / 33", "         =0.3"}, {}},
        {5, {1, 1}, 0, {}, {}, {}},
        {6, {1, 1, 1, 1, 2, 3, 1, 1}, 40, {"日当り施工枚数 =40"}, {"歩掛係数 = 10 /40", "         =0.25"}, {"7m"}},
        {7, {1, 2}, 30, {"日当り引抜枚数 =30"}, {"歩掛係数 = 10 /30", "         =0.333"}, {"25t", "8m"}},
        {8, {1, 1, 1, 3, 1}, 25, {"日当り施工本数 =25"}, {"歩掛係数 = 10 /25", "         =0.4"}, {}},
        {9, {1, 1, 600, 500, 300, 1000, 200, 500, 2, 2, 2, 2, 1, 63}, 39.5, {},
         {"作業時間(砂質土)γ1 = 0.2x10+1.5=3.5", "作業時間(粘性土)γ2 = 0.1x5+2=2.5",
          "作業時間γ  = (3.5x3+2.5x2) / (3 +2 )=3.1", "準備時間Ts = 0.5x6+10=13", "打込(引抜)時間Tb = 3.1x5x1.2=18.6",
          "打込(引抜)施工時間Tc = (13+18.6)/0.8=39.5", "歩掛係数1 = 10 x 39.5/ 60 / 6.3=" + text(10 * 39.5 / 60 / 6.3),
          "歩掛係数2 = 10 x 39.5/ 60 / 6.3x 2 =" + text(10 * 39.5 / 60 / 6.3 * 2),
          "歩掛係数3 = 10 x 39.5/ 60 =" + text(10 * 39.5 / 60), "歩掛係数4 = 10 x 39.5/ 60 x 0.6 =" + text(10 * 39.5 / 60 * 0.6)},
         {"6m", "10", "6.3"}},
        {10, {1, 1}, 0, {}, {}, {}},
        {11, {1, 1, 250, 1, 1, 1}, 45, {"日当り施工枚数 =45"}, {"歩掛係数 = 10 /45", "         =0.22"}, {"2.5m"}},
        {12, {1, 1, 150, 500, 1}, 35, {"日当り施工枚数 =35"}, {"歩掛係数 = 10 /35", "         =0.29"}, {"15", "5m"}},
        {13, {1, 1250, 30, 1, 4}, 12.5, {},
         {"歩掛係数1 = 12.5 x 30 = 375", "歩掛係数2 = 12.5 x (4 + 1) x 0.5 = 37.5"}, {"12.5t", "30日", "4回"}},
        {14, {1, 2000, 35, 2}, 20, {}, {"歩掛係数1 = 20 x 3.5 = 70", "歩掛係数2 = 20 x 1 = 20"}, {"20m2", "3.5月"}},
        {15, {2, 300, 60, 1, 2}, 3, {}, {"歩掛係数1 = 3 x 60 = 180", "歩掛係数2 = 3 x (2 + 1) x 0.5 = 6"}, {"3t"}},
        {16, {1, 40, 90, 1}, 40, {}, {"歩掛係数1 = 40 x 90 = 3600", "歩掛係数2 = 40 x 1 = 40"}, {"40枚", "90日"}},
        {17, {150, 30, 1, 3}, 1.5, {}, {"歩掛係数1 = 1.5 x 30 = 45", "歩掛係数2 = 1.5 x (3 + 1) x 0.5 = 3"}, {"1.5t"}},
        {18, {1, 7500, 10, 1}, 75, {}, {"歩掛係数1 = 75 x 10 = 750", "歩掛係数2 = 75 x 1 = 75"}, {"75m2"}},
        {19, {1, 200, 30}, 2, {},
         {"歩掛係数1 = 2 x 30 = 60", "歩掛係数2 = 2", "歩掛係数3 = 2 x 30 x 0.67 = " + text(2 * 0.67 * 30.0),
          "歩掛係数4 = 2 x 0.67 = 1.34", "歩掛係数5 = 2 x 0.06 = 0.12"},
         {"2t", "30日"}},
        {20, {2500, 2000, 30, 0, 1}, 150, {},
         {"転回基数(m2) = 30 x 2.5 x 2 = 150", "歩掛係数1 = 150 x 30 = 4500", "歩掛係数2 = 150 x (1 + 1) x 0.5 = 150"},
         {"2.5m", "2m", "30日"}},
    };
    // The lines are expected at fixed distances below the first condition, so the block must not
    // be split between pages; 40 rows leave it room.
    shell::state().PrintRowsPerPage = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        // Only the group, the item and the answers are written to the sheet's record, so the
        // result checked below has to come from the rerun at printing.
        storeCalculation(c.item, c.answers);
        printSheet();
        const calc::Calculation& s = calc_;
        EXPECT_DOUBLE_EQ(s.result.value, c.result);
        const auto texts = printed();
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(top);
        // Line k must stand k lines below the top: item 9's 歩掛係数1 is entry 6, so six lines down.
        // lineTopOf allows for a text drawn smaller to fit. A text that is not found ends this
        // call only, and the checks after it still run.
        const auto expectLines = [&](const std::vector<std::string>& lines, int col, double cells) {
            for (std::size_t k = 0; k < lines.size(); ++k) {
                SCOPED_TRACE(lines[k]);
                const printdoc::TextEntry* e = anywhere(texts, lines[k]);
                ASSERT_TRUE(e);
                EXPECT_EQ(lineTopOf(*e), top->y + static_cast<double>(k) * kLine);
                EXPECT_EQ(e->x, printtest::colX(col, cells));
            }
        };
        expectLines(c.daily, 3, 10);
        // Item 9 has no daily output line, and its ten formula lines start in column 3 instead.
        expectLines(c.coefficient, c.item == 9 ? 3 : 5, 3);
        for (const std::string& a : c.answersShown) EXPECT_TRUE(anywhere(texts, a)) << a;
        // The printed figures are the engine's slots by meaning.
        calc::WorkSlots w = s.result.work;
        // The output is the product of two slots, 50 x 0.66 = 33, and the coefficient line has to
        // show both factors.
        if (c.item == 4) {
            EXPECT_EQ(c.coefficient[0], "歩掛係数 = 10 / (" + text(BaseOutput(w)) + "x" + text(Reduction(w)) +
                                            " )= 10 / " + text(s.result.value));
        }
        // Preparation is 0.5 x 6 + 10 = 13, and (13 + 18.6) / 0.8 = 39.5 is the result itself.
        if (c.item == 9) {
            EXPECT_EQ(c.coefficient[3], "準備時間Ts = " + text(PrepSlope(w)) + "x" + text(Key(w)) + "+" +
                                            text(PrepConstant(w)) + "=" + text(PrepTime(w)));
            EXPECT_EQ(c.coefficient[5], "打込(引抜)施工時間Tc = (" + text(PrepTime(w)) + "+" + text(DrivingTime(w)) +
                                            ")/" + text(Efficiency(w)) + "=" + text(s.result.value));
        }
        // The line shows the formula, but its product uses HalfCount, a whole number: for item 13,
        // (4 + 1) x 0.5 = 2.5 counts as 3, so 12.5 x 3 = 37.5 is printed. Item 15 likewise takes
        // 1.5 as 2 and prints 6.
        if (c.item == 13 || c.item == 15 || c.item == 17) {
            EXPECT_EQ(c.coefficient[1], "歩掛係数2 = " + text(s.result.value) + " x (" + text(Multiplier(w)) +
                                            " + 1) x 0.5 = " + text(static_cast<double>(HalfCount(w)) * s.result.value));
        }
        if (c.item == 20) {
            EXPECT_EQ(c.coefficient[0], "転回基数(m2) = " + text(TurnoverDays(w)) + " x " + text(PieceArea(w)) +
                                            " x 2 = " + text(s.result.value));
        }
    }
}

// Nothing is printed here: the group's formula lines are made directly from a calculation filled
// by hand, to reach states that the sample items do not give.
TEST_F(Group2SheetTest, ValuesThatCannotBeFormedLeaveTheirLinesOut) {
    const calc::SheetDefinition& sheet = calc::findGroup(2)->sheet;
    // Reads calc_, so a case must set it up before the call. A line without a text is skipped, so
    // an index into the answer counts the lines kept, not the lines of the block.
    auto lines = [&](int16_t item) {
        std::vector<std::string> out;
        calc::Calculation c = calctest::heldItem(calc_, item);
        for (const calc::FormulaLine& l : sheet.formulaLines(c))
            if (const auto t = print::FormulaLineText(l, c)) out.push_back(*t);
        return out;
    };
    calc::Calculation& s = calc_;
    // No output: line 1 with 0, no line 2.
    s = calc::Calculation{};
    calctest::onItem(s, 2, 3);
    s.input.answers.assign(16, 0);
    // 10 / 0 has no value, so the line with the quotient is missing.
    EXPECT_EQ(lines(3), (std::vector<std::string>{"日当り施工枚数 =0", "歩掛係数 = 10 /0"}));
    // Item 9 without daily hours: the engine gives no factors over them, so
    // lines 7 and 8 are left out; 9 and 10 print its 10 x 30 / 60 = 5 and
    // 5 x 0.6 = 3.
    calctest::onItem(s, 2, 9);
    s.result.value = 30;
    // The zero divisor stands for the missing daily hours. Factors 3 and 4 do not divide by it and
    // keep their lines.
    calc::group2::PartSum(s.result.work) = 0.0;
    calc::group2::HourFactor(s.result.work, 3) = 5.0;
    calc::group2::HourFactor(s.result.work, 4) = 3.0;
    const auto nine = lines(9);
    EXPECT_EQ(nine.size(), 8u);
    EXPECT_EQ(nine[6], "歩掛係数3 = 10 x 30/ 60 =5");
    EXPECT_EQ(nine[7], "歩掛係数4 = 10 x 30/ 60 x 0.6 =3");
    // Item 6 without a reduction prints the short line even when an earlier
    // run left a factor and an output in the slots.
    calctest::onItem(s, 2, 6);
    s.input.answers = {1, 1, 1, 1, 2, 3, 1, 1};
    s.result.value = 40;
    calc::group2::Reduction(s.result.work) = 0.46f;
    calc::group2::BaseOutput(s.result.work) = 99;
    EXPECT_EQ(lines(6)[1], "歩掛係数 = 10 /40");
    // Item 4 off table 3 likewise.
    calctest::onItem(s, 2, 4);
    // Only the first answer differs from item 4 in the table above, 3 instead of 1, and that alone
    // selects the short line. The 40 is the result set for item 6, still in place.
    s.input.answers = {3, 1, 2, 1, 3, 1};
    EXPECT_EQ(lines(4)[1], "歩掛係数 = 10 /40");
}

TEST_F(Group2SheetTest, Item6AtAPagesEndContinuesOnANewPage) {
    // Eight answered conditions against a table value of 6: eight lines are
    // reserved, so a block that would fit six continues on the next page.
    storeCalculation(6, {1, 1, 1, 1, 2, 3, 1, 1});
    // Three rows of two lines are left, which gives the six. The pointers first and last lead into
    // b.texts, so b has to live as long as they are used.
    const Block b = printBlockEnteredAt(10, 7);  // 6 lines fit below row 11 of 14, 8 do not
    const printdoc::TextEntry* first = b.first;
    const printdoc::TextEntry* last = b.last;
    ASSERT_TRUE(first);
    ASSERT_TRUE(last);
    EXPECT_EQ(first->page, 2);
    EXPECT_EQ(first->y, printtest::blockLineY(7));
    // Condition 7 stands exactly seven lines below condition 0, so the eight lines moved to the
    // new page together.
    EXPECT_EQ(last->y, first->y + 7 * kLine);
}

TEST_F(Group2SheetTest, TheSheetReadsBackFromItsPdf) {
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    storeCalculation(20, {2500, 2000, 30, 0, 1});
    printSheet();
    testsupport::ScratchDir out;
    const std::string path = out.path().string() + "/明細表_45.PDF";
    // The answers are queued before the click, in the order they are asked for: first the file
    // name, then the OK.
    dialogs.answerFile(path).answer(ui::vbOK);
    preview().makePDF.click();
    ASSERT_TRUE(std::filesystem::exists(path));
    // With -layout the words of a printed line stay side by side, so a whole formula can be
    // searched for as one string; the final "-" sends the text to standard output.
    const std::string pdf = testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    for (const char* want : {"パネル長(m)", "2.5m", "転回基数(m2) = 30 x 2.5 x 2 = 150", "歩掛係数1 = 150 x 30 = 4500",
                             "30日"})
        EXPECT_NE(pdf.find(want), std::string::npos) << want << "\n" << pdf;
    // Optional: when the variable names an existing folder, the PDF is copied there to be looked
    // at, and a copy from an earlier run is replaced.
    if (const char* keep = std::getenv("VARNEL_PDF_OUT"))
        std::filesystem::copy_file(path, std::string(keep) + "/明細表_g2.PDF",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
