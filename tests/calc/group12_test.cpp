// Group 12 (earthworks and hauling): the engine's validation, distance
// classes and roundings, its failing steps and its items without a formula,
// on small tables set up in the state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/groups/group12_engine.h"
#include "calc/groups/group12_slots.h"
#include "platform/vb/reset_registry.h"

#include "engine_fixture.h"

namespace group12_test {

using namespace calc;
using namespace calc::group12;

class Group12EngineTest : public ::testing::Test {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    void SetUp() override { vb::resetSharedState(); }
    void TearDown() override { vb::resetSharedState(); }

    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 12, item, std::move(codes), 51);
        return calctest::run(calc_, CalcGroup12);
    }
    WorkSlots& w() { return calc_.result.work; }
    double result() { return calc_.result.value; }

    // Haulage-day tables: plane 1, limits in row 1, the days of every class
    // in row 3, surcharge rates 0 and 0.1 for options 1 and 2.
    void haulTables(int classes, std::vector<float> limits, float days) {
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(1, 3, classes);
        for (int k = 1; k <= classes; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            s.input.tabA1.at(1, 1, k) = i < limits.size() ? limits[i] : 100.0f + static_cast<float>(k);
            s.input.tabA1.at(1, 3, k) = days;
        }
        s.input.tabA2.resize(1, 1, 2);
        s.input.tabA2.at(1, 1, 2) = 0.1f;
    }
    // Layout-1 tables of one plane each, sized to hold the indices used.
    void bare(int planes, int rows, int cols) {
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(planes, rows, cols);
        s.input.tabA2.resize(1, rows, cols);
    }
};

TEST_F(Group12EngineTest, HaulageDaysRoundByItem) {
    struct Case {
        int item;
        float days;
        int16_t surcharge;  // 1: none, 2: 10 %
        double result;
    } cases[] = {
        {5, 0.5f, 1, 0.5},    // below 1: two decimals
        {5, 2.34f, 1, 2.3},   // from 1: one decimal
        {6, 2.34f, 1, 2.34},  // item 6: always two
        {5, 2, 2, 2.2},       // 2 x 1.1
        {6, 2, 2, 2.2},
        {8, 2.34f, 1, 2.3},   // items 8 and 10 as item 5
        {10, 2.34f, 1, 2.3},
        {8, 0.456f, 2, 0.5},  // 0.5016 to two decimals
        {10, 0.456f, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " days " << c.days);
        vb::resetSharedState();
        calc_ = {};
        haulTables(c.item == 5 ? 18 : 14, {1.0f}, c.days);
        EXPECT_EQ(run(c.item, {1, 5, c.surcharge, 1}), 0);
        EXPECT_NEAR(result(), c.result, 1e-12);
        EXPECT_EQ(DistanceClass(w()), 1.0f);
        EXPECT_DOUBLE_EQ(SurchargeRate(w()).number(), c.surcharge == 2 ? static_cast<double>(0.1f) : 0);
        // Item 6 leaves the class days to the sheet.
        EXPECT_EQ(ClassDays(w()).empty(), c.item == 6);
    }
}

