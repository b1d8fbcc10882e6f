// Group 4's calculation sheet after a detail sheet, rerun from the stored
// answers on the sample items: each item's formula lines from the engine's
// slots, the answers by their scaling and unit, the days of the well-point
// line as they are computed, the block of a long condition list kept whole,
// and the sheet read back from its PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "calc/groups/group04_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "support/program_output.h"
#include "tools/calc_files.h"

namespace calc_sheet_group04_test {

using printtest::kLine;

// Binds the shared fixture to group 4 and its sample items. As with the other groups, answers are
// stored first, then printed, and calc_ is read after the print.
class Group4SheetTest : public printtest::CalcSheetFixture {
protected:
    Group4SheetTest() : CalcSheetFixture(4, sample::writeGroup4Items) {}
};

// Twelve answers in condition order, shared by three tests. The lengths are in tenths, so 35 is
// 3.5. Four answers are 0, and in their place the formula lines show computed figures: 15 and 7
// pipes, 26 points, 7 days.
const std::vector<int16_t> kItem8 = {100, 200, 50, 35, 60, 0, 0, 2, 1, 0, 300, 0};

TEST_F(Group4SheetTest, EachItemPrintsItsFormulaWithTheEnginesValues) {
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        // False for the items that must print no sheet; for those the test expects even the first
        // condition's name to be missing.
        bool printsConditions;
        std::vector<std::pair<int, std::string>> formula;  // block line, text
    };
    // Results are rounded at each step. Item 7: 30 / 10 x 1.5 = 4.5 gives 5, and 30 / 12 = 2.5
    // gives 3. Item 8: 14.5 / 2 = 7.25 gives 7, 25 / 8 = 3.125 gives 3, 3.5 / 7 = 0.5 gives 1, and
    // 6 + 0.023 x 22 = 6.506 gives 7.
    const std::vector<Case> cases{
        {1, {2, 1}, false, {}},
        {2, {1, 1, 1}, false, {}},
        {3, {1, 1, 1}, false, {}},
        {4, {1, 1, 1, 1, 1, 1}, true, {}},
        {5, {1, 1, 1}, true, {}},
        {6, {1, 1, 1}, true, {}},
        {7, {1, 300, 35, 150, 25, 129, 120}, true,
         {{1, "供用日数 = 30 / 10 x 1.5 = 5"},
          {2, "使用数量 = 12.9 / 0.25 / 1000 x 12 x 3.5 x 2 = 4.33"},
          {3, "使用回数 = 30 / 12 = 3"},
          {4, "損耗費  :  1 / 2 x ( 3 + 1 ) = 2"}}},
        {8, kItem8, true,
         {{1, "本　数 = 30 / 2 + 14.5 / 2 = 15 + 7 = 22"},
          {2, "実日数 = 10/10 + (20+5)/8 + 3.5/7 + 6/6 = 1+3+1+1 = 6"},
          {3, "供用日 = 6 + 0.023 x 22 = 7"},
          {4, "ｳｴﾙﾎﾟｲﾝﾄ一現場当り : 50 / 2+ 1  = 26"},
          {5, "ｳｴﾙﾎﾟｲﾝﾄ供用日当り : 26 x 7 = 182"},
          {6, "ﾍｯﾀﾞｰﾗｲﾝ供用日当り : 30 x 7 = 210"},
          {8, "ｼﾞｪｯﾄ装置供用日当り : 0.023 x 22 = 1日"}}},
        {9, {1, 3000, 35, 150, 433, 1200}, true,
         {{1, "供用日数 = 30 / 10 x 1.5 = 5"}, {3, "使用回数 = 30 / 12 = 3"}, {4, "損耗費  :  1 / 2 x ( 3 + 1 ) = 2"}}},
    };
    shell::state().PrintRowsPerPage = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(c.item, c.answers);
        printSheet();
        const calc::Calculation& s = calc_;
        const auto texts = printed();
        // The guard keeps names[0] from being read out of an empty list.
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names.empty() ? "" : s.input.texts.names[0]);
        if (!c.printsConditions) {
            EXPECT_FALSE(top);  // no sheet at all
            // Also skips the slot checks below, which index into formula.
            continue;
        }
        ASSERT_TRUE(top);
        for (const auto& [line, text] : c.formula) {
            SCOPED_TRACE(text);
            const printdoc::TextEntry* e = anywhere(texts, text);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->y, top->y + (line - 1) * kLine);
            EXPECT_EQ(e->x, printtest::colX(3));
        }
        // The printed figures are the engine's slots by meaning.
        using namespace calc::group4;
        calc::WorkSlots w = s.result.work;
        // v formats a slot value; f wraps a plain float first, so both kinds go through the
        // sheet's own formatting.
        const auto v = [](const calc::WorkValue& x) { return print::CalcValueText(x); };
        const auto f = [](float x) { return print::CalcValueText(calc::WorkValue(x)); };
        // Items 7 and 9 share these two formulas. back() relies on the wear line staying last in
        // their lists.
        if (c.item == 7 || c.item == 9) {
            EXPECT_EQ(c.formula[0].second, "供用日数 = " + v(Length(w)) + " / " + v(DepthDivisor(w)) + " x 1.5 = " +
                                               v(ServiceDays(w)));
            EXPECT_EQ(c.formula.back().second, "損耗費  :  1 / 2 x ( " + v(Uses(w)) + " + 1 ) = " + v(Wear(w)));
        }
        if (c.item == 8) {
            EXPECT_EQ(c.formula[1].second, "実日数 = " + v(Length1(w)) + "/10 + (" + v(Length2(w)) + "+" + v(Length3(w)) +
                                               ")/8 + " + v(Length4(w)) + "/7 + " + f(Length5(w)) + "/6 = " +
                                               v(Days1(w)) + "+" + v(Days23(w)) + "+" + v(Days4(w)) + "+" +
                                               v(Days5(w)) + " = " + v(ActualDays(w)));
            EXPECT_EQ(c.formula[4].second, "ｳｴﾙﾎﾟｲﾝﾄ供用日当り : " + f(PointsPerSite(w)) + " x " + f(SiteDays(w)) +
                                               " = " + f(PointDays(w)));
        }
    }
}

