// Group 13 (farmland development): the engine's validation, its items'
// formulas and roundings on small tables set up in the state, its result
// test with the beep, its failing steps and the items it refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group13_engine.h"
#include "calc/groups/group13_names.h"
#include "calc/groups/group13_rows.h"
#include "calc/groups/group13_slots.h"
#include "calc/store_result.h"
#include "calc/works_frame.h"
#include "platform/vb/interaction.h"
#include "platform/vb/reset_registry.h"

#include "engine_fixture.h"

namespace group13_test {

using namespace calc;
using namespace calc::group13;

class Group13EngineTest : public calctest::BeepCountingFixture {
protected:
    // Runs the engine on calc_ as the test left it, so tables, results and slots planted
    // beforehand are what the engine finds. The return value is the invalid flag: 0 for a valid
    // calculation, 1 for a refused or failed one.
    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 13, item, std::move(codes), 16);
        return calctest::run(calc_, CalcGroup13);
    }
    // Returned by reference, so that a test can also plant a value, as in Output(w()) = 3.0.
    WorkSlots& w() { return calc_.result.work; }
    double result() { return calc_.result.value; }
    double out() { return Output(w()).number(); }
    // Layout-1 tables with every cell 1: a factor read from them is 1.
    void ones(int rows, int cols) {
        calc::Calculation& s = calc_;
        // The first index is the layout and stays 1; rows and columns count from 1 as well, hence
        // the loops that run up to and including the bounds.
        s.input.tabA1.resize(1, rows, cols);
        s.input.tabA2.resize(1, rows, cols);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                s.input.tabA1.at(1, r, c) = 1;
                s.input.tabA2.at(1, r, c) = 1;
            }
        // A flat list of ten ones, whatever rows and cols are.
        s.input.tabA3.assign(10, 1.0f);
    }

};

TEST_F(Group13EngineTest, PaddyLevellingComposesTheTimesByCondition0) {
    // Conditions: 0 the composition, 1 the constants, 2 S14 x 100, 3 V44
    // x 1000, 4 V18 x 10, 5-7 shares, 8 option.
    struct Case {
        // Condition 2 is held times 100, so 150 enters the formulas as 1.5 and 500 as 5.
        int16_t composition, constants, s14;
        double td, tb;
    } cases[] = {
        {2, 1, 150, 7.9, 1},     // t4 = -5.9 x 1.5 + 16.7 = 7.85; TB's t4 = -2.1 raised to 1
        {6, 1, 150, 7.9, 1},     // the same composition as 2
        {2, 1, 500, 2, 1},       // both t4 negative: raised to 2 and 1
        {1, 1, 150, -2.5, 0},    // t1 - t4 = 5.3 - 7.85, not raised
        {3, 3, 150, 6.5, 1},     // t1 with the constant 1.2 of option 3
        {3, 2, 150, 5.7, 1},     // ... and 0.4 of option 2
        {12, 1, 150, 11.4, 7.6}, // t1 + t5 + t6 + t7: 5.3 + 2 + 2 + 2.1; 1 + 4.6 + 1 + 1
        {16, 1, 150, 0, 0},      // no composition: both stay 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "composition " << c.composition << " constants " << c.constants);
        // The shared state and the calculation are both renewed for each case. Otherwise the times
        // of the case before could pass for a result, above all for composition 16, which expects
        // both to stay 0.
        vb::resetSharedState();
        calc_ = {};
        EXPECT_EQ(run(1, {c.composition, c.constants, c.s14, 0, 0, 0, 0, 0, 1}), 0);
        // The composed time is rounded to one decimal: 7.85 gives 7.9. A half goes upward for a
        // negative time too, so 5.3 - 7.85 = -2.55 gives -2.5.
        EXPECT_NEAR(Td(w()).number(), c.td, 1e-9);
        EXPECT_NEAR(Tb(w()).number(), c.tb, 1e-9);
    }
    // The counter is not reset between the cases, so this covers the whole table, negative and
    // zero times included.
    EXPECT_EQ(beeps_.beeps, 0);
}

