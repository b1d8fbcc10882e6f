// Group 8 (pile foundations): the engine's pre-check, closing check and
// flags, and each item's classes, roundings and slots on small tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group08_engine.h"
#include "calc/groups/group08_sheet.h"
#include "calc/groups/group08_slots.h"
#include "platform/vb/reset_registry.h"

#include "engine_fixture.h"

namespace group08_test {

using namespace calc;
using namespace calc::group8;

class Group8EngineTest : public ::testing::Test {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    void SetUp() override { vb::resetSharedState(); }
    void TearDown() override { vb::resetSharedState(); }

    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 8, item, std::move(codes));
        return calctest::run(calc_, CalcGroup8);
    }
    WorkSlots& w() { return calc_.result.work; }
    double result() { return calc_.result.value; }
    // A table a × b × c with every cell `value`.
    static void fill(Table3& t, int a, int b, int c, float value) {
        t.resize(a, b, c);
        for (int i = 1; i <= a; ++i)
            for (int j = 1; j <= b; ++j)
                for (int k = 1; k <= c; ++k) t.at(i, j, k) = value;
    }
};

TEST_F(Group8EngineTest, PreCheckAndClosingCheckFlagEveryUnusableRun) {
    calc::Calculation& s = calc_;
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        double resultBefore;
        int16_t flag;
        double resultAfter;
    } cases[] = {
        // Item 1's last condition unanswered: the earlier result stays.
        {"item 1 unanswered", 1, {1, 1, 1, 0}, 7.5, 1, 7.5},
        {"item 1 answered", 1, {1, 1, 1, 1}, 7.5, 0, 1},
        // Item 2 does not need condition 2 (kind 2 reads no plate option).
        {"item 2 without condition 2", 2, {2, 1, 0, 100, 400, 2}, 0, 0, 1},
        {"item 2 without condition 1", 2, {2, 0, 1, 100, 400, 2}, 7.5, 1, 7.5},
        // Item 3 with one of its first conditions unanswered is invalid,
        // not a storable 0.
        {"item 3 without kind", 3, {1, 0, 300}, 7.5, 1, 0},
        {"item 3 without diameter", 3, {1, 1, 0}, 7.5, 1, 0},
        // No item 11: an earlier positive result is never reported as valid.
        {"item 11", 11, {1}, 7.5, 1, 7.5},
        {"item 0", 0, {1}, 7.5, 1, 7.5},
        // An option beyond the table makes the run invalid though the other
        // terms gave a result.
        {"item 1 option past the table", 1, {1, 1, 3, 5}, 7.5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Diameter option 3 reads row 5 of table 1: a table of four rows
        // makes it fail.
        fill(s.input.tabA1, 4, std::string(c.what).find("past") != std::string::npos ? 4 : 5, 5, 1.0f);
        s.result.value = c.resultBefore;
        EXPECT_EQ(run(c.item, c.codes), c.flag);
        EXPECT_DOUBLE_EQ(result(), c.resultAfter);
    }
}

TEST_F(Group8EngineTest, Item1RoundsTheProductHalfUpToHundredths) {
    calc::Calculation& s = calc_;
    fill(s.input.tabA1, 1, 5, 5, 1.0f);
    struct Case {
        float alpha;
        double result;
    } cases[] = {{1.234f, 1.23}, {1.235f, 1.24}};
    for (const Case& c : cases) {
        s.input.tabA1.at(1, 1, 2) = c.alpha;       // α of soil option 2
        s.input.tabA1.at(1, 2, 1) = 1.0f;          // β of plate option 1
        s.input.tabA1.at(1, 5, 5) = 1.0f;          // Ta of diameter option 3, length option 5
        EXPECT_EQ(run(1, {2, 1, 3, 5}), 0);
        EXPECT_DOUBLE_EQ(result(), c.result) << c.alpha;
        EXPECT_EQ(rotary::SoilFactor(w()), WorkValue(c.alpha));
        EXPECT_EQ(rotary::DaysByDiameter(w()), WorkValue(1.0f));
    }
}