TEST_F(Group12EngineTest, DistanceClassesCompareWithTheLimitsAsSingles) {
    // 0.3 is held just above 0.3, 0.7 just below 0.7: 0.3 km stays in
    // class 1, 0.7 km goes on to class 3.
    struct Case {
        int16_t distance;  // km x 10
        float cls;
        int16_t invalid;
        double km;  // the distance the engine compares: code / 10
    } cases[] = {{1, 1, 0, 0.1}, {3, 1, 0, 0.3}, {4, 2, 0, 0.4}, {7, 3, 0, 0.7}, {8, 3, 0, 0.8}, {9, 3, 0, 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        vb::resetSharedState();
        calc_ = {};
        haulTables(18, {0.3f, 0.7f, 1.0f}, 1.5f);
        EXPECT_EQ(run(5, {1, c.distance, 1, 1}), c.invalid);
        EXPECT_EQ(DistanceClass(w()), c.cls);
        EXPECT_DOUBLE_EQ(Distance(w()).number(), c.km);
    }
    // Beyond the last limit: no class, days 0, invalid.
    vb::resetSharedState();
    calc_ = {};
    haulTables(14, {0.3f, 0.7f, 1.0f}, 1.5f);
    for (int k = 4; k <= 14; ++k) calc_.input.tabA1.at(1, 1, k) = 1.0f + 0.1f * static_cast<float>(k);
    calc_.result.value = 9;
    EXPECT_EQ(run(10, {1, 30, 1, 1}), 1);
    EXPECT_EQ(DistanceClass(w()), 0.0f);
    EXPECT_EQ(result(), 0);
}

TEST_F(Group12EngineTest, TractorShovelCycleByDistance) {
    // Q = 3600 x q x E / Cm to hundredths (+ 0.501), E = 0.5.
    struct Case {
        int16_t soil, distance;
        float cycle;
        double q;
        int16_t invalid;
        double result;
    } cases[] = {
        {1, 7, 30, 1.46, 0, 87.6},     // below 8 m: table 2 (1, 1); 2 x 0.73; 2628 / 30 = 87.6
        {6, 8, 29.6f, 1.28, 0, 77.84},  // 1.2 x 8 + 20; 2 x 0.64; 2304 / 29.6 = 77.837 → 77.84
        {1, 50, 80, 1.46, 0, 32.85},    // the linear rule up to 50 m; 2628 / 80 = 32.85
        {1, 51, 0, 1.46, 1, 0},         // above: Cm 0 fails the step
        {9, 20, 44, 0, 1, 0},           // no fill factor: q 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soil << " at " << c.distance << " m");
        vb::resetSharedState();
        calc_ = {};
        HeadedTables& t = calc_.input.tabB;
        t.Rows = {0, 1, 2, 9};
        t.Cols = {0, 1, 2, 1};
        t.Planes = 1;
        for (int k = 1; k <= 3; ++k) t.sizeTable(k);
        t.v1(1, 1) = 2;
        t.v2(1, 1) = 30;
        t.v2(2, 1) = 1.2f;
        t.v2(2, 2) = 20;
        for (int r = 1; r <= 9; ++r) t.v3(1, r, 1) = 0.5f;
        calc_.result.value = 7;
        EXPECT_EQ(run(3, {1, c.soil, 1, c.distance}), c.invalid);
        EXPECT_FLOAT_EQ(CycleTime(w()), c.cycle);
        EXPECT_FLOAT_EQ(Capacity(w()), static_cast<float>(c.q));
        EXPECT_EQ(Distance(w()).number(), c.distance);
        EXPECT_DOUBLE_EQ(result(), c.result);
    }
}

TEST_F(Group12EngineTest, ValidationLetsTheItemsOwnConditionsStayUnanswered) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        int16_t invalid;
        bool touched;  // whether the engine ran at all
    } cases[] = {
        {"12: last open with condition 3 at 3", 12, {1, 1, 1, 3, 1, 1, 0}, 0, true},
        {"12: last open with condition 3 at 4", 12, {1, 1, 1, 4, 1, 1, 0}, 0, true},
        {"12: last open with condition 3 at 1", 12, {1, 1, 1, 1, 1, 1, 0}, 1, false},
        {"12: another one open", 12, {1, 1, 0, 3, 1, 1, 1}, 1, false},
        {"13: condition 4 open with condition 0 at 5", 13, {5, 1, 1, 1, 0, 1}, 1, true},
        {"13: condition 4 open with condition 0 at 4", 13, {4, 1, 1, 1, 0, 1}, 1, false},
        {"15: last open with condition 2 below 7", 15, {1, 1000, 6, 0}, 0, true},
        {"15: last open with condition 2 at 7", 15, {1, 1000, 7, 0}, 1, false},
        {"other items need every condition", 17, {1, 0}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::resetSharedState();
        calc_ = {};
        bare(14, 3, 8);
        calc::Calculation& s = calc_;
        for (int p = 1; p <= 14; ++p)
            for (int r = 1; r <= 3; ++r)
                for (int k = 1; k <= 8; ++k) s.input.tabA1.at(p, r, k) = 0.5f;
        for (int r = 1; r <= 3; ++r)
            for (int k = 1; k <= 8; ++k) s.input.tabA2.at(1, r, k) = 2;
        s.input.tabA3 = {0, 1, 1, 1, 1, 1};
        s.input.texts.options = {{}, {"20m"}};
        s.result.value = 7;
        CycleTime(w()) = 99;
        EXPECT_EQ(run(c.item, c.codes), c.invalid);
        EXPECT_EQ(CycleTime(w()) != 99, c.touched);
        if (!c.touched) {
            EXPECT_EQ(result(), 7);
        }
    }
}

