// Group 9's calculation sheet on every item of the sample group, rerun from
// the stored answers through the detail sheet's print job: the formula
// lines with the values of the engine's slots by meaning, the answers, the
// six lines each item reserves, the continuous print's page rule, and group
// 10, which prints no sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/groups/group09_slots.h"
#include "platform/vb/math.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "tools/calc_files.h"

namespace calc_sheet_group09_test {

using printtest::kLine;

class CalcSheetGroup9Test : public printtest::CalcSheetFixture {
protected:
    CalcSheetGroup9Test() : CalcSheetFixture(9, sample::writeGroup9Items) {}
    static std::string text(calc::WorkValue& v) { return print::CalcValueText(v); }
    // Item 1's fixed cycle time set to 0.5 minutes.
    void halfMinuteCycle() {
        calc::TablesA t;
        t.first.resize(1, 1, 1);
        t.second.resize(1, 1, 2);
        t.second.at(1, 1, 2) = 0.5f;
        t.list.assign(1, 0.0f);
        sample::writeTablesA(area.path().string(), 9, 1, t);
    }
};

TEST_F(CalcSheetGroup9Test, EachItemPrintsItsFormulaWithTheEnginesValues) {
    using namespace calc::group9;
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        std::vector<std::string> formula;  // block lines 1, 2, …
        std::vector<std::string> answerTexts;
    } cases[] = {
        // L 150, h1 20, h2 10, t 0.5, q 0.6: the factor 100 / 8.37 is cut to 11.94.
        {1,
         {1, 1, 1500, 200, 100},
         {"ｻｲｸﾙﾀｲﾑ Cm =2x150/134+2x (20+10) / 38.32+0.5", "           =4.3", "１時間当り投入量 Q =60x0.6/4.3",
          "                   =8.37", "歩掛係数 = 100 / 8.37", "         =11.94"},
         {" 3t吊", "0.6m3", "150m", "20m", "10m"}},
        {2, {1, 60, 1, 35, 1}, {"施工日数 d = 6 / 1.2 + 3.5 / 0.7", "   \u3000      = 10"}, {"φ3.5m", "6m", "土砂", "3.5m"}},
        // Item 3 reads class 1; a soil kind of 0 is not looked up and prints 0.
        {3, {125, 2, 35, 0}, {"施工日数 d = 12.5 / 1 + 3.5 / 0", "    \u3000     = 12.5"}, {"12.5m", "軟岩"}},
    };
    halfMinuteCycle();
    shell::state().PrintRowsPerPage = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(c.item, c.answers);
        printSheet();
        EXPECT_EQ(print::CalcSheetLines(), 6);
        calc::Calculation& s = calc_;
        const auto texts = printed();
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(top);
        for (std::size_t k = 0; k < c.formula.size(); ++k) {
            SCOPED_TRACE(c.formula[k]);
            const printdoc::TextEntry* e = anywhere(texts, c.formula[k]);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->y, top->y + static_cast<double>(k) * kLine);
            EXPECT_EQ(e->x, printtest::colX(3, 7));
        }
        for (const std::string& a : c.answerTexts) {
            SCOPED_TRACE(a);
            const printdoc::TextEntry* e = anywhere(texts, a);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->x, printtest::colX(0, 34));
        }
        // The printed figures are the engine's slots by meaning.
        calc::WorkSlots& w = s.result.work;
        const std::string result = vb::NumText(s.result.value);
        if (c.item == 1) {
            EXPECT_EQ(c.formula[0], "ｻｲｸﾙﾀｲﾑ Cm =2x" + text(crane::Distance(w)) + "/" + text(crane::HorizontalSpeed(w)) +
                                        "+2x (" + text(crane::Height1(w)) + "+" + text(crane::Height2(w)) + ") / " +
                                        text(crane::VerticalSpeed(w)) + "+" + vb::NumText(crane::FixedTime(w)));
            EXPECT_EQ(c.formula[2], "１時間当り投入量 Q =60x" + text(crane::PerCycle(w)) + "/" +
                                        vb::NumText(crane::CycleTime(w)));
            EXPECT_EQ(c.formula[3], "                   =" + result);
        } else {
            EXPECT_EQ(c.formula[0], "施工日数 d = " + text(well::Depth1(w)) + " / " + text(well::Progress1(w)) + " + " +
                                        text(well::Depth2(w)) + " / " + text(well::Progress2(w)));
            EXPECT_TRUE(c.formula[1].ends_with("= " + result));
        }
    }
}

TEST_F(CalcSheetGroup9Test, TheContinuousPrintStartsEveryItemButTheFirstOnANewPage) {
    const std::pair<int16_t, std::vector<int16_t>> cases[] = {{1, {1, 2, 1000, 200, 100}}, {2, {1, 60, 1, 35, 1}}};
    for (const auto& [item, answers] : cases) {
        SCOPED_TRACE(item);
        storeCalculation(item, answers);
        handBreakdown();
        dialogs.answer(ui::vbOK);
        // A page with room for the block below the detail sheet.
        shell::state().PrintRowsPerPage = 40;
        runJob(shell::kContinuousPrintJob);
        ASSERT_TRUE(document().complete());
        const auto texts = printed();
        const printdoc::TextEntry* title = anywhere(texts, calc_.input.texts.names[0]);
        const printdoc::TextEntry* total = anywhere(texts, "          2,175 ");
        ASSERT_TRUE(title && total);
        if (item == 1) {
            EXPECT_EQ(title->page, total->page);
            EXPECT_TRUE(anywhere(texts, "                   =9.76"));
        } else {
            EXPECT_EQ(title->page, total->page + 1);
            EXPECT_EQ(title->y, printtest::blockLineY(3 * shell::state().PrintLinesPerRow + 1));
        }
    }
}

// Group 10 has no sheet: its detail sheet prints as one without a calculation.
TEST_F(CalcSheetGroup9Test, AGroupTenSheetPrintsNothingButThePageNumber) {
    sample::writeGroup10Items(area.path().string());
    storeCalculation(0, 0, {});
    printSheet();
    const auto without = printed();
    storeCalculation(10, 1, {2, 1, 1, 1, 1, 1});
    printSheet();
    const auto with = printed();
    ASSERT_EQ(with.size(), without.size());
    for (std::size_t i = 0; i < with.size(); ++i) EXPECT_EQ(with[i].text, without[i].text);
}

}  // namespace