TEST_F(Group13EngineTest, PaddyLevellingPartialTimesAndWeightedShares) {
    // S14 1.5, V44 0.1, V18 2, shares 0.1/0.2/0.3, option 2: S1 = 1.
    EXPECT_EQ(run(1, {14, 2, 150, 100, 20, 100, 200, 300, 2}), 0);
    EXPECT_FLOAT_EQ(PaddyWeighted(w()), 1.4f);  // 0.1 + 2 x 0.2 + 3 x 0.3
    EXPECT_EQ(PaddyOption(w()), 1.0f);
    // The partial times stay unrounded in their slots: 7.85 here, where the composed time above
    // shows 7.9.
    EXPECT_NEAR(TdPart(w(), 4).number(), 7.85, 1e-9);
    // t5 = 1605 x 0.1 + 6.9 x 1.4 + 0.7 + 1.7 + 1.6 = 174.16; TD by option 14.
    EXPECT_NEAR(TdPart(w(), 5).number(), 174.16, 1e-9);
    // Composition 14 takes t5 alone, so the 7.85 of t4 is calculated but not part of the sum;
    // 174.16 is then rounded to 174.2.
    EXPECT_NEAR(Td(w()).number(), 174.2, 1e-9);
    // TB's t5 = 405 x 0.1 + 0.9 + 4.6 = 46.
    EXPECT_NEAR(Tb(w()).number(), 46, 1e-9);
    EXPECT_EQ(Cleared(w()).number(), 0);
}

TEST_F(Group13EngineTest, RipperBandsByDozerAndVelocity) {
    // The efficiency starts at 0.45 for dozer 1 and 0.5 for dozer 2. Answer 1 to either correction
    // adds 0.05, answer 2 leaves it, and answer 3 to the first takes 0.05 off: 0.45 + 0.05 + 0.05
    // = 0.55, and 0.45 - 0.05 = 0.4.
    struct Case {
        int16_t dozer, velocity, c3, c4;
        int band;
        float q;
        double e, q_result;
        int16_t invalid;
    } cases[] = {
        {1, 10, 2, 2, 2, 0.28f, 0.45, 140.0, 0},  // 19 t, v 1.0: second row
        {2, 10, 2, 2, 2, 0.35f, 0.5, 194.4, 0},   // 32 t, v 1.0: third row
        {1, 14, 2, 2, 0, 0.0f, 0.45, 0, 1},       // 19 t, v 1.4: no band
        {2, 14, 2, 2, 1, 0.27f, 0.5, 150.0, 0},   // 32 t, v 1.4: band 1
        {1, 5, 1, 1, 3, 0.4f, 0.55, 244.4, 0},    // both corrections: E + 0.1
        {1, 5, 3, 2, 3, 0.4f, 0.4, 177.8, 0},     // one correction down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dozer " << c.dozer << " v " << c.velocity);
        vb::resetSharedState();
        calc_ = {};
        // A value no case expects, so the 0 of the case without a band must have been written by
        // the engine.
        calc_.result.value = 99;
        EXPECT_EQ(run(5, {c.dozer, 1, c.velocity, c.c3, c.c4}), c.invalid);
        // The band depends on dozer and velocity together: 1.4 has band 1 for dozer 2 but none for
        // dozer 1. Without a band the capacity is 0, which makes the result 0 and sets the flag.
        EXPECT_EQ(VelocityBand(w()).number(), c.band);
        EXPECT_EQ(RipCapacity(w()), c.q);
        EXPECT_NEAR(Efficiency(w()).number(), c.e, 1e-12);
        // The result grows with capacity times efficiency and has one decimal: 0.28 x 0.45 = 0.126
        // gives 140.0, and 0.4 x 0.55 = 0.22 gives 244.4.
        EXPECT_NEAR(result(), c.q_result, 1e-9);
    }
    EXPECT_EQ(beeps_.beeps, 0);  // tested on the result: no beep
}