TEST_F(Group8EngineTest, Item2ClassesAndLengthCorrection) {
    calc::Calculation& s = calc_;
    s.input.tabA1.resize(4, 4, 3);
    for (int t = 1; t <= 4; ++t)
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 3; ++c) s.input.tabA1.at(t, r, c) = static_cast<float>(t * 100 + r * 10 + c) / 100.0f;
    struct Case {
        const char* what;
        std::vector<int16_t> codes;  // kind, hammer, plate, L (tenths), D, correction
        int16_t flag;
        float alpha, beta, ta;
    } cases[] = {
        {"kind 1, L 16.0, D 500", {1, 1, 2, 160, 500, 1}, 0, 1.12f, 2.12f, 4.12f},
        {"kind 1, L 16.1: second length row", {1, 1, 2, 161, 500, 1}, 0, 1.22f, 2.22f, 4.22f},
        {"kind 1, L 10.0: no correction", {1, 1, 1, 100, 400, 1}, 0, 1.11f, 2.11f, 1.0f},
        {"kind 1, D 1200: no diameter class", {1, 1, 1, 100, 1200, 2}, 1, 1.11f, 0, 1.0f},
        {"kind 2, L 36.0", {2, 1, 0, 360, 600, 2}, 0, 1, 3.32f, 1.0f},
        {"kind 2, L 40: no length class", {2, 1, 0, 400, 600, 2}, 1, 1, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(2, c.codes), c.flag);
        EXPECT_FLOAT_EQ(static_cast<float>(hammer::PlateFactor(w()).number()), c.alpha);
        EXPECT_FLOAT_EQ(static_cast<float>(hammer::WorkFactor(w()).number()), c.beta);
        EXPECT_FLOAT_EQ(hammer::MachineDays(w()), c.ta);
    }
    // Kind 2 does not take α; the product is cut, not rounded.
    run(2, {2, 1, 0, 360, 600, 2});
    EXPECT_DOUBLE_EQ(result(), 3.32);
    EXPECT_EQ(hammer::PlateFactor(w()), WorkValue(int16_t{1}));
}

TEST_F(Group8EngineTest, Item3DiameterRowsAndRounding) {
    calc::Calculation& s = calc_;
    s.input.tabA1.resize(11, 3, 4);
    // Table 4 holds 0.4 in row 1 and 0.8 in row 2 (T3 of kind 1, condition 7 = 1).
    for (int c = 1; c <= 4; ++c) {
        s.input.tabA1.at(4, 1, c) = 0.4f;
        s.input.tabA1.at(4, 2, c) = 0.8f;
    }
    s.input.tabA3 = {0, 0, 0, 0, 0, 0};
    struct Case {
        int16_t d;
        float t3;
    } cases[] = {{320, 0.4f}, {321, 0.8f}, {169, 0}, {581, 0}, {170, 0.4f}, {580, 0.8f}};
    for (const Case& c : cases) {
        // Layers 2.50 and 3.00 m: length 5.5, class 1.
        run(3, {1, 1, c.d, 250, 300, 0, 0, 1});
        EXPECT_EQ(downhole::LengthClass(w()), WorkValue(int16_t{1})) << c.d;
        EXPECT_FLOAT_EQ(static_cast<float>(downhole::DrillingTime(w()).number()), c.t3) << c.d;
    }

    // Tc half up to hundredths: T2 alone from table 2.
    struct Round {
        float t2;
        double tc;
    } rounds[] = {{1.2349f, 1.23}, {1.2350f, 1.24}};
    for (const Round& r : rounds) {
        s.input.tabA1.at(2, 1, 1) = r.t2;
        EXPECT_EQ(run(3, {1, 3, 300}), 0);
        EXPECT_DOUBLE_EQ(result(), r.tc) << r.t2;
    }
}

TEST_F(Group8EngineTest, Item4LengthClassAndZeroResult) {
    calc::Calculation& s = calc_;
    s.input.tabA1.resize(3, 1, 6);
    for (int c = 1; c <= 4; ++c) s.input.tabA1.at(1, 1, c) = 0.1f * static_cast<float>(c);
    for (int c = 1; c <= 6; ++c) s.input.tabA1.at(2, 1, c) = 2.0f + 0.5f * static_cast<float>(c - 1);
    s.input.tabA1.at(3, 1, 1) = 1.0f;
    struct Case {
        std::vector<int16_t> codes;
        int16_t flag;
        float lengthDays;
        double dc;
    } cases[] = {
        {{0, 0, 500, 500, 0, 0}, 0, 2.0f, 3.5},      // 10 m: class 1
        {{0, 0, 500, 501, 0, 0}, 0, 2.5f, 4.0},      // 10.01 m: class 2 (Dc1 1.5 rounds)
        {{0, 0, 3000, 3050, 0, 0}, 0, 0, 9.1},       // 60.5 m: no class, Dc = Dc1
        {{0, 0, 0, 0, 0, 0}, 1, 0, 0},               // nothing to excavate: invalid, not a storable 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes[2]);
        EXPECT_EQ(run(4, c.codes), c.flag);
        EXPECT_FLOAT_EQ(casing::LengthDays(w()), c.lengthDays);
        EXPECT_DOUBLE_EQ(result(), c.dc);
        EXPECT_FLOAT_EQ(casing::RowElevenQuantity(w()), 1.0f);
    }
}

