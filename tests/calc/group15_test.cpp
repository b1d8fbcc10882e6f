// Group 15 (piles and sheet piles by hand or drop hammer): the engine's
// embedment classes, its daily outputs by item, its stops and beeps and its
// failing steps, on small tables set up in the state. The coefficient list
// holds each class's own number, so the coefficient shows the class found.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group15_engine.h"
#include "calc/groups/group15_slots.h"
#include "platform/vb/interaction.h"
#include "platform/vb/reset_registry.h"

#include "engine_fixture.h"

namespace group15_test {

using namespace calc;
using namespace calc::group15;

class Group15EngineTest : public calctest::BeepCountingFixture {
protected:
    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 15, item, std::move(codes), 16);
        beeps_.beeps = 0;
        return calctest::run(calc_, CalcGroup15);
    }
    WorkSlots& w() { return calc_.result.work; }

    // Tables of every item: A1 (2, 10, 5), A2 (2, 10, 10) with 2 in every
    // cell of plane 1 (driving rates, item 1's coefficients) and 1 in plane
    // 2 (set-up rates), A1's cells by their last index, and the coefficient
    // of class k in the list equal to k.
    void tables(std::vector<float> a1ByK) {
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(2, 10, 5);
        s.input.tabA2.resize(2, 10, 10);
        for (int j = 1; j <= 10; ++j) {
            for (int k = 1; k <= 10; ++k) {
                s.input.tabA2.at(1, j, k) = 2;
                s.input.tabA2.at(2, j, k) = 1;
            }
            for (int k = 1; k <= 5; ++k) {
                const std::size_t i = static_cast<std::size_t>(k - 1);
                const float v = i < a1ByK.size() ? a1ByK[i] : 0.0f;
                s.input.tabA1.at(1, j, k) = v;
                s.input.tabA1.at(2, j, k) = v;
            }
        }
        s.input.tabA3.assign(11, 0.0f);
        for (int k = 1; k <= 10; ++k) s.input.tabA3[static_cast<std::size_t>(k)] = static_cast<float>(k);
    }

};

TEST_F(Group15EngineTest, EmbedmentRatioAndClassByItem) {
    struct Case {
        int item;
        std::vector<int16_t> codes;
        float ratio, cls;
    } cases[] = {
        {2, {1, 1, 15, 1, 1}, 0.8f, 8},       // 1.5 / 2 = 0.75 to tenths 0.8
        {2, {1, 1, 0, 1, 1}, 0, 1},            // nothing embedded: class 1
        {2, {1, 1, 5, 1, 1}, 0.3f, 3},         // 0.25 half up
        {1, {1, 1, 13, 2}, 1.1f, 2},           // 1.3 / 1.2; item 1's coefficients are A2's
        {3, {1, 8, 1, 14, 1, 1}, 0.14f, 1},    // 1.4 / 10
        {3, {1, 8, 1, 15, 1, 1}, 0.15f, 2},
        {3, {1, 8, 1, 25, 1, 1}, 0.25f, 3},
        {6, {1, 101, 15, 1, 1}, 0.14f, 1},     // 0.1485 cut, not rounded
        {6, {1, 100, 96, 1, 1}, 0.95f, 10},    // cut from the Single just below 0.96
        {5, {1, 1, 1, 10, 1, 1}, 0.5f, 5},     // 1.0 / 2.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " case ratio " << c.ratio);
        vb::resetSharedState();
        calc_ = {};
        tables({40, 0.5f, 3});
        EXPECT_EQ(run(c.item, c.codes), 0);
        EXPECT_EQ(EmbedRatio(w()), c.ratio);
        EXPECT_EQ(EmbedCoefficient(w()), c.cls);
    }
    // Item 3 with nothing embedded finds no class: the driving term drops.
    vb::resetSharedState();
    calc_ = {};
    tables({40, 0.5f, 3});
    EXPECT_EQ(run(3, {1, 8, 2, 0, 1, 1}), 0);
    EXPECT_EQ(EmbedCoefficient(w()), 0.0f);
    // T = 0.5 + 1 + 0 x 2; 10 x 8 / 1.5 = 53.33
    EXPECT_EQ(DailyOutput(w()), 53.33f);
}

TEST_F(Group15EngineTest, RatesTimesAndOutputsByItem) {
    struct Case {
        int item;
        std::vector<int16_t> codes;
        std::vector<float> a1;
        float winch, output, hours;
    } cases[] = {
        // T = 2 x 8 + 0.5 + 1 = 17.5, H = 17: 17 x 7 / 50, 10 x 5 / 17.5
        {2, {1, 1, 15, 1, 1}, {40, 0.5f, 3, 4, 5}, 2.38f, 2.86f, 5},
        // Item 3, 10 m, class 2: T = 4 + 1.5, H = 5: 35 / 80, 80 / 5.5
        {3, {1, 8, 2, 15, 1, 1}, {0, 0.5f}, 0.44f, 14.55f, 8},
        // Item 5, 2 m, class 5: T = 10 + 1.5, H = 11: 11 / 11.5, 60 / 11.5
        {5, {1, 1, 2, 10, 1, 1}, {0, 0.5f}, 0.96f, 5.2f, 6},
        // Item 4: (20 + 24 + 23) / 0.9, 5.8 x 60 / 74.44
        {4, {1, 1, 1, 100, 1, 2, 2}, {20}, 74.44f, 4.67f, 0},
        {4, {1, 1, 1, 100, 2, 2, 2}, {20}, 74.44f, 5.64f, 0},  // a day of 7 h
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " output " << c.output);
        vb::resetSharedState();
        calc_ = {};
        tables(c.a1);
        EXPECT_EQ(run(c.item, c.codes), 0);
        EXPECT_EQ(WinchTime(w()), c.winch);
        EXPECT_EQ(DailyOutput(w()), c.output);
        if (c.item != 4) {
            EXPECT_EQ(DayHours(w()), c.hours);
        }
    }
    // Item 4's parts: one joint of 20 minutes, preparation 4 x 2 + 15,
    // striking 10 m x 2.4.
    EXPECT_DOUBLE_EQ(WeldTime(w()).number(), 20);
    EXPECT_DOUBLE_EQ(PrepareTime(w()).number(), 23);
    EXPECT_DOUBLE_EQ(StrikeTime(w()).number(), 24);
    EXPECT_EQ(Joints(w()), 1.0f);

    // Item 1: soil 2, 0.6 / 1.2 = 0.5, class 6 of coefficient 2: 2 x 0.5 x 2
    // and 2 x 3 x 2.
    vb::resetSharedState();
    calc_ = {};
    tables({0, 0.5f, 3});
    EXPECT_EQ(run(1, {1, 1, 6, 2}), 0);
    EXPECT_DOUBLE_EQ(ForemanRate(w()).number(), 2);
    EXPECT_DOUBLE_EQ(WorkerRate(w()).number(), 12);
    EXPECT_DOUBLE_EQ(Quantity(w()).number(), 50);
    EXPECT_EQ(DailyOutput(w()), 0.0f);
}