TEST_F(Group13EngineTest, UplandAreaIsRoundedAndCapped) {
    // The area goes to the nearest hundred, a half upward, and no higher than 10000: 149 gives
    // 100, 150 gives 200, 12000 gives 10000. Below 50 it becomes 0, as the case of 40 shows.
    struct Case {
        int16_t area;
        int a;
        double t0;
        int16_t invalid;
    } cases[] = {
        {149, 100, 12.7, 0},
        {150, 200, 9.9, 0},
        {12000, 10000, 2.4, 0},
        {40, 0, 0, 1},  // 0 ^ -0.365 fails: result 0, flag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        vb::resetSharedState();
        calc_ = {};
        // With factors of 1 the output equals the base time, so one expected number serves both
        // checks.
        ones(2, 2);
        EXPECT_EQ(run(7, {2, c.area, 1, 1, 1, 1}), c.invalid);
        EXPECT_EQ(Area(w()).number(), c.a);
        // The power law can be followed from case to case: twice the area multiplies the time by 2
        // ^ -0.365 = 0.776, and 12.7 x 0.776 = 9.86, rounded to 9.9.
        EXPECT_NEAR(LevelBaseTime(w()), c.t0, 1e-5);
        if (c.invalid == 0) EXPECT_NEAR(out(), c.t0, 1e-9);
        else EXPECT_EQ(result(), 0);
    }
}

