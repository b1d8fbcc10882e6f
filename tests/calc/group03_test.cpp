// Group 3 (blocks, drains, culverts, transport): the engine's classes,
// roundings, failing steps and zero results on small tables; the row
// choice, quantities, rounding, pricing and store rules.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/compute.h"
#include "calc/groups/group03_engine.h"
#include "calc/groups/group03_names.h"
#include "calc/groups/group03_rows.h"
#include "calc/groups/group03_slots.h"
#include "platform/vb/reset_registry.h"

#include "engine_fixture.h"

namespace group03_test {

using namespace calc;
using namespace calc::group3;

// Shared ground for the tests of this group. A test fills the tables in calc_, sets the answer
// codes with answers(), starts the engine with run() and then reads the slots through w(). The
// slots live inside calc_ and outlast a run, so a second run in the same test starts from what the
// first one left. Loops that must not see the previous case reset the shared state and assign an
// empty calc_ themselves.
class Group3EngineTest : public ::testing::Test {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    // The state behind this call is not part of calc_, so a new fixture object alone would not
    // clear it. It is reset before and after each test, so neither an earlier test nor this one
    // can influence the next.
    void SetUp() override { vb::resetSharedState(); }
    void TearDown() override { vb::resetSharedState(); }

    // The codes are the scaled 16-bit answers in box order, the first one being box 0. For item 1,
    // {35, 1, 1, 10} means 3.5 t, vehicle 1, loading time column 1 and 1.0 km.
    void answers(int item, std::vector<int16_t> codes) { calctest::choose(calc_, 3, item, std::move(codes)); }
    // Returns the engine's invalid flag: 0 after a valid run, 1 when there is nothing to price or
    // a step failed.
    int16_t run() { return calctest::run(calc_, CalcGroup3); }
    WorkSlots& w() { return calc_.result.work; }
    // Item 1's tables: T1 of weight class k (condition 2 = 1) is k, T2 of
    // distance class k is 100 + k, so the slots name the class found.
    void classTables() {
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(1, 5, 1);
        for (int k = 1; k <= 5; ++k) s.input.tabA1.at(1, k, 1) = static_cast<float>(k);
        s.input.tabA2.resize(1, 1, 22);
        for (int k = 1; k <= 22; ++k) s.input.tabA2.at(1, 1, k) = static_cast<float>(100 + k);
    }
};

TEST_F(Group3EngineTest, BlockTransportFindsTheWeightAndDistanceClasses) {
    // The cases sit on both sides of the class limits, which belong to the lower class. 11.0 t is
    // still class 3 and 11.1 t is class 4; 0.5 km is class 1 and 0.6 km is class 2. Above 50 t or
    // 15 km no class is found.
    struct Case {
        int16_t weight, distance;  // t and km times 10
        double t1, t2;             // the class found (0: none)
    } cases[] = {
        {110, 5, 3, 101},  {111, 6, 4, 102},  {250, 75, 4, 115}, {501, 76, 0, 116},
        {20, 140, 1, 121}, {20, 141, 1, 122}, {20, 151, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << " / " << c.distance);
        classTables();
        // Only the weight and the distance vary. calc_ is kept between the cases, so a value of 0
        // also shows that a miss overwrites the class time found before: 501 follows a case that
        // left 4 in the same slot.
        answers(1, {c.weight, 6, 1, c.distance});
        run();
        EXPECT_EQ(TimePerBlock(w()).number(), c.t1);
        EXPECT_EQ(TimePerTrip(w()).number(), c.t2);
    }
}

TEST_F(Group3EngineTest, BlockTransportOutputAndItsInvalidCases) {
    struct Case {
        const char* what;
        int16_t weight, vehicle, t1column;
        int16_t invalid;
        float n, cycle, qt;
    } cases[] = {
        // 11 t / 3.5 t: three blocks; 3 × 2 + 24 = 30 min; 60 × 3 / 30 = 6.0.
        {"three blocks a load", 35, 1, 1, 0, 3, 30, 6.0f},
        // Without condition 2 the cycle is the haul time alone.
        {"no loading time", 35, 1, 0, 0, 3, 24, 7.5f},
        // A 12.5 t block on the 11 t vehicle: no block a load, nothing to price.
        {"block heavier than the vehicle", 125, 1, 1, 1, 0, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A slot left over from the case before could hide a step that did not run, so each case
        // starts from empty state and builds its tables again.
        vb::resetSharedState();
        calc_ = {};
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(1, 5, 1);
        s.input.tabA1.at(1, 2, 1) = 2;
        // 12.5 t falls in class 4, which is given a loading time too. The expected cycle of 24
        // therefore comes from 0 blocks × 2 + 24, not from a missing table entry.
        s.input.tabA1.at(1, 4, 1) = 2;
        s.input.tabA2.resize(1, 1, 22);
        s.input.tabA2.at(1, 1, 2) = 24;
        // A value no case expects, so the last check fails if the engine leaves the result
        // unwritten, also where the output is 0.
        s.result.value = 7;
        answers(1, {c.weight, c.vehicle, c.t1column, 10});
        EXPECT_EQ(run(), c.invalid);
        EXPECT_EQ(BlocksPerLoad(w()), c.n);
        EXPECT_EQ(CycleTime(w()), c.cycle);
        EXPECT_FLOAT_EQ(HaulOutput(w()), c.qt);
        EXPECT_FLOAT_EQ(static_cast<float>(s.result.value), c.qt);  // the output is the result
    }
}

TEST_F(Group3EngineTest, BlockTransportWithoutWeightOrVehicleTouchesNothing) {
    // The first set has no weight, the second no vehicle. Either one must end the calculation
    // before any slot or the result is cleared, which differs from the cases above, where an
    // invalid run still writes zeros.
    for (const auto& codes : {std::vector<int16_t>{0, 1, 1, 10}, std::vector<int16_t>{35, 0, 1, 10}}) {
        vb::resetSharedState();
        calc_ = {};
        BlockWeight(w()) = 9.0;
        HaulOutput(w()) = 4;
        calc_.result.value = 5;
        // A copy, not a reference: w() returns the live slots, and comparing those with themselves
        // would always succeed.
        const WorkSlots before = w();
        answers(1, codes);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(w(), before);
        EXPECT_EQ(calc_.result.value, 5);
    }
}

TEST_F(Group3EngineTest, FabricationDecimalsAndWeightClass) {
    // Areas and volumes arrive as whole codes, and the decimals option sets the divisor: 1250 is
    // 12.5 when divided by 100 with option 2, and 1.25 when divided by 1000 otherwise. 32767 is
    // the largest 16-bit code and so gives the largest area, 32.767. Unlike item 1, a weight of 0
    // is accepted here and falls in class 1.
    struct Case {
        int16_t weight, area, volume, decimalsOption;
        float perArea, perVolume, weightClass;
        int16_t invalid;
    } cases[] = {
        {125, 1250, 125, 2, 12.5f, 1.25f, 4, 0},     // two decimals with option 2
        {125, 1250, 125, 1, 1.25f, 0.125f, 4, 0},    // else three
        {125, 32767, 125, 0, 32.767f, 0.125f, 4, 0},  // unanswered: three
        {0, 1000, 1000, 1, 1, 1, 1, 0},              // no lower limit
        {110, 1000, 1000, 1, 1, 1, 3, 0},
        {501, 1000, 1000, 1, 1, 1, 0, 1},            // above 50 t: nothing to price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << " " << c.area << " " << c.decimalsOption);
        answers(3, {c.weight, c.area, c.volume, c.decimalsOption});
        // The flag and the sizes are independent: above 50 t the run is invalid with class 0, yet
        // the area and the volume per block are still worked out.
        EXPECT_EQ(run(), c.invalid);
        EXPECT_FLOAT_EQ(AreaPerBlock(w()), c.perArea);
        EXPECT_FLOAT_EQ(VolumePerBlock(w()), c.perVolume);
        EXPECT_EQ(WeightClass(w()), c.weightClass);
    }
}

TEST_F(Group3EngineTest, TransportRoundings) {
    // Item 7: L = 15 km, 1.0 t: t = 2 × 15 / 30 + 0.25 = 1.25; 1.5 / 8 × t
    // = 0.234375 → 0.234.
    answers(7, {1, 150, 10});
    EXPECT_EQ(run(), 0);
    EXPECT_DOUBLE_EQ(TruckOperation(w()).number(), 1.25);
    EXPECT_FLOAT_EQ(CraneRental(w()), 0.234f);

    // The distance code counts tens of kilometres, so 1 is 10 km and 2 is 20 km. The result is
    // simply the multiplier. A multiplier of 0 makes the run invalid, but the days are still
    // computed.
    struct Case {
        const char* what;
        int16_t distance, multiplier, byTruck;
        int16_t invalid;
        double days, result;
    } cases[] = {
        {"10 km: below 0.05 days, cut to two decimals", 1, 3, 2, 0, 0.04, 3},
        {"20 km: half up to one decimal", 2, 3, 2, 0, 0.1, 3},
        {"not by truck: no days", 2, 3, 1, 0, 0, 3},
        {"no multiplier: nothing to price", 2, 0, 2, 1, 0.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the distance, the multiplier and the last answer, by truck or not, change. The
        // first answer, 9, is a machine of the second series, hence the constant 2 trips and
        // series flag 1 checked below.
        answers(8, {9, c.distance, c.multiplier, 1, 1, 1, 1, 1, c.byTruck});
        EXPECT_EQ(run(), c.invalid);
        EXPECT_NEAR(TransportDays(w()).number(), c.days, 1e-12);
        EXPECT_EQ(calc_.result.value, c.result);
        EXPECT_EQ(TruckTrips(w()).number(), 2);
        EXPECT_EQ(SecondSeries(w()).number(), 1);
    }
}

TEST_F(Group3EngineTest, MachineTransportDistanceOverflowFailsOnlyItsStep) {
    // This first run is needed to leave 20 km in the distance slot and 3 in the result; the second
    // run is then judged by what it keeps and what it replaces.
    answers(8, {1, 2, 3, 1, 1, 1, 1, 1, 2});
    run();
    // 3277 is the smallest code that fails: 3277 × 10 = 32770 exceeds the 16-bit limit of 32767,
    // while 3276 × 10 = 32760 would still fit.
    answers(8, {1, 3277, 3, 1, 1, 1, 1, 1, 2});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(MachineDistance(w()), 20.0f);  // kept from the run before
    EXPECT_EQ(calc_.result.value, 0);
    EXPECT_EQ(TruckTrips(w()).number(), 2);  // the other steps ran
}

TEST_F(Group3EngineTest, GabionPartsRoundOnlyFromTen) {
    // The three parts are rounded to one decimal only when they reach ten. 200 / 30 = 6.66… keeps
    // all its digits, whereas the foot part of the same case comes out as 133.3. Zeros for both
    // answers give zero parts and still a valid run.
    struct Case {
        int16_t upper, foot;
        double top, general, foot_;
    } cases[] = {
        {3, 1, 50, 100, 50},
        {10, 20, 200.0 / 30, 60, 133.3},
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.upper << "/" << c.foot);
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(1, 2, 4);
        s.input.tabA1.at(1, 2, 1) = 0.2f;
        s.input.tabA1.at(1, 2, 2) = 0.1f;
        // The last two codes are in tenths, 100 for 10 m3 and 205 for 20.5 m2. The materials made
        // from them do not follow the rounding of the parts: 22.55 is above ten and keeps its
        // second decimal.
        answers(9, {1, 1, 1, c.upper, c.foot, 100, 205});
        EXPECT_EQ(run(), 0);
        EXPECT_DOUBLE_EQ(TopPart(w()).number(), c.top);
        EXPECT_DOUBLE_EQ(GeneralPart(w()).number(), c.general);
        EXPECT_DOUBLE_EQ(FootPart(w()).number(), c.foot_);
        EXPECT_DOUBLE_EQ(FillingMaterial(w()).number(), 12);     // 10 m3 × 1.2
        EXPECT_DOUBLE_EQ(AntiSuctionMaterial(w()).number(), 22.55);  // 20.5 m2 × 1.1
    }
}

TEST_F(Group3EngineTest, TableLookupsOutsideTheTableAreInvalid) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        int16_t invalid;
        double v4;
    } cases[] = {
        {"culvert size past the table", 10, {3, 1}, 1, 0},
        {"culvert in the table", 10, {2, 1}, 0, 5},
        {"installation past the table", 11, {1, 4, 1}, 1, 0},
        {"installation without condition 2", 11, {1, 1, 0}, 0, 0},
        {"installation", 11, {2, 1, 1}, 0, 5},
        {"loading time past the table", 1, {35, 1, 7, 10}, 1, 0},
        {"no such item", 12, {1}, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::resetSharedState();
        calc_ = {};
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(2, 6, 1);
        // The only cell of this table that is not zero, so a 5 in the slot proves that exactly
        // this cell was read.
        s.input.tabA1.at(2, 1, 1) = 5;
        s.input.tabA2.resize(1, 1, 22);
        s.input.tabA2.at(1, 1, 2) = 24;
        s.result.value = 1;
        // The marker tells a slot set to 0 from one never touched. A lookup outside the table must
        // write 0, while an item number the engine does not know leaves the 9 and reports no
        // error.
        w().V(4) = 9.0;
        answers(c.item, c.codes);
        EXPECT_EQ(run(), c.invalid);
        EXPECT_EQ(w().V(4).number(), c.v4);
        if (c.invalid) {
            EXPECT_EQ(s.result.value, 0);
        }
    }
}

TEST_F(Group3EngineTest, WallsAndCulvertsLeaveTheSlotsAlone) {
    // For these three items the engine only reports a valid run with a result of 1. Their
    // quantities come from the tables through ComputeRowQuantities, so the slots must stay as they
    // were.
    for (int item : {4, 5, 6}) {
        w().V(4) = 9.0;
        const WorkSlots before = w();
        answers(item, {1});
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(calc_.result.value, 1);
        EXPECT_EQ(w(), before);
    }
}

TEST_F(Group3EngineTest, RowLinesFollowTheBoxes) {
    struct Case {
        const char* what;
        int item;
        // These are the numbers as typed in the boxes, not the scaled codes the engine takes:
        // 20.01 m and 11.5 t appear as they are. The limits include their own value, so 20 m still
        // takes the lines of the lower class.
        std::vector<double> boxes;
        std::vector<std::pair<int, int32_t>> lines;  // row: line
    } cases[] = {
        {"drains up to 20 m", 2, {20}, {{6, 6}, {7, 8}, {8, 10}, {9, 12}, {11, -2}}},
        {"drains from 20.01 m", 2, {20.01}, {{6, 7}, {7, 9}, {8, 11}, {9, 13}}},
        {"drains above 35 m", 2, {35.5}, {{6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        {"block of 11 t: no crawler crane", 3, {11}, {{5, 5}, {6, 0}, {8, -2}}},
        {"block of 11.5 t", 3, {11.5}, {{6, 6}}},
        {"wall type 2 takes its base line", 4, {2, 3, 0, 1, 0, 0, 0, 1}, {{7, 10}, {8, -5}, {9, 0}, {12, -9}, {13, -2}}},
        {"wall type 3", 4, {3}, {{7, 7}}},
        {"goods on the 4t truck", 7, {2}, {{1, 1}, {2, 3}}},
        {"machine of the first series", 8, {3, 2}, {{1, 12}, {2, 18}, {3, -194}, {6, -197}, {7, 0}}},
        {"machine of the second series", 8, {10, 1, 0, 0, 0, 0, 0, 2}, {{1, 8}, {2, 9}, {7, 181}}},
        {"gabion without anti-suction", 9, {1, 2, 1}, {{4, 19}, {6, 21}}},
        {"gabion type 2 in water", 9, {2, 1, 2}, {{4, 13}, {6, 15}}},
        {"gabion type 4 keeps its rows", 9, {4, 1, 1}, {{4, 99}, {6, 99}, {7, 22}}},
        {"installation without machine", 11, {1, 1, 0}, {{1, 0}}},
        {"installation", 11, {1, 1, 4}, {{1, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group3::RowLines lines;
        // 99 marks a row the function did not write. That differs from 0, which is written where a
        // row gets no line; gabion type 4 relies on this, since its rows 4 and 6 must remain 99.
        lines.fill(99);
        EXPECT_TRUE(PickRowLines(c.item, c.boxes, lines, calc_.result.work));
        for (const auto& [row, line] : c.lines) EXPECT_EQ(lines[static_cast<std::size_t>(row)], line) << "row " << row;
    }
    // The slots are shared by all the cases, so these are the boxes of the last item 8 case, {10,
    // 1, …}. The cases after it are of items 9 and 11 and do not disturb them.
    EXPECT_EQ(w().V(4).number(), 10);  // item 8 notes its boxes 0 and 1
    EXPECT_EQ(w().V(5).number(), 1);
    // Items 4 to 9 without box 0 change nothing.
    group3::RowLines lines;
    lines.fill(99);
    // Box 0 is 0 here, which counts as unanswered: the function returns false and must leave the
    // lines already chosen.
    EXPECT_FALSE(PickRowLines(4, std::vector<double>{0, 1}, lines, calc_.result.work));
    EXPECT_EQ(lines[1], 99);
}

TEST_F(Group3EngineTest, CodesQuantitiesAndRounding) {
    // Item 3's sizes are coded as every box is, in thousandths or hundredths.
    EXPECT_EQ(calc::CondCodeOf(2.5, 1), 2);  // halves to even
    // Together with 2.5 giving 2, this rules out both cutting, which would give 3 here, and
    // rounding halves up, which would give 3 there.
    EXPECT_EQ(calc::CondCodeOf(3.5, 1), 4);
    EXPECT_EQ(calc::CondCodeOf(32.767, 1000), 32767);
    // 400 × 100 = 40000 is beyond 32767. An empty optional comes back instead of a wrapped or
    // clipped code.
    EXPECT_EQ(calc::CondCodeOf(400, 100), std::nullopt);  // does not fit: refused
    struct Case {
        int item;
        double q, rounded;
    } cases[] = {{1, 0.4549, 0.45}, {1, 0.455, 0.46}, {3, 1.3, 1.3}, {7, 0.2344, 0.2344}, {8, 0.041, 0.041}};
    // Item 1 is rounded half up to two decimals, so 0.4549 gives 0.45 and 0.455 gives 0.46. The
    // quantities of items 3, 7 and 8 pass through unchanged.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundRowQty(c.item, c.q), c.rounded) << c.item << " " << c.q;
}

TEST_F(Group3EngineTest, WallCulvertAndPlacingQuantities) {
    calc::Calculation& s = calc_;
    // Plane p, row r, column k of both tables: 100 p + 10 r + k; item 4's
    // row 13 rate is 3 %.
    const auto fill = [&] {
        // Each cell spells its own position, so an expected quantity names the cell it came from:
        // 172 is plane 1, row 7, column 2. The tables are filled again for every case.
        s.input.tabA1.resize(2, 7, 9);
        s.input.tabA2.resize(2, 7, 9);
        for (int p = 1; p <= 2; ++p)
            for (int r = 1; r <= 7; ++r)
                for (int k = 1; k <= 9; ++k) {
                    s.input.tabA1.at(p, r, k) = static_cast<float>(100 * p + 10 * r + k);
                    s.input.tabA2.at(p, r, k) = static_cast<float>(100 * p + 10 * r + k);
                }
        // Only the second table is changed, so the first still gives 172 at this position. The
        // wall case starts from this 3 % and ends at -1, which shows that a reduced rate is not
        // stopped at zero.
        s.input.tabA2.at(1, 7, 2) = 3;
    };
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> cond;
        int16_t offset;
        QuantityOutcome outcome;
        std::vector<std::pair<int, double>> rows;
    } cases[] = {
        {"wall: the reduced rate goes below zero", 4, {2, 2, 0, 1, 0, 0, 0, 0, 0, 1}, 0, QuantityOutcome::Done,
         {{1, 112}, {7, 172}, {8, 112}, {9, -7}, {13, -1}}},
        {"wall on plane 2", 4, {2, 2, 0, 0, 0, 0, 0, 0, 1, 0}, 0, QuantityOutcome::Done, {{1, 212}, {13, 262}}},
        {"wall with an unknown plane answer", 4, {2, 2, 0, 0, 0, 0, 0, 0, 3}, 0, QuantityOutcome::NothingToPrice,
         {{1, -7}}},
        {"wall unanswered", 4, {0}, 0, QuantityOutcome::NothingToPrice, {{1, -7}}},
        {"wall past the table", 4, {12, 1}, 0, QuantityOutcome::Failed, {{1, -7}}},
        {"culvert", 5, {3, 1, 0, 0, 0, 0, 1}, 0, QuantityOutcome::Done, {{5, 153}, {6, 10.2}, {11, 143 - 2}}},
        {"placing: option 2 after an offset of 5 reads column 7", 6, {1, 2, 0, 0, 2, 0}, 5, QuantityOutcome::Done,
         {{1, 117}, {2, 0.2}, {3, 127}, {10, 137}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        RowQuantities q;
        // -7 marks rows that were not written. A wall with nothing to price or with a column past
        // the table must leave row 1 at this value, not at 0.
        q.fill(-7);
        EXPECT_EQ(ComputeRowQuantities(calctest::heldItem(calc_, c.item, c.cond), c.offset, q), c.outcome);
        for (const auto& [row, value] : c.rows) EXPECT_DOUBLE_EQ(q[static_cast<std::size_t>(row)], value) << "row " << row;
    }
}

TEST_F(Group3EngineTest, ItemQuantitiesFromTheEnginesSlots) {
    // Item 1: 10 / QT; item 11: 10 / daily output; item 8 by truck.
    HaulOutput(w()) = 6;
    RowQuantities q{};
    ComputeRowQuantities(calctest::heldItem(calc_, 1, {35, 1}), 0, q);
    EXPECT_DOUBLE_EQ(RoundRowQty(1, q[1]), 1.67);
    answers(8, {9, 1, 3, 1, 2, 1, 1, 1, 2});
    // The run has to come first: the trips and the days of item 8 are taken from the slots it
    // fills, and the 0.04 in row 7 is the engine's figure for 10 km.
    run();
    q = {};
    ComputeRowQuantities(calctest::heldItem(calc_, 8), 0, q);
    EXPECT_EQ((std::vector<double>{q[1], q[2], q[3], q[4], q[5], q[6], q[7]}),
              (std::vector<double>{2, 2, 60, 30, 0, 0, 0.04}));
    // Item 3: nothing to fabricate above 50 t leaves the rows at 0 and the
    // rate as it was.
    q.fill(5);
    // Class 0 is what the engine leaves for a block above 50 t; it is set by hand here, so no run
    // is needed. Rows 1 and 7 must then be overwritten with 0, while the 5 in row 8 stays.
    WeightClass(w()) = 0;
    ComputeRowQuantities(calctest::heldItem(calc_, 3, {501}), 0, q);
    EXPECT_EQ(q[1], 0);
    EXPECT_EQ(q[7], 0);
    EXPECT_EQ(q[8], 5);
}

TEST_F(Group3EngineTest, RateRowsTakeTheBaseRowsPricedAboveThem) {
    // A rate row's quantity is a percentage of the base rows priced before it, not an amount. For
    // the drains, 3 × 1,000 = 3,000 plus 10 % of it gives 3,300. With no priced base row the rate
    // adds nothing, so only the 400 of row 6 remains.
    struct Case {
        const char* what;
        int item, rowCount;
        std::vector<std::pair<int, int32_t>> lines;
        std::vector<std::pair<int, double>> qty;
        std::vector<std::pair<int, double>> price;  // the same at all three kinds
        double sum;
    } cases[] = {
        // 2 × 1,000 + 1.5 × 400 (not a base row) − 1 % of 2,000.
        {"reduced rate below zero", 4, 13, {{1, 1}, {6, 6}, {13, -2}}, {{1, 2}, {6, 1.5}, {13, -1}},
         {{1, 1000}, {6, 400}}, 2000 + 600 - 20},
        {"rate row without a priced base row", 4, 13, {{6, 6}, {8, -5}}, {{6, 1}, {8, 10}}, {{6, 400}}, 400},
        {"last row of drains by position", 2, 11, {{1, 1}, {11, -2}}, {{1, 3}, {11, 10}}, {{1, 1000}}, 3300},
        {"row without a price or quantity", 1, 1, {{1, 1}}, {{1, 0}}, {{1, 1000}}, 0},
        {"rows past the item's count", 7, 2, {{1, 1}, {3, 3}}, {{1, 1}, {3, 1}}, {{1, 100}, {3, 100}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowLines lines{};
        RowQuantities qty{};
        // Rows are numbered from 1, so one extra element lets the row number serve as the index.
        // An empty optional means the row has no price, as is the case for rate rows.
        std::vector<std::optional<RowPrice>> prices(kMaxRows + 1);
        for (const auto& [r, l] : c.lines) lines[static_cast<std::size_t>(r)] = l;
        for (const auto& [r, q] : c.qty) qty[static_cast<std::size_t>(r)] = q;
        for (const auto& [r, p] : c.price) prices[static_cast<std::size_t>(r)] = RowPrice{{p, p, p}};
        const RowTotals t = PriceRows(c.item, c.rowCount, lines, qty, prices);
        for (double sum : t.sums) EXPECT_DOUBLE_EQ(sum, c.sum);
    }
}

TEST_F(Group3EngineTest, TotalsPerUnitOfWork) {
    // An exact multiple goes up one step before the division and the cut. 12,340 becomes 12,350
    // and gives 1,235; 5,000 becomes 5,001, and 500.1 is cut to 500. The divisor depends on the
    // item: 10 for item 1, 100 for item 9 and 1 for item 7.
    struct Case {
        int item;
        double total, result, unit;
    } cases[] = {
        {1, 12340, 0, 1235},    // an exact multiple is raised a whole step
        {1, 5000, 0, 500},      // below 10,000 the step is 1
        {8, 1000, 3, 3000},     // times the multiplier, not divided
        {8, -1000, 3, -3000},   // keeps its sign
        {4, -12345, 0, -1234},  // a deduction stays one: -(Int(12,345 / 10 + 0.001))
        {9, 12345, 0, 123},
        {7, 500, 0, 501},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(UnitTotal(c.item, c.total, c.result), c.unit) << c.item << " " << c.total;
}

TEST_F(Group3EngineTest, RowsStoredAndSheetFields) {
    // An ordinary row is stored only with a price. Rate rows and surcharges carry none and are
    // judged by their quantity: -1 is stored, 0 is not. The one exception is the first surcharge
    // of item 8, which is kept at 0 on a job sheet.
    struct Case {
        const char* what;
        int item, row;
        int32_t line;
        bool hasPrice;
        double qty;
        bool jobSheet, stored;
    } cases[] = {
        {"priced row", 4, 1, 1, true, 2, false, true},
        {"row without a price", 4, 1, 1, false, 2, false, false},
        {"last ordinary row without a price", 9, 9, 24, false, 2, false, false},
        {"reduced rate row below zero, as priced", 4, 13, -2, false, -1, false, true},
        {"rate row of 0", 4, 8, -5, false, 0, false, false},
        {"rate row of items 2, 3, 10 by position", 3, 8, 0, false, 3, false, true},
        {"first surcharge at 0 on a job sheet", 8, 3, -194, false, 0, true, true},
        {"first surcharge at 0 on a basic sheet", 8, 3, -194, false, 0, false, false},
        {"other surcharge at 0", 8, 4, -195, false, 0, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowStored(c.item, c.row, c.line, c.hasPrice, c.qty, c.jobSheet), c.stored) << c.what;
    struct Sheet {
        int item;
        int16_t qty;
        const char* zappi;
        // A base row of 0 means the item has none to check; row numbers start at 1.
        int baseRow, otherRow;
    } sheets[] = {{1, 10, "1", 0, 1}, {2, 100, "", 9, 10}, {3, 10, "", 3, 4}, {4, 10, "", 7, 6},
                  {7, 1, "1", 0, 1},  {8, 1, "", 2, 3},    {9, 100, "1", 0, 1}, {11, 10, "1", 0, 1}};
    for (const Sheet& c : sheets) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(SheetQty(c.item), c.qty);
        EXPECT_EQ(ZappiMode(c.item), c.zappi);
        // Only the second flag of a line marks a base row. It is "1" for the base row and empty
        // for the other row, which is checked for every item, with or without a base row.
        if (c.baseRow) {
            EXPECT_EQ(LineFlags(c.item, c.baseRow)[1], "1");
        }
        EXPECT_EQ(LineFlags(c.item, c.otherRow)[1], "");
    }
}

TEST_F(Group3EngineTest, ConditionChangesComposeTheNameAndForceHiddenAnswers) {
    using Lines = std::vector<std::pair<int, bool>>;
    using Forced = std::vector<std::pair<int, std::string>>;
    // One list of option texts per box, with the option number counted from 1. The texts name box
    // and option, so "c2" in a result shows that option 2 of box 2 was used.
    std::vector<std::vector<std::string>> options(10);
    options[0] = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};
    options[1] = {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8"};
    options[2] = {"c1", "c2"};
    for (int k = 3; k <= 7; ++k) options[static_cast<std::size_t>(k)] = {"x1", "x2"};
    struct Case {
        const char* what;
        int item, changed;
        std::vector<std::string> boxes;
        // The offset is added to the option number of box 1 before the text is looked up: answer 2
        // with offset 5 gives "b7".
        int offset, focused;
        // These are separate decisions. An emptied box stops the recalculation, yet the rows may
        // still be picked. A type of 12 with nine options sets badNumber and stops the
        // recalculation and the header, but the rows and the forced answers are still handled.
        bool pickRows, recompute, showHeader, badNumber;
        const char* name;
        const char* spec;
        Lines lines;
        Forced forced;
    } cases[] = {
        {"block transport", 1, 0, {"12.5", "2", "2", "3.5"}, 0, 0, true, true, true, false,
         "ブロック運般 実重量 12.5t", "c2 3.5Km", {}, {}},
        {"block weight cleared", 1, 0, {"", "2", "2", "3.5"}, 0, 0, false, false, true, false, "ブロック運般", "", {}, {}},
        {"drain diameter cleared still picks rows", 2, 1, {"10", "", "8"}, 0, 0, true, false, true, false,
         "袋詰式ｻﾝﾄﾞﾄﾞﾚｰﾝ工", "", {}, {}},
        {"drain hours", 2, 2, {"10", "0.12", "8"}, 0, 0, false, true, true, false, "袋詰式ｻﾝﾄﾞﾄﾞﾚｰﾝ工 打設長10m",
         "杭径=0.12m", {}, {}},
        {"box culvert cleared: header kept", 5, 2, {"1", "1", ""}, 0, 0, false, false, false, false, "凾渠工", "", {}, {}},
        {"wall type 5", 4, 0, {"5", "", "", "", "", "", "", "", "1", ""}, 0, 0, true, true, true, false, "擁壁工", "a5",
         {{1, false}, {8, true}, {2, false}, {9, false}}, {{1, "1"}, {2, "2"}, {9, "2"}}},
        {"wall type 1", 4, 0, {"1", "", "", "", "", "", "", "", "1", ""}, 0, 0, true, true, true, false, "擁壁工", "a1",
         {{1, false}, {8, false}, {2, false}, {9, true}}, {{1, "1"}, {8, "2"}, {2, "2"}}},
        // The other rules still run.
        {"wall type past the options", 4, 0, {"12"}, 0, 0, true, false, false, true, "擁壁工", "",
         {{1, false}, {8, false}, {2, false}, {9, true}}, {{1, "1"}, {8, "2"}, {2, "2"}}},
        {"placing with an offset", 6, 1, {"3", "2"}, 5, 1, true, true, true, false, "a3", "ｺﾝｸﾘｰﾄ打設量 b7", {}, {}},
        {"goods on another truck", 7, 0, {"3", "15", "1"}, 0, 0, true, true, true, false, "現場発生品及び支給品運般",
         "L=15Km", {}, {}},
        {"goods on the 4t truck", 7, 0, {"2", "15", "1"}, 0, 0, true, true, true, false,
         "現場発生品及び支給品運般 (4t)", "L=15Km", {}, {}},
        {"gabion type 3 empties box 2", 9, 0, {"3", "1", "1", "3", "1"}, 0, 0, true, true, true, false,
         "かごマット(多段積型)工", "かご形式a3", {{2, false}}, {{2, ""}}},
        {"gabion type 1 without anti-suction", 9, 1, {"1", "2", "1", "3", "1"}, 0, 1, true, true, true, false,
         "かごマット(多段積型)工", "かご形式a1", {{2, false}}, {{2, ""}}},
        {"gabion type 4", 9, 0, {"4", "2", "1", "3", "1"}, 0, 0, true, true, true, false, "かごマット(多段積型)工",
         "かご形式a4", {{2, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The function returns what should change instead of changing the boxes, so every case can
        // share the same options.
        const ChangeOutcome o = ConditionChanged(c.item, c.changed, c.boxes, options, c.offset, c.focused);
        EXPECT_EQ(o.pickRows, c.pickRows);
        EXPECT_EQ(o.recompute, c.recompute);
        EXPECT_EQ(o.showHeader, c.showHeader);
        EXPECT_EQ(o.badNumber, c.badNumber);
        EXPECT_EQ(o.name, c.name);
        EXPECT_EQ(o.spec, c.spec);
        // The pairs are compared in order as well as in content. A false marks a box that is
        // hidden, and such a box gets a forced answer: a fixed option for the walls, an empty text
        // for box 2 of the gabions.
        EXPECT_EQ(o.lines, c.lines);
        EXPECT_EQ(o.forced, c.forced);
    }
    // Item 8: box 3 follows box 0's series only while box 0 has the focus.
    const std::vector<std::string> machine = {"9", "1", "1", "1", "1", "1", "1", "1", "1"};
    // Type 9 belongs to the second series, so box 3 is to become "2". With the focus on box 1 the
    // optional is empty and box 3 keeps what the user entered.
    EXPECT_EQ(ConditionChanged(8, 0, machine, options, 0, 0).quietBox3, "2");
    EXPECT_EQ(ConditionChanged(8, 1, machine, options, 0, 1).quietBox3, std::nullopt);
    // Item 3's boxes 1 and 2 carry two decimals with option 2 of condition 3.
    EXPECT_EQ(Item3Decimals(2), 2);
    EXPECT_EQ(Item3Decimals(1), 3);
    // An unanswered condition counts as three decimals, the same rule the engine follows when it
    // divides the codes by 1000.
    EXPECT_EQ(Item3Decimals(0), 3);
    // The limit is the largest 16-bit code, 32767, read with three decimals; a larger entry could
    // not be coded.
    EXPECT_STREQ(Item3Limit(3), "32.767");
}

}  // namespace