TEST_F(Group8EngineTest, Item5DiameterLengthClassesAndConcrete) {
    calc::Calculation& s = calc_;
    s.input.tabA1.resize(1, 7, 4);
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 4; ++c) s.input.tabA1.at(1, r, c) = static_cast<float>(r * 10 + c);
    fill(s.input.tabA2, 3, 2, 2, 1.0f);
    s.input.tabA2.at(2, 1, 1) = 2.0f;  // small diameter
    s.input.tabA2.at(2, 1, 2) = 3.0f;  // large diameter
    struct Case {
        int16_t d, l1;  // mm, tenths of a metre
        int16_t flag;
        int16_t diameterClass, lengthClass;
        float factor2;
    } cases[] = {
        {799, 100, 1, 0, 0, 0},     {800, 100, 0, 1, 1, 2.0f},    {2000, 100, 0, 4, 1, 3.0f},
        {2001, 100, 1, 0, 0, 0},    {1100, 100, 0, 1, 1, 2.0f},   {1101, 100, 0, 2, 1, 2.0f},
        {1400, 100, 0, 2, 1, 2.0f}, {1401, 100, 0, 3, 1, 3.0f},   {1200, 700, 0, 2, 7, 2.0f},
        {1200, 701, 1, 2, 0, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d << " " << c.l1);
        s.result.work = {};
        EXPECT_EQ(run(5, {1, c.d, 200, c.l1, 3}), c.flag);
        if (c.d < 800 || c.d > 2000) {
            EXPECT_EQ(result(), 0);
            EXPECT_TRUE(reverse::DiameterClass(w()).empty());  // nothing after the diameter ran
            continue;
        }
        EXPECT_EQ(reverse::DiameterClass(w()), WorkValue(c.diameterClass));
        EXPECT_EQ(reverse::LengthClass(w()), WorkValue(c.lengthClass));
        EXPECT_EQ(reverse::Factor(w(), 2), WorkValue(c.factor2));
    }
    // D 1.2 m over 20 m: Q = 25.3210 as a Single; dR = 1.51 × 12 × 1 × 2.
    run(5, {1, 1200, 200, 100, 3});
    EXPECT_EQ(reverse::Concrete(w()), 25.3210f);
    EXPECT_DOUBLE_EQ(result(), 36.24);
    EXPECT_DOUBLE_EQ(reverse::DaysForPiles(w()).number(), 36);
    EXPECT_DOUBLE_EQ(reverse::PressDays(w()).number(), 18.12);
}

TEST_F(Group8EngineTest, Item6RangesClassesWorkFactorAndConcrete) {
    calc::Calculation& s = calc_;
    s.input.tabA1.resize(1, 6, 2);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 2; ++c) s.input.tabA1.at(1, r, c) = static_cast<float>(r * 10 + c);
    fill(s.input.tabA2, 1, 2, 2, 1.0f);
    struct Case {
        int16_t d, l;
        int16_t flag;
        int16_t diameterClass, lengthClass;
    } cases[] = {
        {349, 100, 1, 0, 0}, {350, 100, 0, 1, 1}, {500, 100, 0, 1, 1}, {501, 100, 0, 2, 1},
        {600, 300, 0, 2, 6}, {601, 100, 1, 0, 0}, {500, 301, 1, 0, 0}, {500, 101, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.d << " " << c.l);
        s.result.work = {};
        EXPECT_EQ(run(6, {c.d, c.l, 100, 0, 0, 0, 2}), c.flag);
        if (c.flag == 1) {
            EXPECT_EQ(result(), 0);
            EXPECT_TRUE(auger::DiameterClass(w()).empty());
            continue;
        }
        EXPECT_EQ(auger::DiameterClass(w()), WorkValue(c.diameterClass));
        EXPECT_EQ(auger::LengthClass(w()), WorkValue(c.lengthClass));
    }
    struct Factor {
        int16_t option;
        float factor;
    } factors[] = {{1, 0.85f}, {4, 0.85f}, {2, 0.9f}, {7, 0.9f}, {3, 0.95f}, {6, 0.95f}};
    for (const Factor& f : factors) {
        run(6, {500, 100, 100, 0, 0, 0, f.option});
        EXPECT_NEAR(auger::WorkFactor(w()), f.factor, 1e-6) << f.option;
    }
    // D 0.5 m, L 10 m: Q = 23.2; d = 11 × 1.0 / 0.9 = 12.22.
    run(6, {500, 100, 100, 0, 0, 0, 2});
    EXPECT_EQ(auger::Concrete(w()), 23.2f);
    EXPECT_DOUBLE_EQ(result(), 12.22);
    // α from the layers: 10 m of layer 1 only reads element (1, 1, 1).
    s.input.tabA2.at(1, 1, 1) = 1.24f;
    s.input.tabA2.at(1, 1, 2) = 1.36f;
    run(6, {500, 100, 100, 0, 0, 0, 2});
    EXPECT_DOUBLE_EQ(auger::SoilFactor(w()).number(), 1.2);
    run(6, {500, 100, 0, 0, 50, 50, 2});
    EXPECT_DOUBLE_EQ(auger::SoilFactor(w()).number(), 1.4);
}