TEST_F(Group13EngineTest, ItemsOnTheirTables) {
    // Each item on tables of ones (a factor 1) unless noted.
    struct Case {
        // basic is the value before the last factors and output the one after them, rounded. Item
        // 11 with form 2: 20.12 x 1.95 = 39.234 is kept as 39.23 and put out as 39.2. Items 8 and
        // 16 put out two decimals instead: 22.69 x 1.4 = 31.766 gives 31.77.
        const char* what;
        int item;
        std::vector<int16_t> codes;
        double basic, output, result;
        int16_t invalid;
        int beeps;
    } cases[] = {
        {"8: q for 2.5", 8, {1, 25, 1, 1, 1, 1}, 0.575, 0.58, 0.58, 0, 0},
        {"8: q for 25", 8, {1, 250, 1, 1, 1, 1}, 0.755, 0.76, 0.76, 0, 0},
        {"8: q for 0.1", 8, {1, 1, 1, 1, 1, 1}, 0.556, 0.56, 0.56, 0, 0},
        {"11: form 2 x 1.95", 11, {1, 2, 10, 20, 1, 1, 1, 1}, 39.23, 39.2, -1, 0, 0},
        {"11: E2 option 5", 11, {1, 1, 10, 20, 1, 1, 5, 1}, 20.12, 0, -1, 1, 1},
        {"15: factor option 2", 15, {1, 2, 100, 1, 1}, 2.165, 2.2, 2.2, 0, 0},
        {"15: factor option 4", 15, {1, 4, 100, 1, 1}, 0, 0, 0, 1, 1},
        {"16: option 3 as 2, E3 1.4", 16, {3, 2, 100, 200, 1, 1, 4, 1}, 22.69, 31.77, -1, 0, 0},
        {"16: option 1", 16, {1, 2, 100, 200, 1, 1, 1, 1}, 28.58, 28.58, -1, 0, 0},  // 15.875 x 1.8
        {"17: q x 1.25", 17, {10, 20, 1, 1, 1}, 1.874, 1.9, 1.9, 0, 0},
        {"17: S14 0.1", 17, {1, 20, 1, 1, 1}, 1.866, 1.9, 1.9, 0, 0},
        {"17: factor option 2", 17, {10, 20, 2, 1, 1}, 1.499, 1.5, 1.5, 0, 0},
        {"17: factor option 3", 17, {10, 20, 3, 1, 1}, 0, 0, 0, 1, 1},
        {"3: column of option 4", 3, {4, 1, 1, 1}, 1, 1, -1, 0, 0},
        {"3: option 6", 3, {6, 1, 1, 1}, 1, 0, -1, 1, 1},
        {"9: windrowing", 9, {4, 1, 1, 2, 1}, 1, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::resetSharedState();
        calc_ = {};
        // Each case states its own number of beeps, so the count starts again. In this table a
        // beep goes with the flag: an output of 0 brings both.
        beeps_.beeps = 0;
        // Six columns keep an index of 6 inside the tables, so option 6 of item 3 does not get its
        // 0 from a table that is too small.
        ones(6, 6);
        // -1 marks a result the engine did not write. Items 3, 11 and 16 leave it, valid or not;
        // items 8, 9, 15 and 17 overwrite it, with 0 when they fail.
        calc_.result.value = -1;
        EXPECT_EQ(run(c.item, c.codes), c.invalid);
        EXPECT_NEAR(Basic(w()).number(), c.basic, 1e-9);
        EXPECT_NEAR(out(), c.output, 1e-9);
        EXPECT_NEAR(result(), c.result, 1e-9);
        EXPECT_EQ(beeps_.beeps, c.beeps);
    }
}

TEST_F(Group13EngineTest, SpreadingItems) {
    // Item 12: the quantity entered; 0 is refused without validation.
    EXPECT_EQ(run(12, {250}), 0);
    // The quantity is held times 100. No tables are set up before this point, and items 12 and 14
    // calculate without them.
    EXPECT_DOUBLE_EQ(result(), 2.5);
    EXPECT_EQ(run(12, {0}), 1);

    // Item 14, G 15 without its second value: T2 = 0.0076.
    EXPECT_EQ(run(14, {150, 10, 0}), 0);
    // Condition 0 of item 14 is held times 10, and the result is that quantity, not the time.
    EXPECT_DOUBLE_EQ(result(), 15);
    EXPECT_NEAR(Basic(w()).number(), 0.0076, 1e-12);
    EXPECT_NEAR(out(), 0.9, 1e-9);  // 0.852
    EXPECT_NEAR(TravelTime(w()).number(), 0.5, 1e-12);
    // Both amounts are proportional to the quantity: 15 x 0.022 = 0.33 and 15 x 0.043 = 0.645.
    EXPECT_NEAR(OrganicA(w()).number(), 0.33, 1e-12);
    EXPECT_NEAR(OrganicB(w()).number(), 0.645, 1e-12);
    // 0.119 - 0.1 - 0.025 is below the floor too.
    EXPECT_EQ(run(14, {150, 5000, 1000}), 0);
    // The difference comes to -0.006 and is raised to the same 0.0076 as above, so the time cannot
    // turn negative.
    EXPECT_NEAR(Basic(w()).number(), 0.0076, 1e-12);

    // Item 13: G 2, 2.0 and 3.0, E1 0.8.
    struct Case {
        // An unanswered condition makes the output 0 and sets the flag, but the basic time and the
        // result, which is the quantity 2, are still written.
        const char* what;
        std::vector<int16_t> codes;
        double th, output, result;
        int16_t invalid;
    } cases[] = {
        {"answered", {1, 200, 20, 30, 1, 1, 1, 1}, 10.162, 8.1, 2, 0},
        {"E2 option 5 is 1", {1, 200, 20, 30, 1, 1, 5, 1}, 10.162, 8.1, 2, 0},
        {"E2 option 4", {1, 200, 20, 30, 1, 1, 4, 1}, 10.162, 10.6, 2, 0},
        {"condition 4 unanswered", {1, 200, 20, 30, 0, 1, 1, 1}, 10.162, 0, 2, 1},
        {"condition 5 unanswered", {1, 200, 20, 30, 1, 0, 1, 1}, 10.162, 0, 2, 1},
        {"condition 7 unanswered", {1, 200, 20, 30, 1, 1, 1, 0}, 10.162, 0, 2, 1},
        {"zero divisor", {1, 200, 0, 30, 1, 1, 1, 1}, 7.5, 6, 0, 1},  // th keeps 7.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::resetSharedState();
        calc_ = {};
        ones(3, 3);
        // Must follow ones(), which would set this cell back to 1. It gives E1: 10.162 x 0.8 =
        // 8.13, rounded to 8.1.
        calc_.input.tabA1.at(1, 1, 1) = 0.8f;
        // Planted to show what a failed division leaves behind: the step does not write, the old
        // 7.5 goes on through the item, and 7.5 x 0.8 gives the expected output of 6.
        Basic(w()) = 7.5;
        EXPECT_EQ(run(13, c.codes), c.invalid);
        EXPECT_NEAR(Basic(w()).number(), c.th, 1e-9);
        EXPECT_NEAR(out(), c.output, 1e-9);
        EXPECT_NEAR(result(), c.result, 1e-9);
    }
}

TEST_F(Group13EngineTest, RefusalsValidationAndFailingSteps) {
    // Items 2 and 10 compute nothing: refused, nothing written, no beep,
    // even when an earlier calculation left a T1.
    for (int item : {2, 10, 18}) {
        SCOPED_TRACE(item);
        vb::resetSharedState();
        calc_ = {};
        Output(w()) = 3.0;
        calc_.result.value = 4;
        // The conditions are all answered, so the refusal comes from the item number and not from
        // the validation.
        EXPECT_EQ(run(item, {1, 1, 1, 1, 1}), 1);
        EXPECT_EQ(out(), 3.0);
        EXPECT_EQ(result(), 4);
    }
    EXPECT_EQ(beeps_.beeps, 0);

    // Conditions 0 and 1 are needed: nothing is touched.
    vb::resetSharedState();
    calc_ = {};
    calc_.result.value = 4;
    // Condition 1 is 0, which counts as unanswered. The check comes before the first write, so the
    // planted 4 survives and the output slot is still empty, not 0.
    EXPECT_EQ(run(3, {1, 0, 1, 1}), 1);
    EXPECT_EQ(result(), 4);
    EXPECT_TRUE(Output(w()).empty());

    // An index past the table fails its step: the item runs on, result 0.
    vb::resetSharedState();
    calc_ = {};
    ones(3, 3);
    calc_.result.value = 4;
    // The last answer, 9, lies past the 3 by 3 tables. Unlike a refusal, this failure overwrites
    // the planted 4 with 0.
    EXPECT_EQ(run(6, {1, 1, 1, 1, 9}), 1);
    EXPECT_EQ(result(), 0);
    // The base read from the tables is there although another step failed, which shows that the
    // failure does not end the item.
    EXPECT_EQ(TerraceBase(w()).number(), 1);
}

TEST_F(Group13EngineTest, RowQuantitiesFromTheEnginesResults) {
    // After the row rounding of the form: one decimal from 1 up, three below.
    struct Case {
        // The quantities come from results planted in the state; the engine is not run. Where a
        // row is one over a result, the rounding shows in 1 / 3 = 0.333 against 1 / 0.28 = 3.57,
        // rounded to 3.6. A missing result gives 0 and no division.
        const char* what;
        int item;
        int16_t c0;
        double result, t1, travel, td, tb;
        std::vector<double> rows;
    } cases[] = {
        {"1: TB / 6.4 and the 0.2 % row", 1, 2, 0, 0, 0, 7.9, 12.8, {7.9, 2, 1.5, 0.25, 0.2}},
        {"5: 1 / R", 5, 1, 3, 0, 0, 0, 0, {0.333}},
        {"6: no result", 6, 1, 0, 0, 0, 0, 0, {0}},
        {"15: 1 / QD", 15, 1, 0, 0.3, 0, 0, 0, {3.3}},
        {"17: no QD", 17, 1, 0, 0, 0, 0, 0, {0}},
        {"8: option 4 has no rows", 8, 4, 0, 0.5, 0, 0, 0, {0, 0, 0}},
        {"8: 1 / QD", 8, 1, 0, 0.28, 0, 0, 0, {3.6}},
        {"12: by R", 12, 1, 500, 0, 0, 0, 0, {510, 140, 550}},
        {"13: R and Th", 13, 1, 2, 8.1, 0, 0, 0, {2, 8.1, 1.5, 5.7}},
        {"14: G 10", 14, 100, 10, 1.5, 0.3, 0, 0, {10.2, 1.5, 0.3, 0.22, 0.43}},
        {"14: no G", 14, 0, 10, 1.5, 0.3, 0, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::resetSharedState();
        calc_ = {};
        calc::Calculation& s = calc_;
        s.input.answers = {c.c0};
        s.result.value = c.result;
        Output(w()) = c.t1;
        TravelTime(w()) = c.travel;
        Td(w()) = c.td;
        Tb(w()) = c.tb;
        s.input.tabA1.resize(1, 2, 2);
        // These two cells return as rows 3 and 4 of item 1, and the first also as row 3 of item
        // 13.
        s.input.tabA1.at(1, 1, 2) = 1.5f;
        s.input.tabA1.at(1, 2, 2) = 0.25f;
        const auto q = group13::RowQuantities(calctest::heldItem(calc_, c.item));
        // Stops here if there is no value, since the lines below dereference it.
        ASSERT_TRUE(q);
        ASSERT_EQ(q->size(), c.rows.size());
        for (std::size_t r = 0; r < q->size(); ++r)
            EXPECT_NEAR(RoundRowQty(RowRounding::TenthsOrThousandths, (*q)[r]), c.rows[r], 1e-9) << "row " << r + 1;
    }
    // Items without a breakdown give no value at all. That differs from item 8 with option 4 or
    // item 14 without G, which give a full list of zeros.
    EXPECT_FALSE(group13::RowQuantities(calctest::heldItem(calc_, 2)));
    EXPECT_FALSE(group13::RowQuantities(calctest::heldItem(calc_, 10)));
    EXPECT_EQ(group13::RowLines(13, 2), (std::vector<int>{1, 3, 4, 5}));
    // The lines need not ascend, and -2 stands at the row of the 0.2 % rate in place of a table
    // line.
    EXPECT_EQ(group13::RowLines(1, 0), (std::vector<int>{1, 4, 2, 3, -2}));
    EXPECT_FALSE(group13::RowLines(10, 1));
}

// The made price over the rows: amounts floored per row, item 1's 0.2 %
// of rows 1 to 4 at each kind of price, item 9 per unit of its ten units
// at all three prices.
TEST(Group13Items, PricesOverTheRows) {
    using P = std::optional<MadePrices>;
    // Flooring per row shows in item 13: 0.333 x 30 = 9.99 adds 9. The rate is floored too: 0.2 %
    // of 116,850 is 233.7 and adds 233. Item 9 divides by ten and rounds a half up, 1234.5 to
    // 1235, but leaves its totals undivided when the result is 0.
    struct Case {
        const char* what;
        int item;
        std::vector<double> qty;
        std::vector<P> prices;
        double result;
        MadePrices want;
    } cases[] = {
        {"1: the rate row on rows 1 to 4",
         1,
         {7.9, 0.16, 1.5, 0.25, 0.2},
         {MadePrices{10000, 900, 8000}, MadePrices{10000, 900, 8000}, MadePrices{20000, 0, 19000},
          MadePrices{25000, 100, 24000}, std::nullopt},
         1,
         // 116,850 + 233; 7,279 + 14; 98,980 + 197
         {117083, 7293, 99177}},
        {"9: per unit of ten", 9, {1}, {MadePrices{12345, 12345, 9999}}, 7.7, {1235, 1235, 1000}},
        {"9: no result keeps the totals", 9, {1}, {MadePrices{12345, 12345, 9999}}, 0, {12345, 12345, 9999}},
        {"13: rows without a quantity or a price add nothing",
         13,
         {2, 0, 1.5, 0.333},
         {MadePrices{1000, 10, 900}, MadePrices{5000, 50, 4000}, std::nullopt, MadePrices{3000, 30, 2000}},
         2,
         {2000 + 999, 20 + 9, 1800 + 666}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MadePrices got = group13::PriceOf(c.item, c.qty, c.prices, c.result);
        EXPECT_DOUBLE_EQ(got.price, c.want.price);
        EXPECT_DOUBLE_EQ(got.secondary, c.want.secondary);
        EXPECT_DOUBLE_EQ(got.budget, c.want.budget);
    }
}

TEST(Group13Items, NamesUnitsAndScales) {
    struct Case {
        int item;
        const char* name;
        int rows;
        const char* unit;
        int16_t roundUnit;
    } cases[] = {
        {5, "リッパドーザ岩掘削  農用造成工用", 1, "ｍ3 ", 1},
        {6, "ブルドーザ階段工基盤造成", 1, "ｍ  ", 1},
        {9, "ブル・レーキドーザしわよせ", 1, "a  ", 10},
        {14, "有機質資材散布（機械）", 5, "ha  ", 1},
        {16, "ロータリ(直接式）耕起砕土", 1, "ha  ", 1},
        {2, "", 0, "", 1},
        {10, "", 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Items 2 and 10 still get a usable setup: no rows and empty texts, but a round unit of 1.
        // The blanks that end the unit texts are part of the comparison.
        const group13::ItemSetup t = group13::ItemSetupOf(c.item);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.rows, c.rows);
        EXPECT_EQ(t.unit, c.unit);
        EXPECT_EQ(t.roundUnit, c.roundUnit);
    }
    // Options 12 and 13 add their method in brackets; 9 and the numbers 0 and 16, which lie
    // outside the 15 options, fall back to the plain name.
    struct Paddy {
        int option;
        const char* name;
    } paddy[] = {{12, "ほ場整備整地工(順送り工法)"}, {13, "ほ場整備整地工(はぎ取り戻し)"}, {9, "ほ場整備整地工"},
                 {0, "ほ場整備整地工"}, {16, "ほ場整備整地工"}};
    for (const Paddy& p : paddy) EXPECT_EQ(group13::PaddyName(p.option), p.name) << p.option;
}

TEST(Group13Store, PaddyMadeSheetCarriesItsRateLineAndBaseMarks) {
    vb::resetSharedState();
    // This test has no fixture, so it registers the groups itself and undoes that with
    // clearGroups() at the end, to leave no shared state to the tests that follow.
    calc::registerGroups();
    calc::Calculation calc_;
    calc::Calculation& s = calc_;
    calctest::choose(calc_, 13, 1, {2, 1, 150, 0, 0, 0, 0, 0, 1}, 16);
    s.input.tabA1.resize(1, 2, 2);
    s.input.tabA1.at(1, 1, 2) = 1.5f;
    s.input.tabA1.at(1, 2, 2) = 0.25f;
    EXPECT_EQ(calctest::run(calc_, CalcGroup13), 0);
    // One code for each row in row order; -2 again marks the rate row.
    const std::vector<int32_t> codes{11, 12, 13, 14, -2};
    const auto made = MadeSheetOf(calctest::held(calc_), "name", "spec", "ha", codes);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->sheetQty, 1);
    ASSERT_EQ(made->lines.size(), 5u);
    // The sheet rounds to two decimals where the row rounding tested above keeps three below 1:
    // 0.156 becomes 0.16 here.
    const double want[] = {7.9, 0.16, 1.5, 0.25, 0.2};  // TB 1 / 6.4 = 0.156 -> 0.16
    for (std::size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r + 1);
        EXPECT_EQ(made->lines[r].component, codes[r]);
        EXPECT_NEAR(made->lines[r].quantity, want[r], 1e-9);
        // The mark is on rows 1 to 4, the ones the 0.2 % is taken from; the rate row itself
        // carries none.
        EXPECT_EQ(made->lines[r].flags[1], r < 4 ? "1" : "");
    }
    // Item 9's sheet is made for its ten units, at the rounded machine time.
    calctest::choose(calc_, 13, 9, {4, 1, 1, 2, 1}, 16);
    // Planted without running the engine. The sheet must round it to 7.7 itself.
    Output(s.result.work) = 7.74;
    const auto nine = MadeSheetOf(calctest::held(calc_), "name", "spec", "a", std::vector<int32_t>{301});
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->sheetQty, 10);
    ASSERT_EQ(nine->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(nine->lines[0].quantity, 7.7);
    calc::clearGroups();
    vb::resetSharedState();
}

}  // namespace
