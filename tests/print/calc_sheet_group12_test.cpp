// Group 12's calculation sheet after a detail sheet, rerun from the stored
// answers on the sample items: each item's engine result and formula lines
// (the printed figures are the engine's slots by meaning), the answers by
// the item's scaling and unit, item 15's eight lines kept whole at a page's
// end, and the sheet read back from its PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "calc/groups/group12_engine.h"
#include "calc/groups/group12_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "support/program_output.h"
#include "tools/calc_files.h"

namespace calc_sheet_group12_test {

using printtest::kLine;
using namespace calc::group12;

// Sheet 45 made by a stored group-12 calculation.
class CalcSheetGroup12Test : public printtest::CalcSheetFixture {
protected:
    // Hands the base fixture the group number and the writer of the sample items, so each test
    // below only has to store answers for an item of group 12.
    CalcSheetGroup12Test() : CalcSheetFixture(12, sample::writeGroup12Items) {}
};

// Texts of the current calculation's slots, as the sheet prints them.
calc::WorkSlots& w() { return printtest::CalcSheetFixture::calc_.result.work; }
// Formats a slot as the sheet does. The text helpers here read the fixture's shared calc_ at the
// moment they are called, so call them only after printSheet for the item in question; earlier
// they would describe the previous calculation.
std::string v(const calc::WorkValue& x) { return print::CalcValueText(x); }
// Wraps a plain float as a work value so that it goes through the same formatting as the slots
// read with v().
std::string f(float x) { return print::CalcValueText(calc::WorkValue(x)); }
std::string r() { return print::CalcValueText(calc::WorkValue(printtest::CalcSheetFixture::calc_.result.value)); }
// The days come in as text because the haulage items take them from different places: items 5, 8
// and 10 from the ClassDays slot, item 6 from a table. The surcharge is a fraction, so 10% prints
// as (1+0.1). The result is the engine's own figure and not a product formed here: 2.5 x 1.1 ends
// as 2.8 for item 5 but as 2.75 for item 6.
std::string haulLine(const std::string& days) {
    return "運般日数 =" + days + "x (1+" + v(SurchargeRate(w())) + ")  =" + r();
}
// Shared by items 13, 16 and 17, whose key line is the output formula with the cycle time in
// seconds. For item 16 it yields 3600 x 0.8 x 0.85 / 24 = 102.
std::string qLine3600() {
    return "Q =3600 x q x E / Cm   = 3600 x " + f(Capacity(w())) + " x " + v(Efficiency(w())) + " / " +
           f(CycleTime(w())) + "  =" + r();
}
std::string cmLine(const char* before) {
    return "Cm= B x L + a  =" + v(TimePerKm(w())) + " x " + v(Distance(w())) + " + " + f(FixedTime(w())) + before +
           f(CycleTime(w()));
}

TEST_F(CalcSheetGroup12Test, EachItemsResultAndFormulaFromTheEnginesSlots) {
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        // The verdict expected from the engine: 1 for items 1 and 4, which have result 0 and print
        // no formula lines, and 0 for the others.
        int16_t invalid;
        double result;
        int column;
        std::vector<std::string> formula;  // block lines 1, 2, ...
        std::vector<std::string> answerTexts;
        // Counted from 1 like the block lines. It is 0 only where fromSlots is empty, and there it
        // is not used as an index.
        int keyLine;                         // the formula line built from the slots below
        std::function<std::string()> fromSlots;
    };
    // Literal lines pin the exact text, while fromSlots pins which slot supplies each figure of
    // one line. The lambdas are only stored here and run after their own item has printed, when
    // the slots hold its values.
    const std::vector<Case> cases{
        {1, {1, 2}, 1, 0, 3, {}, {"土砂", "普通"}, 0, {}},
        {2, {2500, 2}, 0, 0.8, 3,
         {"q0=0.35              A = 250", "E1 =0.002 x250 +0.75 =1.25   E2 =0.9    E =1.25x0.9 =1.125",
          "V0=500 x0.35 /250  =0.7", "L =V0 x  E  =0.7 x1.125  =0.8"},
         {"250m2", "粘性土"}, 4,
         [] { return "L =V0 x  E  =" + f(BaseOutput(w())) + " x" + v(Efficiency(w())) + "  =" + r(); }},
        {3, {2, 3, 2, 20}, 0, 76.45, 3,
         {"q =1.168   f =1   E =0.8", "Cm=44", "Q =3600 x q x f x E / Cm   = 3600 x 1.168 x 1 x 0.8 / 44  =76.45"},
         {"1.6m3級", "粘性土", "普通", "20m"}, 3,
         [] {
             // Item 3 has the extra factor f between capacity and efficiency, so qLine3600 does
             // not fit it: 3600 x 1.168 x 1 x 0.8 / 44 = 76.45.
             return "Q =3600 x q x f x E / Cm   = 3600 x " + f(Capacity(w())) + " x " + f(Factor(w())) + " x " +
                    v(Efficiency(w())) + " / " + f(CycleTime(w())) + "  =" + r();
         }},
        {4, {1, 1}, 1, 0, 3, {}, {"土砂", "良好"}, 0, {}},
        {5, {1, 35, 2, 1, 1}, 0, 2.8, 4, {"運般日数 =2.5x (1+0.1)  =2.8"}, {"10t積級", "3.5Km", "10%", "無し"}, 1,
         [] { return haulLine(v(ClassDays(w()))); }},
        {6, {1, 35, 2, 1, 1}, 0, 2.75, 4, {"運般日数 =2.5x (1+0.1)  =2.75"}, {"3.5Km"}, 1,
         [] {
             // Item 6's days are looked up in the input table by the distance class the engine
             // left in its slot, which is converted to an integer to serve as the third index.
             const auto k = static_cast<int>(DistanceClass(w()));
             return haulLine(f(calc_.input.tabA1.at(1, 3, k)));
         }},
        {7, {2, 120, 1, 2}, 0, 7.06, 3,
         {"q =0.8", "L = 120", "f =1", "Cm=0.03 x 120 + 1.5  =5.1", "E =0.75",
          "Q =60 x q x f x E / Cm  =60 x0.8x1x0.75/5.1  =7.06"},
         {"9m3級 砂", "120m", "良好", "粘性土"}, 6,
         [] {
             // Item 7 works in minutes, hence 60 instead of 3600: 60 x 0.8 x 1 x 0.75 / 5.1 =
             // 7.06, with 5.1 from 0.03 x 120 + 1.5.
             return "Q =60 x q x f x E / Cm  =60 x" + f(Capacity(w())) + "x" + f(Factor(w())) + "x" +
                    v(Efficiency(w())) + "/" + f(CycleTime(w())) + "  =" + r();
         }},
        // Item 8 prints the haulage days its engine computes, its distance
        // in tenths of a km.
        {8, {2, 12, 1, 2, 1}, 0, 3, 4, {"運般日数 =3x (1+0)  =3"}, {"4t積級", "1.2Km", "無し", "有り"}, 1,
         [] { return haulLine(v(ClassDays(w()))); }},
        {9, {2, 85, 80}, 0, 63.97, 3,
         {"q =0.8 x 0.98 = 0.784", "Cm= 30", "V = 3600 / 30 x 0.784 x 0.8 x 0.85 =63.97"}, {"120度", "0.85", "0.8"}, 3,
         [] {
             // The capacity slot already contains the 0.98 of the first line, 0.8 x 0.98 = 0.784.
             // Efficiency is printed before the collection rate, so the answers 85 and 80 appear
             // in reverse order: 120 x 0.784 x 0.8 x 0.85 = 63.97.
             return "V = 3600 / " + f(CycleTime(w())) + " x " + f(Capacity(w())) + " x " + v(Efficiency(w())) + " x " +
                    f(CollectionRate(w())) + " =" + r();
         }},
        {10, {1, 5, 1, 1, 1}, 0, 0.75, 4, {"運般日数 =0.75x (1+0)  =0.75"}, {"0.5Km"}, 1,
         [] { return haulLine(v(ClassDays(w()))); }},
        {11, {1, 123, 2, 2, 1}, 0, 68.23, 3,
         {"q =10.56          L = 125     Cm=2.75 + 0.03 x 125  =6.5", "f =1              E =0.7",
          "Q =60 x q x f x E / Cm  =60 x10.56x1x0.7/6.5  =68.23"},
         {"12m3", "123m", "砂質土", "普通", "ブルドーザ（補助有り）"}, 1,
         [] {
             // The answer column shows the 123 m that was entered, but the formula uses the
             // rounded distance of 125: 2.75 + 0.03 x 125 = 6.5. Building this line from the raw
             // answer would break the match.
             return "q =" + f(Capacity(w())) + "          L = " + v(RoundedDistance(w())) + "     Cm=" +
                    v(ScraperFixedTime(w())) + " + 0.03 x " + v(RoundedDistance(w())) + "  =" + f(CycleTime(w()));
         }},
        {12, {2, 3, 1, 3, 1, 2, 0}, 0, 105.7, 4,
         {"q =3.5", "L = 30", "Cm=1.59", "E =0.8", "Q =60 x q x E / Cm  =60 x3.5x0.8/1.59  =105.7"},
         {"21t級", "30m", "砂", "押土 平坦", "単独", "普通"}, 5,
         [] {
             return "Q =60 x q x E / Cm  =60 x" + f(Capacity(w())) + "x" + v(Efficiency(w())) + "/" +
                    f(CycleTime(w())) + "  =" + r();
         }},
        {13, {3, 2, 2, 6, 1, 1}, 0, 67.8, 4,
         {"q =0.7", "Cm=26", "E =0.7", "Q =3600 x q x E / Cm   = 3600 x 0.7 x 0.7 / 26  =67.8"},
         {"0.8m3", "120度", "砂質土", "水中（障害有り）", "積込", "良好"}, 4, qLine3600},
        {14, {2, 55, 1, 2, 3, 1, 1}, 0, 11.65, 3,
         {"q =5.5", "L = 5.5Km     E =0.9", "Cm= B x L + a  =3 x 5.5 + 9  =25.5",
          "Q =60 x q x E / Cm   = 60 x 5.5 x 0.9 / 25.5  =11.65"},
         {"10t積級", "5.5Km", "土砂", "トラクタショベル", "やや不良"}, 3, [] { return cmLine("  ="); }},
        {15, {1, 1205, 7, 2}, 0, 4.03, 4,
         {"q =0.8", "L = 120.5", "t1 = 3   t3 = 2   t4 = 1.5", "t2 = (2 x 120.5) / 50 =4.82", "Cm=3+4.82+2+1.5 = 11.32",
          "E =0.95", "Q =60 x q x E / Cm  =60 x0.8x0.95/11.32 =4.03", "日当たり標準運転時間 = 6.9h/日"},
         {"1t積級", "120.5m", "クレーン", "人力"}, 5,
         [] {
             // The sum runs in the order t1, t2, t3, t4, although the sheet lists t2 on a line of
             // its own after the others: 3 + 4.82 + 2 + 1.5 = 11.32.
             return "Cm=" + v(LoadingTime(w())) + "+" + v(TravelTime(w())) + "+" + v(ThirdTime(w())) + "+" +
                    v(FourthTime(w())) + " = " + f(CycleTime(w()));
         }},
        {16, {2, 1, 1, 1}, 0, 102, 4,
         {"q =0.8", "Cm=24", "E =0.85", "Q =3600 x q x E / Cm   = 3600 x 0.8 x 0.85 / 24  =102"},
         {"0.8m3", "90度", "土砂", "良好"}, 4, qLine3600},
        {17, {2, 3}, 0, 36, 4, {"q =0.6", "Cm=36", "E =0.6", "Q =3600 x q x E / Cm   = 3600 x 0.6 x 0.6 / 36  =36"},
         {"岩塊 小", "180度"}, 4, qLine3600},
        {18, {2, 1250, 1}, 0, 0.72, 4,
         {"q =3.8", "L = 12.5Km     E =0.95", "Cm= B x L + a  =23.26 x 12.5 + 12 =302.75",
          "Q =60 x q x f x E / Cm   = 60 x 3.8 x 1 x 0.95 / 302.75=0.72", "日当たり標準運転時間 = 6.9h/日"},
         {"6t積級", "12.5Km", "土砂"}, 3, [] { return cmLine(" ="); }},
    };
    shell::state().PrintRowsPerPage = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(c.item, c.answers);
        printSheet();
        calc::Calculation& s = calc_;
        EXPECT_NEAR(s.result.value, c.result, 1e-9);
        const auto texts = printed();
        ASSERT_FALSE(s.input.texts.names.empty());
        // The first condition name marks the top of the block, and all row positions below are
        // measured from it.
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(top);
        for (const std::string& a : c.answerTexts) {
            const printdoc::TextEntry* e = anywhere(texts, a);
            ASSERT_TRUE(e) << a;
            EXPECT_EQ(e->x, printtest::colX(0, 30)) << a;
        }
        // Nothing but the conditions at the formula's columns: no line of
        // an earlier calculation for items 1 and 4.
        const auto atFormula = std::count_if(texts.begin(), texts.end(), [&](const printdoc::TextEntry& e) {
            // The page and height limits keep texts above the block out of the count. Both formula
            // columns are counted, so a stray line in the column an item does not use is noticed
            // too.
            return e.page == top->page && e.y >= top->y &&
                   (e.x == printtest::colX(3) || e.x == printtest::colX(4));
        });
        EXPECT_EQ(atFormula, static_cast<long>(c.formula.size()));
        for (std::size_t i = 0; i < c.formula.size(); ++i) {
            SCOPED_TRACE(c.formula[i]);
            const printdoc::TextEntry* e = anywhere(texts, c.formula[i]);
            ASSERT_TRUE(e);
            EXPECT_EQ(lineTopOf(*e), top->y + static_cast<double>(i) * kLine);
            EXPECT_EQ(e->x, printtest::colX(c.column));
        }
        // Items 1 and 4 carry an empty function, and calling one would throw.
        if (c.fromSlots) {
            EXPECT_EQ(c.formula[static_cast<std::size_t>(c.keyLine - 1)], c.fromSlots());
        }
        // The engine run again on the rerun's state gives the same verdict.
        EXPECT_EQ(calc::CalcGroup12(calctest::nextInput(calc_)).invalid, c.invalid);
    }
}

