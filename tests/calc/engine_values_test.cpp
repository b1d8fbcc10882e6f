// Every group's engine as a function of values: an input made here (the
// answers and small tables written by hand, no data area, nothing
// registered) and the result it gives. The figures are worked in each
// case's comment.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "calc/calculation.h"
#include "calc/groups/group01_engine.h"
#include "calc/groups/group01_slots.h"
#include "calc/groups/group02_engine.h"
#include "calc/groups/group02_slots.h"
#include "calc/groups/group03_engine.h"
#include "calc/groups/group03_slots.h"
#include "calc/groups/group04_engine.h"
#include "calc/groups/group04_slots.h"
#include "calc/groups/group05_engine.h"
#include "calc/groups/group05_slots.h"
#include "calc/groups/group06_engine.h"
#include "calc/groups/group06_slots.h"
#include "calc/groups/group07_engine.h"
#include "calc/groups/group08_engine.h"
#include "calc/groups/group08_slots.h"
#include "calc/groups/group09_engine.h"
#include "calc/groups/group09_slots.h"
#include "calc/groups/group10_engine.h"
#include "calc/groups/group10_slots.h"
#include "calc/groups/group12_engine.h"
#include "calc/groups/group12_slots.h"
#include "calc/groups/group13_engine.h"
#include "calc/groups/group14_engine.h"
#include "calc/groups/group14_slots.h"
#include "calc/groups/group15_engine.h"
#include "calc/groups/group15_slots.h"
#include "calc/groups/group16_engine.h"
#include "calc/groups/group16_slots.h"