TEST_F(Group12EngineTest, BulldozerDistanceFromItsOptionTextAndCycleByCondition3) {
    // Q = 60 x q x E / Cm to tenths (+ 0.5001), q = 3 and E = 0.5: 90 / Cm.
    struct Case {
        const char* text;
        int16_t c3, c6;
        double distance;
        float cycle;
        double result;
    } cases[] = {
        {"20m", 1, 1, 20, 1.16f, 77.6},     // 0.025 L + 0.66; 90 / 1.16 = 77.59
        {"20m", 2, 2, 20, 1.17f, 76.9},     // 0.036 L + 0.45; 90 / 1.17 = 76.92
        {"5m 以内", 3, 0, 5, 0.915f, 98.4},   // 0.027 L + 0.78, condition 6 not read; 98.36
        {"100m", 4, 0, 10, 1.05f, 85.7},    // two characters only: L 10; 85.71
        {"ｍ20", 3, 0, 0, 0.78f, 115.4},     // no leading digit; 115.38
        {"20m", 1, 3, 20, 0, 0},            // no formula: invalid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vb::resetSharedState();
        calc_ = {};
        bare(8, 1, 1);
        calc_.input.tabA1.at(2 * (c.c3 - 1) + 1, 1, 1) = 0.5f;
        calc_.input.tabA2.at(1, 1, 1) = 3;
        calc_.input.texts.options = {{"q"}, {c.text}};
        const int16_t invalid = run(12, {1, 1, 1, c.c3, 1, 1, c.c6});
        EXPECT_DOUBLE_EQ(Distance(w()).number(), c.distance);
        EXPECT_FLOAT_EQ(CycleTime(w()), c.cycle);
        EXPECT_EQ(invalid, c.cycle > 0 ? 0 : 1);
        if (c.cycle > 0) {
            EXPECT_DOUBLE_EQ(result(), c.result);
        }
    }
}

TEST_F(Group12EngineTest, TowedScraperDistanceToFiveMetres) {
    // Cm = 2.75 + 0.03 x L at the distance rounded to 5 m (condition 4 at
    // 1); q = 17 m3 x 0.88 = 14.96.
    struct Case {
        int16_t distance, rounded;
        double digit;
        float cm;
    } cases[] = {{120, 120, 0, 6.35f},   // 2.75 + 3.6
                 {122, 120, 0.2, 6.35f},
                 {123, 125, 0.3, 6.5f},  // 2.75 + 3.75
                 {127, 125, 0.7, 6.5f},
                 {128, 130, 0.8, 6.65f},  // 2.75 + 3.9
                 {129, 130, 0.9, 6.65f},
                 {50, 50, 0, 4.25f}};     // 2.75 + 1.5
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        vb::resetSharedState();
        calc_ = {};
        bare(2, 1, 1);
        calc_.input.tabA1.at(1, 1, 1) = 0.7f;
        EXPECT_EQ(run(11, {2, c.distance, 1, 1, 1}), 0);
        EXPECT_EQ(RoundedDistance(w()).number(), c.rounded);
        EXPECT_DOUBLE_EQ(LastDigit(w()).number(), c.digit);
        EXPECT_FLOAT_EQ(CycleTime(w()), c.cm);
        EXPECT_FLOAT_EQ(Capacity(w()), 14.96f);
        EXPECT_EQ(ScraperCapacity(w()), 17.0f);
    }
    // 50 m with condition 4 at 1: Cm = 2.75 + 0.03 x 50.
    EXPECT_EQ(CycleTime(w()), 4.25f);
    EXPECT_DOUBLE_EQ(ScraperFixedTime(w()).number(), 2.75);
    // Another capacity option: q 0, invalid.
    EXPECT_EQ(run(11, {3, 50, 1, 1, 1}), 1);
    EXPECT_EQ(Capacity(w()), 0.0f);
    EXPECT_EQ(result(), 0);
    // Condition 4 at 2 reads plane 2 and the fixed time 3.3.
    calc_.input.tabA1.at(2, 1, 1) = 0.6f;
    EXPECT_EQ(run(11, {1, 50, 1, 1, 2}), 0);
    EXPECT_FLOAT_EQ(CycleTime(w()), 4.8f);
    EXPECT_EQ(Efficiency(w()).number(), 0.6f);
}