TEST_F(Group8EngineTest, Item7TableByTheOptionPair) {
    calc::Calculation& s = calc_;
    s.input.tabA1.resize(4, 2, 2);
    for (int t = 1; t <= 4; ++t)
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 2; ++c) s.input.tabA1.at(t, r, c) = static_cast<float>(t);
    fill(s.input.tabA2, 1, 2, 2, 0.5f);
    s.input.tabA3 = {0, 2.0f, 3.0f};
    struct Case {
        int16_t c0, c1;
        int16_t flag;
        double days;  // the table chosen
    } cases[] = {{1, 1, 0, 2}, {1, 2, 0, 4}, {2, 1, 0, 1}, {2, 2, 0, 3}, {3, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.c0 << " " << c.c1);
        EXPECT_EQ(run(7, {c.c0, c.c1, 2, 2, 2, 1}), c.flag);
        EXPECT_DOUBLE_EQ(inner::DaysPerPile(w()).number(), c.days);
        EXPECT_DOUBLE_EQ(result(), c.days * 3.0 * 0.5);
    }
    // The list factor unanswered: the product is 0, invalid.
    EXPECT_EQ(run(7, {1, 1, 2, 0, 2, 1}), 1);
    EXPECT_EQ(inner::ListFactor(w()), WorkValue(int16_t{0}));
}

TEST_F(Group8EngineTest, Item8GroundFactorAndClasses) {
    calc::Calculation& s = calc_;
    s.input.tabA1.resize(3, 10, 8);
    for (int t = 1; t <= 3; ++t)
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 8; ++c) s.input.tabA1.at(t, r, c) = static_cast<float>(t * 100 + r * 10 + c) / 100.0f;
    struct Case {
        std::vector<int16_t> codes;  // table kind, D, H (cm), thicknesses (cm)
        float diameterClass;
        int16_t depthClass;
        int16_t flag;
    } cases[] = {
        {{2, 320, 1000, 600, 200}, 4, 2, 0},
        {{1, 320, 1000, 600, 200}, 0, 2, 1},
        {{3, 300, 3200, 600, 200}, 1, 7, 0},
        {{3, 300, 3800, 600, 200}, 1, 8, 0},
        {{3, 300, 4200, 600, 200}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.codes[0] << " " << c.codes[1] << " " << c.codes[2]);
        EXPECT_EQ(run(8, c.codes), c.flag);
        EXPECT_EQ(deep::DiameterClass(w()), c.diameterClass);
        EXPECT_EQ(deep::DepthClass(w()), WorkValue(c.depthClass));
        // (6 × 0.57 + 2 × 1.12) / 8 = 0.7075, kept as 0.708.
        EXPECT_FLOAT_EQ(deep::GroundFactor(w()), 0.708f);
    }
    // Table 1 row 4, depth class 2: d1 = 1.42; d = 0.708 × 1.42 × 8.
    run(8, {2, 320, 1000, 600, 200});
    EXPECT_FLOAT_EQ(deep::DaysPerMetre(w()), 1.42f);
    EXPECT_DOUBLE_EQ(result(), 8.04);
}