namespace engine_values_test {

using namespace calc;

// An input of `item` of `group` with answers 0..n (the rest, to 16 or
// `size`, unanswered).
CalcInput input(int16_t group, int16_t item, std::vector<int16_t> answers, std::size_t size = 16) {
    CalcInput in;
    in.group = group;
    in.item = item;
    in.lastCondition = static_cast<int16_t>(answers.size()) - 1;
    answers.resize(size, 0);
    in.answers = std::move(answers);
    return in;
}

class EngineValues : public ::testing::Test {};

TEST_F(EngineValues, Group1Dragline) {
    // Item 3: q = 0.8, Cm = 30 (column 2 = condition 1), E = 0.75 at plane
    // 1 (condition 3), row 1 (condition 2), column 3 (condition 4).
    // Q = 3600 x 0.8 x 1 x 0.75 / 30 = 72.
    CalcInput in = input(1, 3, {1, 2, 1, 1, 3, 1});
    HeadedTables& t = in.tabB;
    t.Rows = {0, 1, 1, 3};
    t.Cols = {0, 1, 4, 3};
    t.Planes = 2;
    for (int k = 1; k <= 3; ++k) t.sizeTable(k);
    t.v1(1, 1) = 0.8f;
    t.v2(1, 2) = 30;
    t.v3(1, 1, 3) = 0.75f;
    const CalcResult r = CalcGroup1(in);
    EXPECT_EQ(r.invalid, 0);
    EXPECT_DOUBLE_EQ(r.value, 72);
    WorkSlots w = r.work;
    EXPECT_EQ(group1::Capacity(w), 0.8f);
    EXPECT_EQ(group1::CycleTime(w), 30.0f);
    // The sheet's production factor: 100 / 72 = 1.389, to tenths 1.4.
    EXPECT_DOUBLE_EQ(group1::ProductionFactor(w).number(), 1.4);
    // Condition 5 = 2 lowers E by 0.05: 3600 x 0.8 x 0.7 / 30 = 67.2; its
    // factor 100 / 67.2 = 1.488, to tenths 1.5.
    in.answers[5] = 2;
    const CalcResult lowered = CalcGroup1(in);
    EXPECT_DOUBLE_EQ(lowered.value, 67.2);
    WorkSlots l = lowered.work;
    EXPECT_DOUBLE_EQ(group1::ProductionFactor(l).number(), 1.5);
    // Cm 10: 3600 x 0.8 x 0.7 / 10 = 201.6; a factor below 1 keeps
    // hundredths: 100 / 201.6 = 0.496, 0.5.
    t.v2(1, 2) = 10;
    const CalcResult fast = CalcGroup1(in);
    EXPECT_DOUBLE_EQ(fast.value, 201.6);
    WorkSlots f = fast.work;
    EXPECT_DOUBLE_EQ(group1::ProductionFactor(f).number(), 0.5);
    t.v2(1, 2) = 30;
    // A missing answer: invalid, result 0, whatever the input held before.
    in.answers[2] = 0;
    const CalcResult missing = CalcGroup1(in);
    EXPECT_EQ(missing.invalid, 1);
    EXPECT_EQ(missing.value, 0);
    WorkSlots m = missing.work;
    EXPECT_TRUE(group1::ProductionFactor(m).empty());
}

TEST_F(EngineValues, Group2SettlesTheLengthClassInTheResultsAnswers) {
    // Item 3: a length of 25.1 m (code 251) is class 2 (over 25 up to 50);
    // the result is T1(condition 2, condition 1, class) = 2.42 here.
    CalcInput in = input(2, 3, {251, 4, 2});
    in.tabA1.resize(2, 4, 3);
    for (int c = 1; c <= 3; ++c) in.tabA1.at(2, 4, c) = 2.4f + static_cast<float>(c) / 100;
    const CalcResult r = CalcGroup2(in);
    EXPECT_EQ(r.invalid, 0);
    EXPECT_DOUBLE_EQ(r.value, static_cast<double>(2.42f));
    EXPECT_EQ(r.answers[0], 2);   // the result stands on class 2
    EXPECT_EQ(in.answers[0], 251);  // the input is as it was given
    // The sheet's coefficient 10 / 2.42 = 4.132, to hundredths 4.13.
    WorkSlots w = r.work;
    EXPECT_DOUBLE_EQ(group2::TenOverOutput(w).number(), 4.13);
}

TEST_F(EngineValues, Group3BlockTransport) {
    // Item 1: blocks of 3.5 t (code 35) on the 11 t vehicle (option 1):
    // Int(11 / 3.5) = 3 blocks a load; T1 = 2 min a block, T2 = 24 min a
    // trip: cycle 3 x 2 + 24 = 30 min, output 60 x 3 / 30 = 6 blocks an hour.
    CalcInput in = input(3, 1, {35, 1, 1, 10});
    in.tabA1.resize(1, 5, 1);
    for (int k = 1; k <= 5; ++k) in.tabA1.at(1, k, 1) = 2;
    in.tabA2.resize(1, 1, 22);
    for (int k = 1; k <= 22; ++k) in.tabA2.at(1, 1, k) = 24;
    const CalcResult r = CalcGroup3(in);
    EXPECT_EQ(r.invalid, 0);
    EXPECT_DOUBLE_EQ(r.value, 6.0);
    // The sheet's factor 10 / 6 = 1.667, to hundredths 1.67.
    WorkSlots w = r.work;
    EXPECT_DOUBLE_EQ(group3::HaulFactor(w).number(), 1.67);
}

TEST_F(EngineValues, Group4SheetPileRental) {
    // Item 7: 12.9 kg/m over 0.25 m piles of 3.5 m, 12 m a set-up, L 30 m:
    // 12.9 / 0.25 / 1000 x 12 x 3.5 x 2 = 4.3344 t, kept to 4.33; 30 / 12
    // = 2.5 set-ups give 3 uses.
    const CalcResult r = CalcGroup4(input(4, 7, {1, 300, 35, 150, 25, 129, 120}));
    EXPECT_EQ(r.invalid, 0);
    EXPECT_DOUBLE_EQ(r.value, 4.33);
    WorkSlots w = r.work;
    EXPECT_EQ(group4::Uses(w).number(), 3);
}

TEST_F(EngineValues, Group5PavingDensity) {
    // Item 1 with option 1: the tabled 2.35 widened to a Double exactly (as
    // a Single it is 2.3499999046325684); K is fixed at 0.1.
    CalcInput in = input(5, 1, {1, 50, 0, 1});
    in.tabA1.resize(12, 3, 12);
    in.tabA2.resize(12, 3, 12);
    in.tabA1.at(1, 1, 1) = 2.35f;
    in.tabA2.at(1, 1, 1) = 2.35f;
    in.tabA2.at(2, 1, 1) = 0.05f;
    const CalcResult r = CalcGroup5(in);
    EXPECT_EQ(r.value, 2.3499999046325684);
    WorkSlots w = r.work;
    EXPECT_EQ(group5::ExtraRate(w).number(), 0.1);
    // The usage the sheet prints: 100 m2 x 50 mm / 1000 x 2.35 t/m3 x
    // (1 + 0.1) = 12.925 t, half up to hundredths 12.93.
    EXPECT_DOUBLE_EQ(group5::Usage(w).number(), 12.93);
    // Item 4 at 50 mm: the thickness as 5 cm; 5 x 2.35 x 1.05 = 12.3375,
    // 12.34.
    CalcInput paving = input(5, 4, {1, 50, 1, 1, 1, 1, 0});
    paving.tabA1.resize(2, 1, 1);
    paving.tabA1.at(1, 1, 1) = 500;
    paving.tabA2.resize(12, 1, 2);
    paving.tabA2.at(1, 1, 1) = 0.05f;
    paving.tabA2.at(2, 1, 1) = 2.35f;
    WorkSlots p = CalcGroup5(paving).work;
    EXPECT_DOUBLE_EQ(group5::LayerThickness(p).number(), 5);
    EXPECT_DOUBLE_EQ(group5::Usage(p).number(), 12.34);
}

TEST_F(EngineValues, Group6GroutingDailyOutput) {
    // Item 3 on 50 m and 40 m (codes 5000, 4000), 10 holes, 2.5 m: T1 = 13,
    // T2 = 12.5, T3 = 5, T = 30.5 min; the daily output N = 57.44.
    const CalcResult r = CalcGroup6(input(6, 3, {5000, 4000, 10, 25}));
    EXPECT_EQ(r.invalid, 0);
    EXPECT_DOUBLE_EQ(r.value, 57.44);
    WorkSlots w = r.work;
    EXPECT_DOUBLE_EQ(group6::T(w).number(), 30.5);
    // The sheet's factor 1 / N = 1 / 57.44 = 0.0174, to hundredths 0.02.
    EXPECT_DOUBLE_EQ(group6::PerUnitFactor(w).number(), 0.02);
}

TEST_F(EngineValues, Group7SurchargeTakesThePlaceOfTheFirstFactor) {
    // Item 35: M 1.1 (condition 1 = 1), K1 1.2 (condition 2), K2 0.9
    // (condition 3); a surcharge above 1 sets K1 to 1: 1.1 x 1 x 0.9 = 0.99.
    CalcInput in = input(7, 35, {1, 1, 1, 1});
    in.tabA1.resize(1, 3, 1);
    in.tabA1.at(1, 1, 1) = 1.1f;
    in.tabA1.at(1, 2, 1) = 1.2f;
    in.tabA1.at(1, 3, 1) = 0.9f;
    const CalcResult r = CalcGroup7(in);
    EXPECT_EQ(r.invalid, 0);
    EXPECT_DOUBLE_EQ(r.value, 0.99);
    EXPECT_EQ(r.marketFactorK, (std::vector<vb::Single>{0.0f, 1.0f, 0.9f}));
    // No surcharge (condition 1 = 2): M 1, 1.2 x 0.9 = 1.08.
    in.answers[1] = 2;
    EXPECT_DOUBLE_EQ(CalcGroup7(in).value, 1.08);
}

TEST_F(EngineValues, Group7ItemTwentyKeepsTheMultiplierItWasGiven) {
    // Item 20 has no factors: result 0, and the multiplier the calculation
    // held before this run comes back in the result.
    CalcInput in = input(7, 20, {1, 1, 1});
    in.marketAddRate = {0, 1.2f};
    const CalcResult r = CalcGroup7(in);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.marketAddRate, (std::vector<vb::Single>{0.0f, 1.2f}));
    EXPECT_EQ(r.marketFactorK, std::vector<vb::Single>(2, 0.0f));
}