TEST_F(CalcSheetGroup12Test, OnlyItem13MultipliesItsOutput) {
    // A multiplier an earlier calculation left is not item 16's: it prints
    // the formula its engine computed.
    for (int16_t item : {13, 16}) {
        SCOPED_TRACE(item);
        shell::state().PrintRowsPerPage = 40;
        storeCalculation(item, item == 13 ? std::vector<int16_t>{3, 2, 2, 6, 1, 1} : std::vector<int16_t>{2, 1, 1, 1});
        // Must come before printSheet, so that the leftover multiplier is already in the slots
        // when the sheet is made. The wanted line is built afterwards and therefore uses the
        // figures that run ended with.
        calc_.result.work.V(1) = 2.0;
        printSheet();
        EXPECT_TRUE(anywhere(printed(), qLine3600())) << qLine3600();
    }
}

TEST_F(CalcSheetGroup12Test, Item15sEightLinesAtAPagesEndStartANewPage) {
    // Item 15's table value is 4, but it prints eight formula lines: from
    // row 11 of 14 four lines would fit, eight do not, and the whole block
    // goes over. Item 9's four lines stay.
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        int16_t lines;
        int page;
    } cases[] = {{15, {1, 1205, 7, 2}, 8, 2}, {9, {2, 85, 80}, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        storeCalculation(c.item, c.answers);
        // Two lines to a row: item 15's eight lines need four rows, item 9's four lines two.
        shell::state().PrintLinesPerRow = 2;
        shell::state().PrintRowsPerPage = 14;
        // Wraps the real sheet printer to fix the starting row, so the page break does not depend
        // on how long the detail sheet is. The calculation goes to keepPrinted because the checks
        // below read it from the fixture.
        print::calcSheetPrinter() = [](printdoc::Document& doc, const calc::Calculation& calculation) {
            print::state().PrintRow = 10;
            print::PrintCalculationSheet(doc, calculation);
            keepPrinted(calculation);
        };
        printSheet();
        const auto texts = printed();
        const calc::Calculation& s = calc_;
        const printdoc::TextEntry* first = anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->page, c.page);
        EXPECT_EQ(print::CalcSheetLines(), c.lines);
        if (c.item == 15) {
            const printdoc::TextEntry* last = anywhere(texts, "日当たり標準運転時間 = 6.9h/日");
            ASSERT_TRUE(last);
            EXPECT_EQ(last->page, 2);
            EXPECT_EQ(last->y, first->y + 7 * kLine);
        }
    }
}

TEST_F(CalcSheetGroup12Test, TheSheetReadsBackFromItsPdf) {
    // Without the tool the lookup returns nothing, and the test is skipped instead of failing.
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    storeCalculation(7, {2, 120, 1, 2});
    printSheet();
    testsupport::ScratchDir out;
    const std::string path = out.path().string() + "/明細表_45.PDF";
    // The answers have to be queued before the click, the file name first and then the
    // confirmation, since the export asks for them while it runs.
    dialogs.answerFile(path).answer(ui::vbOK);
    preview().makePDF.click();
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string text = testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    // The pieces are cut where the sheet has two blanks in a row, such as before =5.1, so the
    // search does not depend on how the extraction renders wider gaps.
    for (const char* want : {"型枠工", "9m3級 砂", "120m", "Cm=0.03 x 120 + 1.5", "=5.1",
                             "=60 x0.8x1x0.75/5.1", "=7.06"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

}  // namespace