TEST_F(Group8EngineTest, Item9CountsLengthTimeGroutAndBitWear) {
    // Conditions: drilled, pile diameter, layers 1 to 5, -, length, machine,
    // grouting, grouting length, counts, factor.
    const auto codes = [](int16_t drilled, int16_t pile, int16_t length, int16_t machine, int16_t grouting,
                          int16_t counts) {
        return std::vector<int16_t>{drilled, pile, 100, 0, 0, 0, 0, 1, length, machine, grouting, 100, counts, 1};
    };
    struct Count {
        int16_t machine, length, counts;
        double allowance, excess, sum;
    } counts[] = {
        {2, 300, 1, 0.4, 0, 0.4},      // two free counts apply to one count as well
        {2, 300, 5, 0.4, 0.6, 1.0},
        {5, 120, 3, 0, 0.36, 0.36},
        {5, 360, 3, 0, 0, 0},          // above 35 m: no allowance, no excess
    };
    for (const Count& c : counts) {
        SCOPED_TRACE(::testing::Message() << c.machine << " " << c.length << " " << c.counts);
        run(9, codes(300, 300, c.length, c.machine, 0, c.counts));
        EXPECT_NEAR(boring::AllowancePart(w()).number(), c.allowance, 1e-12);
        EXPECT_NEAR(boring::ExcessPart(w()).number(), c.excess, 1e-12);
        EXPECT_NEAR(boring::CountSum(w()).number(), c.sum, 1e-12);
        EXPECT_DOUBLE_EQ(boring::CountTime(w()).number(), c.sum);  // factor 1.0
    }
    struct LengthTime {
        int16_t pile;
        double t2;
    } times[] = {{350, 0.70}, {349, 0.63}, {189, 0}, {511, 0}};
    for (const LengthTime& t : times) {
        run(9, codes(400, t.pile, 90, 4, 0, 0));
        EXPECT_DOUBLE_EQ(boring::LengthTime(w()).number(), t.t2) << t.pile;
    }
    // Grouting kind 2: the ring and the pile's own section.
    run(9, codes(300, 200, 90, 4, 2, 0));
    EXPECT_FLOAT_EQ(boring::Mortar(w()), 0.51f);
    EXPECT_FLOAT_EQ(boring::Concrete(w()), 0.32f);
    EXPECT_FLOAT_EQ(boring::MortarLoss(w()), 0.3f);
    struct Wear {
        int16_t pile;
        std::vector<float> rates;
    } wears[] = {{226, {20, 30, 30, 30, 60}}, {225, {15, 18, 18, 18, 30}}, {511, {0, 0, 0, 0, 0}}};
    for (const Wear& k : wears) {
        run(9, codes(300, k.pile, 90, 4, 0, 0));
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(boring::BitWear(w(), n), k.rates[static_cast<std::size_t>(n - 1)]) << k.pile;
        // Layer 1 only: the weighted rate is its own.
        EXPECT_EQ(boring::BitWearRate(w()), k.rates[0]);
    }
}

TEST_F(Group8EngineTest, Item10DiametersLengthClassAndSecondTable) {
    calc::Calculation& s = calc_;
    fill(s.input.tabA1, 5, 4, 4, 1.0f);
    fill(s.input.tabA2, 5, 2, 4, 2.0f);
    s.input.tabA1.at(5, 3, 1) = 4.5f;
    s.input.tabA1.at(5, 3, 2) = 5.0f;
    // Diameters 0.9 and 0.7: L3 = 1.5; L1 + L2 = 22.5 or 22.51 m.
    struct Case {
        int16_t l2;
        double le;
        int16_t lengthClass;
        double ts;
        float factor;  // Q2's factor: the second table from 20 m
    } cases[] = {{750, 24.0, 0, 110 + 0.3 * 20, 2.0f}, {751, 24.01, 1, 110 + 0.3 * 20 + 21, 2.0f},
                 {350, 20.0, 0, 110 + 0.3 * 20, 2.0f}, {300, 19.5, 0, 110 + 0.3 * 20, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l2);
        EXPECT_EQ(run(10, {1, 1, 1, 1, 1, 1500, c.l2, 2000, 1, 1}), 0);
        EXPECT_DOUBLE_EQ(soilcement::ColumnDiameter(w()).number(), 0.9);
        EXPECT_DOUBLE_EQ(soilcement::SecondDiameter(w()).number(), 0.7);
        EXPECT_DOUBLE_EQ(soilcement::Length3(w()).number(), 1.5);
        EXPECT_NEAR(soilcement::TotalLength(w()).number(), c.le, 1e-9);
        EXPECT_EQ(soilcement::LengthClass(w()), WorkValue(c.lengthClass));
        EXPECT_NEAR(soilcement::SettingTime(w()).number(), c.ts, 1e-9);
        EXPECT_EQ(soilcement::QuantityFactor(w()), WorkValue(c.factor));
        EXPECT_FLOAT_EQ(soilcement::TimeFactor(w()), 4.5f);
    }
    // Three joints (condition 9 = 5) of codes 1, 2, 3: factor 1 × 10, 20, 30.
    for (int c = 1; c <= 4; ++c) s.input.tabA1.at(5, 1, c) = 10.0f * static_cast<float>(c);
    EXPECT_EQ(run(10, {1, 1, 1, 1, 1, 1500, 750, 2000, 1, 5, 1, 2, 3}), 0);
    EXPECT_DOUBLE_EQ(soilcement::WeldingTime(w()).number(), 60);
    EXPECT_FLOAT_EQ(soilcement::TimeFactor(w()), 5.0f);
    EXPECT_DOUBLE_EQ(soilcement::Surcharge(w()).number(), 0.15);
    // Condition 10 unanswered: no joint counts.
    EXPECT_EQ(run(10, {1, 1, 1, 1, 1, 1500, 750, 2000, 1, 5, 0, 2, 3}), 0);
    EXPECT_EQ(soilcement::WeldingTime(w()), WorkValue(int16_t{0}));
    // More joints than conditions: the joint past the last condition fails.
    EXPECT_EQ(run(10, {1, 1, 1, 1, 1, 1500, 750, 2000, 1, 20, 1, 2, 3}), 1);
    EXPECT_EQ(result(), 0);
    // A diameter option past a 16-bit millimetre figure fails that step only.
    EXPECT_EQ(run(10, {320, 1, 0, 0, 0, 1500, 750, 2000, 1, 1}), 1);
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(soilcement::ColumnDiameter(w()), WorkValue(int16_t{0}));
}