TEST_F(Group12EngineTest, CarrierCyclesAndRoundingUpwards) {
    calc::Calculation& s = calc_;
    // Item 15: t2 = 2 x 100 / 50; t4 from table 2 only past option 6 with
    // condition 3 at 2.
    // Cm = t1 + t2 + t3 + t4 = 2 + 4 + 2 + t4.
    struct T4 {
        int16_t c2, c3;
        double t4;
        float cm;
    } t4s[] = {{7, 2, 3.5, 11.5f}, {7, 1, 1, 9}, {6, 2, 1, 9}};
    for (const T4& c : t4s) {
        SCOPED_TRACE(testing::Message() << c.c2 << "/" << c.c3);
        bare(2, 1, 7);
        s.input.tabA1.at(1, 1, c.c2) = 1;
        s.input.tabA1.at(2, 1, c.c2) = 2;
        s.input.tabA2.at(1, 1, 1) = 3.5f;
        EXPECT_EQ(run(15, {1, 1000, c.c2, c.c3}), 0);
        EXPECT_DOUBLE_EQ(TravelTime(w()).number(), 4);
        EXPECT_DOUBLE_EQ(FourthTime(w()).number(), c.t4);
        EXPECT_FLOAT_EQ(CycleTime(w()), c.cm);
    }
    // Item 15 without a distance: result 0, the times as they were.
    s.result.value = 5;
    EXPECT_EQ(run(15, {1, -10, 6, 0}), 1);
    EXPECT_EQ(result(), 0);
    EXPECT_DOUBLE_EQ(TravelTime(w()).number(), 4);

    // Items 16 and 17: 3600 q E / Cm raised to the next tenth.
    struct Up {
        int item;
        float q;
        double result;
    } ups[] = {{16, 12.31f, 12.4}, {16, 12.3f, 12.3}, {17, 12.3001f, 12.4}, {17, 12.31f, 12.4}};
    for (const Up& c : ups) {
        SCOPED_TRACE(testing::Message() << c.item << " q " << c.q);
        bare(1, 1, 1);
        s.input.tabA1.at(1, 1, 1) = 1;
        s.input.tabA2.at(1, 1, 1) = 3600;
        s.input.tabA3 = {0, c.q};
        EXPECT_EQ(run(c.item, {1, 1, 1, 1}), 0);
        EXPECT_DOUBLE_EQ(result(), c.result);
    }

    // Item 18: Cm = 23.26 L + a, a the entry after the class.
    bare(1, 1, 1);
    s.input.tabA1.at(1, 1, 1) = 2;
    s.input.tabA2.resize(1, 1, 2);
    s.input.tabA2.at(1, 1, 2) = 10;
    EXPECT_EQ(run(18, {1, 150, 1}), 0);
    EXPECT_FLOAT_EQ(CycleTime(w()), 44.89f);
    EXPECT_EQ(FixedTime(w()), 10.0f);
    // 60 x 2 x 0.95 / 44.89 = 2.5395 → 2.54.
    EXPECT_DOUBLE_EQ(result(), 2.54);
}

