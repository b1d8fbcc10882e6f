// Group 9 (cable-crane concrete, collecting wells): the engine's results,
// slots and flags, the rows' lines and quantities, their rounding, the
// prices with the 諸雑費 row and item 1's reduction to one m3, and what OK
// stores.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group09_engine.h"
#include "calc/groups/group09_rows.h"
#include "calc/groups/group09_slots.h"
#include "calc/registry.h"

#include "engine_fixture.h"

namespace group09_test {

using namespace calc;
using namespace calc::group9;

class Group9Test : public calctest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calc::Calculation& s = calc_;
        s.input.tabA2.resize(1, 1, 2);
        s.input.tabA2.at(1, 1, 2) = 1.5f;
        // Progress of layer 1 (row 1) and layer 2 (row 2) by class and kind.
        s.input.tabA1.resize(2, 2, 3);
        s.input.tabA1.at(1, 1, 1) = 1.2f;
        s.input.tabA1.at(1, 2, 1) = 0.7f;
        s.input.tabA1.at(1, 1, 2) = 0.0f;
        s.input.tabA1.at(1, 2, 2) = 0.5f;
    }
    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 9, item, std::move(codes));
        return calctest::run(calc_, CalcGroup9);
    }
    WorkSlots& w() { return calc_.result.work; }
};

TEST_F(Group9Test, ItemOneComputesTheCycleTimeAndOutputPerHour) {
    EXPECT_EQ(run(1, {1, 2, 1000, 200, 100}), 0);
    EXPECT_EQ(crane::Distance(w()).number(), 100);
    EXPECT_EQ(crane::HorizontalSpeed(w()).number(), 108);
    EXPECT_EQ(crane::VerticalSpeed(w()).number(), 38.32);
    EXPECT_EQ(crane::FixedTime(w()), 1.5f);
    EXPECT_EQ(crane::CycleTime(w()), 4.92f);
    EXPECT_EQ(crane::PerCycle(w()).number(), 0.8);
    EXPECT_EQ(calc_.result.value, 9.76);
}

