// Group 15's calculation sheet lines from the engine's slots: item 2's
// nine lines computed from a small set of tables, item 4's time per pile
// and daily capacity as printed, the lines each item takes, and the answers
// in metres and times.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group15_engine.h"
#include "calc/groups/group15_slots.h"
#include "calc/groups/groups.h"
#include "calc/calculation.h"
#include "calc/engine_fixture.h"
#include "calc/registry.h"
#include "platform/vb/reset_registry.h"
#include "print/calc_sheets/frame.h"

namespace calc_sheet_group15_test {

// The answer of condition `cond` of item `item` in the test's calculation,
// as the sheet frame hands it to the group's definition while it prints.
std::optional<std::string> answerOf(const calc::Calculation& open, const calc::SheetDefinition& sheet, int16_t item,
                                    int cond) {
    calc::Calculation c = calctest::held(open);
    c.input.item = item;
    return sheet.answer(c, cond);
}


using namespace calc::group15;

class CalcSheetGroup15Lines : public ::testing::Test {
protected:
    // The calculation the test builds.
    calc::Calculation calc_;
    void SetUp() override {
        vb::resetSharedState();
        calc::registerGroups();
    }
    void TearDown() override {
        calc::clearGroups();
        vb::resetSharedState();
    }
    std::vector<std::string> lines(int16_t item) {
        std::vector<std::string> out;
        calc::Calculation c = calctest::held(calc_);
        c.input.item = item;
        for (const calc::FormulaLine& l : calc::findGroup(15)->sheet.formulaLines(c))
            out.push_back(print::FormulaLineText(l, c).value_or("<none>"));
        return out;
    }
};

// Item 2, timber piles by winch: the length option 3 (4 m, 5 working
// hours), 2 m embedded (ratio 0.5, class 5) and tables holding the
// coefficient 1.1 for class 5, the set-up rate 0.3, the erection rate 0.5
// and the driving rate 0.8. The engine works out the winch time
// (0.15 + 0.5 + 0.88) x 7 / 50 = 0.21 and the daily output 5 / 1.68 x 10 =
// 29.76, and the sheet shows every operand it used.
TEST_F(CalcSheetGroup15Lines, TimberPilesByWinchFromTheirTables) {
    calc::Calculation& s = calc_;
    calctest::onItem(s, 15, 2);
    s.input.lastCondition = 4;
    s.input.answers = {1, 3, 20, 1, 1, 0, 0, 0};
    s.input.tabA1.resize(1, 3, 5);
    s.input.tabA1.at(1, 3, 2) = 0.5f;  // erection
    s.input.tabA2.resize(2, 3, 1);
    s.input.tabA2.at(1, 3, 1) = 0.8f;  // driving
    s.input.tabA2.at(2, 3, 1) = 0.3f;  // set-up
    s.input.tabA3 = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f};
    const calc::CalcResult run = calc::CalcGroup15(calctest::nextInput(calc_));
    calctest::takeResult(calc_, run);
    EXPECT_EQ(run.invalid, 0);
    const std::vector<std::string> want{
        "根  入  率 = 2 / 4 =0.5",
        "根入係数   =1.1",
        "段取歩掛   =0.3",
        "建込歩掛   =0.5",
        "打込歩掛   =0.8",
        "ｳｲﾝﾁ運転時間=((0.3x1/ 2)+0.5+(0.8x1.1)) * 7/(5x10)",
        "            =0.21",
        "1日当作業能力=5 / (0.3 + 0.5 + (0.8 x 1.1)) * 10",
        "             =29.76",
    };
    EXPECT_EQ(lines(2), want);
    EXPECT_EQ(WinchTime(s.result.work), 0.21f);
    EXPECT_EQ(DailyOutput(s.result.work), 29.76f);
}

TEST_F(CalcSheetGroup15Lines, CranePilesTimeAndCapacity) {
    calc::WorkSlots& w = calc_.result.work;
    StrikeTime(w) = 24.0;
    WeldTime(w) = 30.0f;
    PrepareTime(w) = 23.0f;
    Efficiency(w) = 0.9;
    PileTime(w) = 85.56f;
    WorkHours(w) = int16_t{7};
    DailyOutput(w) = 4.91f;
    const auto l = lines(4);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[3], "1本当施工時間=(24 + 30 + 23) / 0.9 =85.56");
    EXPECT_EQ(l[4], "1日当能力計算=60 x 7 / 85.56 =4.91");
}

TEST_F(CalcSheetGroup15Lines, LinesByItemAndAnswers) {
    struct Case {
        int16_t item;
        std::size_t formula, reserved;
    } cases[] = {{1, 5, 5}, {2, 9, 9}, {3, 7, 7}, {4, 5, 8}, {5, 8, 8}, {6, 10, 10}};
    const calc::SheetDefinition& sheet = calc::findGroup(15)->sheet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(lines(c.item).size(), c.formula);
        EXPECT_EQ(sheet.linesNeeded(c.item), static_cast<int16_t>(c.reserved));
    }
    EXPECT_FALSE(sheet.linesNeeded(7).has_value());

    calc::Calculation& s = calc_;
    s.input.texts.optionCounts = {2, -1, 0, -2};
    s.input.texts.options = {{"A", "B"}, {}, {}, {}};
    s.input.answers = {2, 15, 3, 7};
    EXPECT_EQ(answerOf(calc_, sheet, 4, 0), "B");
    EXPECT_EQ(answerOf(calc_, sheet, 4, 1), "1.5m");
    EXPECT_EQ(answerOf(calc_, sheet, 4, 2), "3回");
    EXPECT_EQ(answerOf(calc_, sheet, 3, 2), std::nullopt);  // option 3 of an empty list
    EXPECT_EQ(answerOf(calc_, sheet, 4, 3), std::nullopt);
}

}  // namespace