TEST_F(EngineValues, Group8RotaryPiles) {
    // Item 1: α (soil option 2) 1.5 x β (plate option 1) 0.8 x Ta (diameter
    // option 3 = row 5, length option 5) 2.5 = 3.00.
    CalcInput in = input(8, 1, {2, 1, 3, 5});
    in.tabA1.resize(1, 5, 5);
    in.tabA1.at(1, 1, 2) = 1.5f;
    in.tabA1.at(1, 2, 1) = 0.8f;
    in.tabA1.at(1, 5, 5) = 2.5f;
    const CalcResult r = CalcGroup8(in);
    EXPECT_EQ(r.invalid, 0);
    EXPECT_DOUBLE_EQ(r.value, 3.0);
}

TEST_F(EngineValues, Group9CableCrane) {
    // Item 1: 100 m at 108 m/min across, 38.32 m/min up and down, 1.5 min
    // fixed: a cycle of 4.92 min of 0.8 m3, 9.76 m3 an hour.
    CalcInput in = input(9, 1, {1, 2, 1000, 200, 100});
    in.tabA2.resize(1, 1, 2);
    in.tabA2.at(1, 1, 2) = 1.5f;
    const CalcResult r = CalcGroup9(in);
    EXPECT_EQ(r.invalid, 0);
    EXPECT_DOUBLE_EQ(r.value, 9.76);
    WorkSlots w = r.work;
    EXPECT_EQ(group9::crane::CycleTime(w), 4.92f);
    // The sheet's factor 100 / 9.76 = 10.2459, cut to hundredths 10.24.
    EXPECT_DOUBLE_EQ(group9::crane::ProductionFactor(w).number(), 10.24);
}