TEST_F(Group9Test, UnusableAnswersFlagTheRunAndKeepOrClearAsTheirRuleSays) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        int16_t flag;
        double result;  // after a run that left 7.5 before
    } cases[] = {
        // Condition 0 is in no formula, but an unanswered one still stops.
        {"item 1 without condition 0", 1, {0, 2, 1000, 200, 100}, 1, 7.5},
        {"item 1 without h2", 1, {1, 2, 1000, 200, 0}, 1, 7.5},
        // A quantity per cycle outside the three options prices nothing.
        {"item 1 with option 4 of q", 1, {1, 4, 1000, 200, 100}, 1, 0},
        {"item 2 without a well class", 2, {0, 60, 1, 35, 1}, 1, 7.5},
        // 6.0 / 1.2 and 3.5 / 0.7 fall either side of 5 in single precision.
        {"item 2 both layers", 2, {1, 60, 1, 35, 1}, 0, 10.0},
        {"item 2 without layer 1's kind", 2, {1, 60, 0, 35, 1}, 0, 5.0},
        // A table cell of 0 flags item 2 but its other layer still counts.
        {"item 2 with a zero cell", 2, {1, 60, 2, 35, 1}, 1, 5.0},
        {"item 2 with a class past the table", 2, {3, 60, 1, 35, 1}, 1, 0},
        // Item 3 does not flag the zero cell; only a zero total.
        {"item 3 with a zero cell", 3, {60, 2, 35, 1}, 0, 5.0},
        {"item 3 unanswered", 3, {0, 0, 0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc_.result.value = 7.5;
        const WorkSlots before = w();
        EXPECT_EQ(run(c.item, c.codes), c.flag);
        EXPECT_DOUBLE_EQ(calc_.result.value, c.result);
        if (c.result == 7.5) {
            EXPECT_EQ(w(), before);
        }
    }
}

TEST_F(Group9Test, WellSlotsHoldTheLayersAndTheirDays) {
    ASSERT_EQ(run(2, {1, 60, 1, 35, 1}), 0);
    EXPECT_TRUE(well::WellClass(w()).isInteger());
    EXPECT_EQ(well::WellClass(w()).number(), 1);
    EXPECT_EQ(well::Depth1(w()).number(), 6.0);
    EXPECT_EQ(well::Progress1(w()), WorkValue(1.2f));
    EXPECT_EQ(well::Progress2(w()), WorkValue(0.7f));
    EXPECT_LT(well::Days1(w()).number(), 5.0);
    EXPECT_GT(well::Days2(w()).number(), 5.0);
    // A layer without a kind is not looked up: its progress is the integer 0.
    ASSERT_EQ(run(3, {60, 0, 35, 1}), 0);
    EXPECT_EQ(well::Progress1(w()), WorkValue(int16_t{0}));
}

TEST_F(Group9Test, RowLinesFollowTheBoxesAndTheWellClass) {
    struct Case {
        int item;
        std::vector<double> boxes;
        std::vector<int32_t> lines;
    } cases[] = {
        {1, {2, 3}, {25, 18}},
        {1, {0, 0}, {25, 0}},
        {2, {1}, {1, 2, 3, 4, 5, 6, 0, 0, -2}},
        {2, {2}, {1, 2, 3, 4, 0, 7, 8, 0, -2}},
        {2, {3}, {1, 2, 3, 4, 0, 0, 9, 10, -2}},
        {2, {0}, {1, 2, 3, 4, 0, 0, 0, 0, -2}},
        {3, {60, 1}, {1, 2, 3, 4, 5, -2}},
    };
    for (const Case& c : cases) EXPECT_EQ(RowLines(c.item, c.boxes), c.lines) << "item " << c.item;
}

TEST_F(Group9Test, QuantitiesAreRoundedToOneDecimalFromOneAndTwoBelow) {
    const std::pair<double, double> cases[] = {{0.456, 0.46}, {0.005, 0.01}, {0.996, 1.0}, {1.04, 1.0}, {1.05, 1.1}};
    for (const auto& [q, rounded] : cases) EXPECT_EQ(RoundRowQty(q), rounded) << q;
    // Item 1's row 2 is hours per 100 m3; item 2's 諸雑費 row keeps 14 %.
    std::vector<double> q1 = RowQuantities(1, 9.76, 0);
    RoundRows(1, q1);
    EXPECT_EQ(q1, (std::vector<double>{0, 10.2}));
    EXPECT_EQ(RowQuantities(1, 0, 0), (std::vector<double>{0, 0}));
    std::vector<double> q2 = RowQuantities(2, 2.345, 2);
    RoundRows(2, q2);
    EXPECT_EQ(q2, (std::vector<double>{2.3, 7.0, 2.3, 2.3, 0, 2.3, 2.3, 0, 14}));
    EXPECT_EQ(RowQuantities(3, 1, 0), (std::vector<double>{1, 2, 1, 1, 1, 15}));
}

TEST_F(Group9Test, PricesTakeExactAmountsTheSundriesShareAndItemOnesStep) {
    // Row 2 at 12,345: 10.2 × 12,345 is 125,919 exactly, raised to 126,000.
    const std::optional<RowPrices> crane[] = {std::nullopt, RowPrices{12345, 12000, 100}};
    const double q1[] = {0, 10.2};
    const Totals t1 = PriceRows(1, q1, crane);
    EXPECT_EQ(t1[0], 125919);
    EXPECT_EQ(PerUnit(1, t1)[0], 1260);
    EXPECT_EQ(PerUnit(1, {8765, 0, 100})[0], 87);
    EXPECT_EQ(PerUnit(1, {8765, 0, 100})[1], 0);
    // Item 2 class 2: 14 % of rows 1 to 4 only, cut to the yen.
    std::vector<std::optional<RowPrices>> p(9, RowPrices{1000, 0, 10});
    const double q2[] = {1.5, 4.5, 1.5, 1.5, 0, 1.5, 1.5, 0, 14};
    const Totals t2 = PriceRows(2, q2, p);
    EXPECT_EQ(t2[0], 9000 + 3000 + 1260);
    EXPECT_EQ(t2[2], 90 + 30 + 12);
    EXPECT_EQ(PerUnit(2, t2), t2);
    EXPECT_EQ(ResultText(1, 9.76), "投入量= 9.76");
    EXPECT_EQ(ResultText(2, 10), "施工日数= 10");
}

TEST_F(Group9Test, OkWritesPricedRowsAndAlwaysTheSundriesRow) {
    // Row 5 has a price but no quantity: not written; the rate row always is.
    const int32_t codes[] = {104, 101, 102, 109, 301, 0, 0, 0, 0};
    const double qty[] = {1.5, 4.5, 1.5, 1.5, 0, 0, 0, 0, 0};
    const auto lines = MadeLines(2, codes, qty);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].component, kSundriesLine);
    EXPECT_EQ(lines[4].quantity, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].flags[1], "1");
    EXPECT_EQ(LineFlags(3, 5)[1], "1");
    EXPECT_EQ(LineFlags(3, 6)[1], "");
    // The made sheet: 100 m3 with the 諸雑費 option for item 1, one well otherwise.
    calc::Calculation& s = calc_;
    calctest::onItem(s, 9, 1);
    s.input.answers = {1, 2, 1000, 200, 100};
    s.input.lastCondition = 4;
    s.result.value = 9.76;
    const int32_t craneCodes[] = {105, 304};
    const double craneQty[] = {0, 10.2};
    auto made = MadeSheetOfCalc(calctest::heldItem(calc_, 1), "名", "", "ｍ3", craneCodes, craneQty);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->sheetQty, 100);
    EXPECT_EQ(made->zappiMode, "1");
    EXPECT_EQ(made->engineResult, 9.76f);
    ASSERT_EQ(made->lines.size(), 1u);
    EXPECT_EQ(made->lines[0].component, 304);
    calctest::onItem(s, 9, 3);
    made = MadeSheetOfCalc(calctest::heldItem(calc_, 3), "名", "", "基", craneCodes, craneQty);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->sheetQty, 1);
    EXPECT_EQ(made->zappiMode, "");
    EXPECT_EQ(made->multiplier, 1.0f);
    EXPECT_EQ(made->unitBase, 1.0);
}

}  // namespace