TEST_F(Group12EngineTest, ExcavationPlanes) {
    struct Case {
        int16_t c0, c3, c4;
        double e;
        int16_t invalid;
    } cases[] = {
        {1, 1, 1, 1, 0}, {1, 1, 2, 3, 0},   {4, 4, 2, 8, 0}, {2, 5, 1, 9, 0},
        {2, 6, 2, 9.95, 0},                 // plane 10 less 0.05
        {2, 7, 1, 13, 0}, {5, 2, 1, 11, 0}, {5, 7, 2, 12, 0},
        {5, 1, 0, 0, 1},                    // condition 4 open: no plane, E 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c0 << " " << c.c3 << " " << c.c4);
        vb::resetSharedState();
        calc_ = {};
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(14, 1, 1);
        for (int p = 1; p <= 14; ++p) s.input.tabA1.at(p, 1, 1) = static_cast<float>(p);
        s.input.tabA2.resize(1, 2, 1);
        s.input.tabA2.at(1, 1, 1) = 20;
        s.input.tabA2.at(1, 2, 1) = 30;
        s.input.tabA3 = {0, 1, 1, 1, 1, 1};
        EXPECT_EQ(run(13, {c.c0, 1, 1, c.c3, c.c4, 1}), c.invalid);
        EXPECT_NEAR(Efficiency(w()).number(), c.e, 1e-12);
        EXPECT_EQ(CycleTime(w()), c.c0 == 5 ? 30.0f : 20.0f);
        EXPECT_EQ(Multiplier(w()).number(), 0);
    }
}

TEST_F(Group12EngineTest, HeadedItemsAndTheirFailingSteps) {
    calc::Calculation& s = calc_;
    HeadedTables& t = s.input.tabB;
    t.Rows = {0, 5, 2, 2};
    t.Cols = {0, 2, 2, 2};
    t.Planes = 1;
    for (int k = 1; k <= 3; ++k) t.sizeTable(k);
    t.v1(2, 1) = 0.8f;
    t.v1(1, 1) = 500;
    t.v2(1, 1) = 0.03f;
    t.v2(1, 2) = 1.5f;
    t.v2(2, 1) = 3;
    t.v3(1, 1, 2) = 0.75f;
    t.v3(1, 2, 2) = 9;
    // Item 7, option 7 reads row 2: 60 x 0.8 x 1 x 0.75 / (0.03 x 120 + 1.5).
    EXPECT_EQ(run(7, {7, 120, 1, 2}), 0);
    EXPECT_FLOAT_EQ(Capacity(w()), 0.8f);
    EXPECT_FLOAT_EQ(CycleTime(w()), 5.1f);
    EXPECT_DOUBLE_EQ(result(), 7.06);
    // Item 14: Cm = B x L + a = 3 x 5.5 + 9.
    EXPECT_EQ(run(14, {2, 55, 1, 2, 2}), 0);
    EXPECT_FLOAT_EQ(CycleTime(w()), 25.5f);
    // 60 x 0.8 x 0.9 / 25.5 = 1.6941 → 1.69.
    EXPECT_DOUBLE_EQ(result(), 1.69);
    // A row table 2 lacks: that step fails, the others run, the result is 0.
    s.result.value = 3;
    EXPECT_EQ(run(14, {2, 55, 1, 2, 4}), 1);
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(TimePerKm(w()).number(), 3);  // kept from the run before
    EXPECT_DOUBLE_EQ(Efficiency(w()).number(), 0.9);
    // Item 14 with a fixed time of 0: Cm 0, invalid without a failure.
    EXPECT_EQ(run(14, {1, 55, 1, 1, 2}), 1);
    EXPECT_EQ(CycleTime(w()), 0.0f);
    // Item 2 with a negative cross-section: V0 0, result 0.
    EXPECT_EQ(run(2, {-20, 2}), 1);
    EXPECT_EQ(BaseOutput(w()), 0.0f);
    EXPECT_EQ(result(), 0);
}

TEST_F(Group12EngineTest, ItemsWithoutAFormulaAreInvalid) {
    for (int item : {1, 4, 19}) {
        SCOPED_TRACE(item);
        calc_.result.value = 5;
        Capacity(w()) = 2;
        const WorkSlots before = w();
        EXPECT_EQ(run(item, {1, 1}), 1);
        EXPECT_EQ(result(), 0);  // never the result of an earlier calculation
        EXPECT_EQ(w(), before);
    }
}

}  // namespace