// Looks at the texts and not at their positions. The scale depends on the item: 255 is 25.5m in
// item 7, while 3000 is 30m in item 9 and item 6's 20 prints unscaled as φ20. In the second row
// for item 8 the four answers that are 0 in kItem8 are filled in.
TEST_F(Group4SheetTest, AnswersPrintByTheirScalingAndUnit) {
    shell::state().PrintRowsPerPage = 40;
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {7, {1, 255, 35, 200, 25, 129, 120},
         {"供用日数 = 25.5 / 8 x 1.5 = 5", "普通", "25.5m", "3.5m", "2m", "0.25m", "12.9Kg/m", "12m"}},
        {6, {1, 1, 20}, {"φ20"}},
        {8, kItem8, {"2m", "1組", "30m", "6m"}},
        {8, {100, 200, 50, 35, 60, 15, 7, 2, 2, 26, 300, 7}, {"15本", "7本", "26本", "7日", "2組"}},
        {9, {2, 3000, 35, 150, 433, 1200}, {"損耗大", "30m", "3.5m", "1.5m", "4.33t", "12m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(c.item, c.answers);
        printSheet();
        const auto texts = printed();
        for (const std::string& want : c.shown) EXPECT_TRUE(anywhere(texts, want)) << want;
    }
}

TEST_F(Group4SheetTest, Item8sTwelveConditionsAtAPagesEndStartANewPage) {
    // Item 8 lists twelve conditions although its table value is 8: from
    // row 8 of 14 the block does not fit and the whole of it goes over.
    storeCalculation(8, {100, 200, 50, 35, 60, 15, 7, 2, 2, 26, 300, 7});
    // Enters the block on row 8 and asks for condition 11 as its last line.
    const Block b = printBlockEnteredAt(8, 11);
    // lastCondition counts from 0, so 11 means twelve conditions.
    ASSERT_EQ(calc_.input.lastCondition, 11);
    const printdoc::TextEntry* first = b.first;
    const printdoc::TextEntry* last = b.last;
    ASSERT_TRUE(first);
    ASSERT_TRUE(last);
    EXPECT_EQ(first->page, 2);
    EXPECT_EQ(last->page, 2);
    // Twelve lines have eleven steps between the first and the last, which also shows that the
    // block was not split.
    EXPECT_EQ(last->y, first->y + 11 * kLine);
    // The lines reserved follow the twelve conditions, not the table value of 8.
    EXPECT_EQ(print::CalcSheetLines(), 12);
}

TEST_F(Group4SheetTest, TheSheetReadsBackFromItsPdf) {
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    storeCalculation(8, kItem8);
    printSheet();
    testsupport::ScratchDir out;
    const std::string path = out.path().string() + "/明細表_45.PDF";
    const std::string text = savedPdfText(path);
    // Fragments from several places on the sheet: condition texts, an answer with its unit, and
    // three formula lines.
    for (const char* want : {"型枠工", "組数", "1組", "= 30 / 2 + 14.5 / 2 = 15 + 7 = 22",
                             "実日数 = 10/10 + (20+5)/8 + 3.5/7 + 6/6 = 1+3+1+1 = 6",
                             "ｳｴﾙﾎﾟｲﾝﾄ供用日当り : 26 x 7 = 182"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    // Optional copy for viewing. It is made inside the test, while the scratch directory still
    // holds the PDF.
    if (const char* keep = std::getenv("VARNEL_PDF_OUT"))
        std::filesystem::copy_file(path, std::string(keep) + "/明細表_g4.PDF",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