TEST_F(EngineValues, Group10ReadsTheClassColumn) {
    // Class 2 reads column 2 of both tables.
    CalcInput in = input(10, 1, {2, 1, 1, 1, 1, 1});
    in.tabA1.resize(1, 5, 2);
    const float column2[] = {1.6f, 3.2f, 4.8f, 0.5f, 3.0f};
    for (int b = 1; b <= 5; ++b) in.tabA1.at(1, b, 2) = column2[b - 1];
    in.tabA2.resize(1, 1, 2);
    in.tabA2.at(1, 1, 2) = 0.015f;
    const CalcResult r = CalcGroup10(in);
    EXPECT_EQ(r.invalid, 0);
    WorkSlots w = r.work;
    EXPECT_EQ(group10::Row1PerTen(w), WorkValue(1.6f));
    EXPECT_EQ(group10::Allowance(w), WorkValue(0.015f));
    // Class 3 is past the tables: refused.
    in.answers[0] = 3;
    EXPECT_EQ(CalcGroup10(in).invalid, 1);
}

TEST_F(EngineValues, Group12HaulageDays) {
    // Item 5, 0.5 km within class 1 (limit 1.0): 2 days x (1 + 0.1) = 2.2.
    CalcInput in = input(12, 5, {1, 5, 2, 1}, 51);
    in.tabA1.resize(1, 3, 18);
    for (int k = 1; k <= 18; ++k) {
        in.tabA1.at(1, 1, k) = k == 1 ? 1.0f : 100.0f + static_cast<float>(k);
        in.tabA1.at(1, 3, k) = 2;
    }
    in.tabA2.resize(1, 1, 2);
    in.tabA2.at(1, 1, 2) = 0.1f;
    const CalcResult r = CalcGroup12(in);
    EXPECT_EQ(r.invalid, 0);
    EXPECT_NEAR(r.value, 2.2, 1e-12);
}