TEST_F(Group15EngineTest, SteelSheetLengthsHoursAndDailyQuantity) {
    struct Case {
        int16_t length;  // m x 10
        int16_t invalid;
        float hours;
    } cases[] = {{19, 1, 0}, {121, 1, 0}, {20, 0, 6}, {39, 0, 6}, {40, 0, 7},
                 {89, 0, 7}, {90, 0, 8}, {120, 0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        vb::resetSharedState();
        calc_ = {};
        tables({50});
        w().S(13) = 3;
        EXPECT_EQ(run(6, {1, c.length, 10, 1, 1}), c.invalid);
        EXPECT_EQ(DayHours(w()), c.invalid ? 3.0f : c.hours);
        EXPECT_EQ(beeps_.beeps, 0);
    }
    // 10 m of 50 a metre: erection 10 x 50 x 0.7 x 10 / 1000 = 3.5, driving
    // 2 x 1.39 = 2.78, set-up 2 x 1.11 = 2.22, ratio 0.1: class 1.
    vb::resetSharedState();
    calc_ = {};
    tables({50});
    EXPECT_EQ(run(6, {1, 100, 10, 1, 1}), 0);
    EXPECT_DOUBLE_EQ(ErectionRate(w()).number(), 3.5);
    EXPECT_DOUBLE_EQ(DrivingRate(w()).number(), 2.78);
    EXPECT_DOUBLE_EQ(SetupRate(w()).number(), 2.22);
    // T = 2.78 + 3.5 + 2.22 = 8.5: 10 x 8 / 8.5 = 9.4 sheets; 9.4 x 10 x 50 / 1000
    EXPECT_EQ(DailyOutput(w()), 9.4f);
    EXPECT_NEAR(Quantity(w()).number(), 4.7, 1e-5);

    // No value per metre: invalid, yet worked out; with no driving or set-up
    // answered the output stays 0 and it beeps.
    vb::resetSharedState();
    calc_ = {};
    tables({0});
    EXPECT_EQ(run(6, {1, 100, 10, 1, 1}), 1);
    EXPECT_DOUBLE_EQ(ErectionRate(w()).number(), 0);
    EXPECT_GT(DailyOutput(w()), 0.0f);
    EXPECT_EQ(run(6, {1, 100, 10, 0, 0}), 1);
    EXPECT_EQ(DailyOutput(w()), 0.0f);
    EXPECT_EQ(beeps_.beeps, 1);
}

TEST_F(Group15EngineTest, StopsRefusalsAndBeeps) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        int16_t invalid;
        bool untouched;
        int beeps;
    } cases[] = {
        {"condition 1 unanswered", 2, {1, 0, 15, 1, 1}, 1, true, 0},
        {"condition 0 unanswered", 4, {0, 1, 1, 100, 1, 2, 2}, 1, true, 0},
        {"no such item", 7, {1, 1, 1}, 0, true, 0},
        {"item 0", 0, {1, 1, 1}, 0, true, 0},
        {"item 1 without a soil", 1, {1, 1, 6, 0}, 1, false, 1},
        {"item 3 without an erection rate", 3, {1, 8, 0, 15, 1, 1}, 1, false, 0},
        {"item 5 with a 0 erection rate", 5, {1, 1, 3, 10, 1, 1}, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::resetSharedState();
        calc_ = {};
        tables({40, 0.5f, 0});
        w().S(25) = 9;
        w().S(26) = 9;
        w().V(5) = 9.0;
        const WorkSlots before = w();
        EXPECT_EQ(run(c.item, c.codes), c.invalid);
        EXPECT_EQ(w() == before, c.untouched);
        EXPECT_EQ(beeps_.beeps, c.beeps);
    }
}

TEST_F(Group15EngineTest, ACodeBeyondItsTableClearsTheResult) {
    struct Case {
        int item;
        std::vector<int16_t> codes;
    } cases[] = {
        {2, {3, 1, 15, 1, 1}},        // pile kind beyond A1
        {4, {1, 1, 9, 100, 1, 2, 2}},  // welding index beyond A1
        {6, {1, 100, 10, 11, 1}},     // driving column beyond A2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        vb::resetSharedState();
        calc_ = {};
        tables({40, 0.5f, 3, 4, 5});
        calc_.result.value = 7;
        EXPECT_EQ(run(c.item, c.codes), 1);
        EXPECT_EQ(calc_.result.value, 0);
    }
}

}  // namespace
