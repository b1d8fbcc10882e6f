// Group 3 (blocks, drains, culverts, transport): the engine's classes,
// roundings, failing steps and zero results on small tables.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/groups/group03_engine.h"
#include "calc/groups/group03_slots.h"
#include "calc/state.h"
#include "platform/vb/reset_registry.h"

namespace {

using namespace calc;
using namespace calc::group3;

class Group3EngineTest : public ::testing::Test {
protected:
    void SetUp() override { vb::resetSharedState(); }
    void TearDown() override { vb::resetSharedState(); }

    static void answers(int item, std::vector<int16_t> codes) {
        State& s = state();
        s.CalcSel = {1, static_cast<int16_t>(item)};
        s.CalcCondCount = static_cast<int16_t>(codes.size()) - 1;
        codes.resize(16, 0);
        s.CalcCond = codes;
    }
    static int16_t run() {
        int16_t invalid = -1;
        CalcGroup3(invalid);
        return invalid;
    }
    static WorkSlots& w() { return state().CalcWork; }
    // Item 1's tables: T1 of weight class k (condition 2 = 1) is k, T2 of
    // distance class k is 100 + k, so the slots name the class found.
    static void classTables() {
        State& s = state();
        s.CalcTabA1.resize(1, 5, 1);
        for (int k = 1; k <= 5; ++k) s.CalcTabA1.at(1, k, 1) = static_cast<float>(k);
        s.CalcTabA2.resize(1, 1, 22);
        for (int k = 1; k <= 22; ++k) s.CalcTabA2.at(1, 1, k) = static_cast<float>(100 + k);
    }
};

TEST_F(Group3EngineTest, BlockTransportFindsTheWeightAndDistanceClasses) {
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
        vb::resetSharedState();
        State& s = state();
        s.CalcTabA1.resize(1, 5, 1);
        s.CalcTabA1.at(1, 2, 1) = 2;
        s.CalcTabA1.at(1, 4, 1) = 2;
        s.CalcTabA2.resize(1, 1, 22);
        s.CalcTabA2.at(1, 1, 2) = 24;
        s.CalcResult = 7;
        answers(1, {c.weight, c.vehicle, c.t1column, 10});
        EXPECT_EQ(run(), c.invalid);
        EXPECT_EQ(BlocksPerLoad(w()), c.n);
        EXPECT_EQ(CycleTime(w()), c.cycle);
        EXPECT_FLOAT_EQ(HaulOutput(w()), c.qt);
        EXPECT_EQ(s.CalcResult, c.invalid ? 0 : 7);
    }
}

TEST_F(Group3EngineTest, BlockTransportWithoutWeightOrVehicleTouchesNothing) {
    for (const auto& codes : {std::vector<int16_t>{0, 1, 1, 10}, std::vector<int16_t>{35, 0, 1, 10}}) {
        vb::resetSharedState();
        BlockWeight(w()) = 9.0;
        HaulOutput(w()) = 4;
        state().CalcResult = 5;
        const WorkSlots before = w();
        answers(1, codes);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(w(), before);
        EXPECT_EQ(state().CalcResult, 5);
    }
}

TEST_F(Group3EngineTest, FabricationDecimalsAndWeightClass) {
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
        answers(8, {9, c.distance, c.multiplier, 1, 1, 1, 1, 1, c.byTruck});
        EXPECT_EQ(run(), c.invalid);
        EXPECT_NEAR(TransportDays(w()).number(), c.days, 1e-12);
        EXPECT_EQ(state().CalcResult, c.result);
        EXPECT_EQ(TruckTrips(w()).number(), 2);
        EXPECT_EQ(SecondSeries(w()).number(), 1);
    }
}

TEST_F(Group3EngineTest, MachineTransportDistanceOverflowFailsOnlyItsStep) {
    answers(8, {1, 2, 3, 1, 1, 1, 1, 1, 2});
    run();
    answers(8, {1, 3277, 3, 1, 1, 1, 1, 1, 2});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(MachineDistance(w()), 20.0f);  // kept from the run before
    EXPECT_EQ(state().CalcResult, 0);
    EXPECT_EQ(TruckTrips(w()).number(), 2);  // the other steps ran
}

TEST_F(Group3EngineTest, GabionPartsRoundOnlyFromTen) {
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
        State& s = state();
        s.CalcTabA1.resize(1, 2, 4);
        s.CalcTabA1.at(1, 2, 1) = 0.2f;
        s.CalcTabA1.at(1, 2, 2) = 0.1f;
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
        State& s = state();
        s.CalcTabA1.resize(2, 6, 1);
        s.CalcTabA1.at(2, 1, 1) = 5;
        s.CalcTabA2.resize(1, 1, 22);
        s.CalcTabA2.at(1, 1, 2) = 24;
        s.CalcResult = 1;
        w().V(4) = 9.0;
        answers(c.item, c.codes);
        EXPECT_EQ(run(), c.invalid);
        EXPECT_EQ(w().V(4).number(), c.v4);
        if (c.invalid) {
            EXPECT_EQ(s.CalcResult, 0);
        }
    }
}

TEST_F(Group3EngineTest, WallsAndCulvertsLeaveTheSlotsAlone) {
    for (int item : {4, 5, 6}) {
        w().V(4) = 9.0;
        const WorkSlots before = w();
        answers(item, {1});
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(state().CalcResult, 1);
        EXPECT_EQ(w(), before);
    }
}

}  // namespace