// The sheet's answer of a condition by its option count, the item and the
// condition.
TEST(Group8SheetAnswerTest, UnitsByOptionCountItemAndCondition) {
    vb::resetSharedState();
    struct Case {
        int16_t item;
        int cond;
        int16_t count;  // the condition's option count
        int16_t code;
        std::optional<std::string> answer;
    } cases[] = {
        {4, 2, -3, 12500, "12.5m"},
        {4, 2, -2, 1250, "12.5m"},
        {11, 0, -2, 1250, "12.5m"},       // no such item: the scaled lengths only
        {11, 0, -1, 125, std::nullopt},
        {11, 0, 2, 1, std::nullopt},
        {1, 3, -1, 25, "2.5"},
        {1, 2, -1, 25, "2.5m"},
        {2, 9, -1, 75, "7.5時間"},
        {2, 3, -1, 125, "12.5m"},
        {5, 2, -1, 125, "12.5m"},
        {6, 1, -1, 125, "12.5m"},
        {9, 8, -1, 125, "12.5m"},
        {3, 3, -1, 125, std::nullopt},    // items 3, 4, 7, 8 and 10 print the title alone
        {4, 3, -1, 125, std::nullopt},
        {7, 3, -1, 125, std::nullopt},
        {8, 3, -1, 125, std::nullopt},
        {10, 3, -1, 125, std::nullopt},
        {1, 6, 0, 800, "φ800mm"},
        {2, 4, 0, 500, "500mm"},
        {3, 2, 0, 300, "300mm"},
        {4, 4, 0, 12, "12m"},
        {5, 1, 0, 1200, "1200mm"},
        {5, 4, 0, 3, "3本"},
        {6, 0, 0, 500, "500mm"},
        {9, 1, 0, 200, "200mm"},
        {9, 11, 0, 3, "3回"},
        {7, 1, 2, 2, "回答2"},             // every other condition: the option's text
        {7, 1, 2, 4, std::nullopt},        // an option beyond the list: nothing
    };
    const calc::SheetDefinition sheet = group8::Sheet();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " condition " << c.cond << " count " << c.count);
        calc::Calculation s;
        s.input.answers.assign(16, 0);
        s.input.answers[static_cast<std::size_t>(c.cond)] = c.code;
        s.input.texts.optionCounts.assign(16, 0);
        s.input.texts.optionCounts[static_cast<std::size_t>(c.cond)] = c.count;
        s.input.texts.options.assign(16, {});
        s.input.texts.options[static_cast<std::size_t>(c.cond)] = {"回答1", "回答2", "回答3"};
        calc::Calculation calculation = calctest::held(s);
        calculation.input.item = c.item;
        EXPECT_EQ(sheet.answer(calculation, c.cond), c.answer);
    }
    vb::resetSharedState();
}

}  // namespace