TEST_F(EngineValues, Group13AnAreaAnsweredIsTheResult) {
    // Item 12: the answer in hundredths is the result, 1250 → 12.5.
    EXPECT_DOUBLE_EQ(CalcGroup13(input(13, 12, {1250})).value, 12.5);
    EXPECT_EQ(CalcGroup13(input(13, 12, {0})).invalid, 1);
}

TEST_F(EngineValues, Group14ConcretePipes) {
    // Item 1: base 8.0 of pipe 1, size 2, corrected by 10 %: 110 x 8 / 100 = 8.8.
    CalcInput in = input(14, 1, {1, 2, 1, 1, 2}, 5);
    in.tabA1.resize(1, 2, 5);
    in.tabA1.at(1, 2, 1) = 8;
    in.tabA1.at(1, 2, 2) = 3;
    in.tabA1.at(1, 2, 3) = 2;
    in.tabA1.at(1, 2, 4) = 7;
    in.tabA1.at(1, 2, 5) = 9;
    in.tabA2.resize(1, 2, 2);
    in.tabA2.at(1, 1, 2) = 10;
    const CalcResult r = CalcGroup14(in);
    EXPECT_EQ(r.invalid, 0);
    EXPECT_DOUBLE_EQ(r.value, 8.8);
    // The sheet prints the 10 % as its factor 1 + 10 / 100 = 1.1.
    WorkSlots w = r.work;
    EXPECT_EQ(group14::CorrectionMultiplier(w), WorkValue(1.1f));
}

TEST_F(EngineValues, Group15EmbedmentRatio) {
    // Item 2: 1.5 m embedded in 2 m, 0.75, to tenths 0.8: class 8.
    CalcInput in = input(15, 2, {1, 1, 15, 1, 1});
    in.tabA1.resize(2, 10, 5);
    in.tabA2.resize(2, 10, 10);
    for (int j = 1; j <= 10; ++j) {
        for (int k = 1; k <= 10; ++k) {
            in.tabA2.at(1, j, k) = 2;
            in.tabA2.at(2, j, k) = 1;
        }
        const float a1[] = {40, 0.5f, 3, 0, 0};
        for (int k = 1; k <= 5; ++k) {
            in.tabA1.at(1, j, k) = a1[k - 1];
            in.tabA1.at(2, j, k) = a1[k - 1];
        }
    }
    in.tabA3.assign(11, 0.0f);
    for (int k = 1; k <= 10; ++k) in.tabA3[static_cast<std::size_t>(k)] = static_cast<float>(k);
    const CalcResult r = CalcGroup15(in);
    EXPECT_EQ(r.invalid, 0);
    WorkSlots w = r.work;
    EXPECT_EQ(group15::EmbedRatio(w), 0.8f);
    EXPECT_EQ(group15::EmbedCoefficient(w), 8.0f);
}

TEST_F(EngineValues, Group16MonorailTransport) {
    // Item 2, 90 m of class 1 (q 0.3 m3, t1 4 min): t2 = 2 x 90 / 45 = 4,
    // Cm = 8 min; Q = 13.5.
    CalcInput in = input(16, 2, {90, 1, 7, 1});
    in.tabA1.resize(5, 16, 12);
    in.tabA1.at(1, 1, 1) = 0.3f;
    in.tabA1.at(1, 2, 1) = 4;
    const CalcResult r = CalcGroup16(in);
    EXPECT_DOUBLE_EQ(r.value, 13.5);
    EXPECT_FLOAT_EQ(r.work.S(group16::kCycleTime), 8.0f);
}

}  // namespace
