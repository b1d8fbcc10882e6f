// Group 6 (chemical grouting, jet grouting, pipe-jacking equipment): the
// engine's times, outputs and quantities; the row choice, quantities,
// rounding and pricing; the names and labels; the store rules and the made
// sheet on disk.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "calc/compute.h"
#include "calc/groups/group06_engine.h"
#include "calc/groups/group06_names.h"
#include "calc/groups/group06_rows.h"
#include "calc/groups/group06_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/reset_registry.h"
#include "store/mei_store.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"

#include "engine_fixture.h"

namespace group06_test {

using namespace calc;
using namespace calc::group6;

class Group6EngineTest : public ::testing::Test {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    void SetUp() override { vb::resetSharedState(); }
    void TearDown() override { vb::resetSharedState(); }

    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 6, item, std::move(codes));
        return calctest::run(calc_, CalcGroup6);
    }
    WorkSlots& w() { return calc_.result.work; }
    double num(WorkValue& (*slot)(WorkSlots&)) { return slot(w()).number(); }
    std::vector<double> quantities(int item, std::vector<int16_t> codes, std::vector<double> previous = {}) {
        run(item, std::move(codes));
        return RoundRowQty(item, RowQuantities(calctest::heldItem(calc_, item), previous));
    }
};

TEST_F(Group6EngineTest, TimesAndDailyOutputOfTheGroutingItems) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        double t1, t2, qs, t3, t4, t, n;
        int16_t flag;
    };
    const std::vector<Case> cases{
        {"item 1", 1, {1, 1, 5000, 3000, 0, 8000, 10000, 20, 30}, 14, 55, 150, 8.3, 16, 93.3, 8.1, 0},
        {"item 1 printed example", 1, {1, 1, 1500, 2000, 500, 3000, 1500, 2, 40}, 14, 24, 300, 16.7, 6, 60.7, 12.45, 0},
        // Condition 1 decides N: without it every time is still computed.
        {"item 1 without condition 1", 1, {1, 0, 5000, 3000, 0, 8000, 10000, 20, 30}, 14, 55, 150, 8.3, 16, 93.3, 0, 1},
        // Without holes Qs and T3 are 0.
        {"item 1 without holes", 1, {1, 1, 5000, 3000, 0, 8000, 10000, 0, 30}, 14, 55, 0, 0, 16, 85, 8.89, 0},
        {"item 3 unanswered", 3, {}, 13, 0, 0, 0, 0, 13, 134.77, 0},
        {"item 4 unanswered", 4, {}, 13, 0, 0, 0, 0, 13, 134.77, 0},
        {"item 3", 3, {5000, 4000, 10, 25}, 13, 12.5, 100, 5, 0, 30.5, 57.44, 0},
        {"item 4", 4, {5000, 4000, 10, 25}, 13, 11.1, 100, 5, 0, 29.1, 60.21, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(run(k.item, k.codes), k.flag);
        EXPECT_DOUBLE_EQ(num(T1), k.t1);
        EXPECT_DOUBLE_EQ(num(T2), k.t2);
        EXPECT_FLOAT_EQ(Qs(w()), static_cast<float>(k.qs));
        EXPECT_DOUBLE_EQ(num(T3), k.t3);
        if (k.item == 1) {
            EXPECT_DOUBLE_EQ(num(T4), k.t4);
        }
        EXPECT_DOUBLE_EQ(num(T), k.t);
        EXPECT_DOUBLE_EQ(calc_.result.value, k.n);
    }
}

TEST_F(Group6EngineTest, Item2CutsItsTotalLengthAndLeavesQUnrounded) {
    // L = 1.234 + 0.001 + 0.001 m, and Q = 12 x L as it is.
    EXPECT_EQ(run(2, {1, 1234, 1, 1}), 0);
    EXPECT_DOUBLE_EQ(num(TotalLength), 1.236);
    EXPECT_FLOAT_EQ(Q(w()), static_cast<float>(12 * 1.236));
    EXPECT_DOUBLE_EQ(num(T3), 3.7);  // 3 x 1.236 rounded to one decimal
    EXPECT_EQ(run(2, {0, 1234, 1, 1}), 1);  // no output factor
}

TEST_F(Group6EngineTest, JetGroutingClassFactorsAndWorkingHours) {
    // Class 2 (6.3 h), sandy option 4 and clayey option 3.
    EXPECT_EQ(run(7, {2, 1500, 2000, 500, 1000, 3000, 2000, 4, 1500, 3, 1}), 0);
    EXPECT_FLOAT_EQ(FirstFactor(w()), 26);
    EXPECT_FLOAT_EQ(SecondFactor(w()), 23);
    EXPECT_DOUBLE_EQ(num(WorkingHours), 6.3);
    // The printed example: class 1, options 3 and 1.
    EXPECT_EQ(run(7, {1, 1500, 2000, 500, 1000, 3000, 2000, 3, 1500, 1, 1}), 0);
    EXPECT_FLOAT_EQ(Q(w()), 6.328f);
    EXPECT_DOUBLE_EQ(num(T3), 106.5);
    EXPECT_DOUBLE_EQ(num(T), 236.5);
    EXPECT_DOUBLE_EQ(calc_.result.value, 1.7);
    // An option outside the table leaves its factor 0; no class gives N 0.
    EXPECT_EQ(run(7, {2, 1500, 0, 0, 0, 0, 2000, 7, 0, 6}), 0);
    EXPECT_FLOAT_EQ(FirstFactor(w()), 0);
    EXPECT_FLOAT_EQ(SecondFactor(w()), 0);
    for (int item : {7, 8, 9}) {
        EXPECT_EQ(run(item, {0, 1500, 2000, 500, 1000, 3000, 2000, 3, 1500, 1}), 1) << item;
        EXPECT_GT(num(T), 0) << item;
        EXPECT_EQ(calc_.result.value, 0) << item;
    }
    EXPECT_EQ(run(9, {1, 1000, 1000, 1000, 4, 1000, 3}), 0);
    EXPECT_FLOAT_EQ(FirstFactor(w()), 0);
    EXPECT_FLOAT_EQ(SecondFactor(w()), 0);
}

// Item 6's second injection length takes the factor of its first (its
// diameter class's), never one another item left in the slot, and the
// item can be stored.
TEST_F(Group6EngineTest, Item6TakesItsFirstLengthsFactorForTheSecond) {
    struct Case {
        int16_t diameter;
        float factor, q;
    } cases[] = {
        // Q = R3(2 x 2.7 x 0.08 x 1.19 + 1 x 2.7 x 0.08 x 1.19) = R3(0.77112)
        {1, 0.08f, 0.771f},
        // Q = R3(3 x 2.7 x 0.1 x 1.19) = R3(0.9639)
        {2, 0.1f, 0.964f},
    };
    for (const Case& c : cases) {
        run(7, {1, 1500, 2000, 500, 1000, 3000, 2000, 3, 1500, 1, 1});
        ASSERT_FLOAT_EQ(SecondFactor(w()), 29);
        EXPECT_EQ(run(6, {c.diameter, 2500, 0, 1500, 1000, 2000, 1000, 0, 1, 2}), 0);
        EXPECT_FLOAT_EQ(SecondFactor(w()), c.factor) << c.diameter;
        EXPECT_FLOAT_EQ(Q(w()), c.q) << c.diameter;
        EXPECT_DOUBLE_EQ(num(T3), 10.2);  // 2 x 3.4 + 1 x 3.4
    }
    EXPECT_TRUE(StoreRefusal(6).empty());
}

TEST_F(Group6EngineTest, PipeJackingDaysAndQuantities) {
    calc::Calculation& s = calc_;
    s.input.tabA1.resize(1, 3, 8);
    s.input.tabA1.at(1, 2, 3) = 8;
    // 120 m at 8 m a day: (2.5 + 1 + 0.6 + 1.5 + 1.5 + 15) x 100 %.
    EXPECT_EQ(run(11, {12000, 2, 3, 1, 15, 100}), 0);
    EXPECT_FLOAT_EQ(DailyAdvance(w()), 8);
    EXPECT_DOUBLE_EQ(num(JackingDays), 15);
    EXPECT_DOUBLE_EQ(s.result.value, 22.1);
    // No soil, a table value of 0, a percentage of 0, an index past the table.
    for (const auto& codes : std::vector<std::vector<int16_t>>{
             {12000, 0, 3, 1, 15, 100}, {12000, 1, 1, 1, 15, 100}, {12000, 2, 3, 1, 15, 0}, {12000, 4, 3, 1, 15, 100}}) {
        s.result.value = 5;
        EXPECT_EQ(run(11, codes), 1);
        EXPECT_EQ(s.result.value, 0);
    }

    struct Case {
        std::vector<int16_t> codes;
        double pipe, a, b, c, result;
    };
    for (const Case& k : std::vector<Case>{{{12000, 1, 3}, 2.43, 50.38, 2.4, 13, 1},
                                           {{12000, 5, 3}, 2.43, 50.38, 2.4, 13, 0},
                                           {{12000, 5, 4}, 2.43, 50.38, 2.4, 13, 1},
                                           {{12000, 1, 1}, 2, 61, 2.4, 13, 1},
                                           {{24, 1, 1}, 2, 1.12, 0, 1.02, 0},  // 0.24 m: b = 0
                                           {{12000, 1, 9}, 0, 0, 2.4, 13, 0}}) {
        SCOPED_TRACE(k.codes[0] * 100 + k.codes[1] * 10 + k.codes[2]);
        EXPECT_EQ(run(12, k.codes), k.result == 1 ? 0 : 1);
        EXPECT_DOUBLE_EQ(num(PipeLength), k.pipe);
        EXPECT_DOUBLE_EQ(num(QuantityA), k.a);
        EXPECT_DOUBLE_EQ(num(QuantityB), k.b);
        EXPECT_DOUBLE_EQ(num(QuantityC), k.c);
        EXPECT_EQ(s.result.value, k.result);
    }
}

TEST_F(Group6EngineTest, ItemsWithoutRulesChangeNothingAndEveryRunStartsValid) {
    run(3, {});
    const WorkSlots before = w();
    for (int item : {5, 10}) {
        EXPECT_EQ(run(item, {1, 1}), 0);
        EXPECT_EQ(w(), before);
        EXPECT_DOUBLE_EQ(calc_.result.value, 134.77);
        EXPECT_FALSE(StoreRefusal(item).empty());
    }
    calc_.result.value = 0;
    EXPECT_EQ(run(5, {1}), 1);
    EXPECT_EQ(run(3, {}), 0);  // a flag left by an earlier run does not survive
    // Fewer conditions than the item reads: the steps that read them fail.
    calc::Calculation& s = calc_;
    calctest::onItem(s, 6, 1);
    s.input.answers = {1, 1, 5000};
    EXPECT_EQ(calctest::run(calc_, CalcGroup6), 1);
    EXPECT_EQ(s.result.value, 0);
}

// ---- rows, quantities, rounding and prices ----

TEST_F(Group6EngineTest, RowQuantitiesByItem) {
    // Item 1, options 1 and 2: the 諸雑費 row holds 19 %.
    auto q = quantities(1, {1, 2, 5000, 3000, 0, 8000, 10000, 20, 30});
    ASSERT_EQ(q.size(), 12u);
    EXPECT_EQ(q[11], 19);
    EXPECT_DOUBLE_EQ(q[0], std::floor(1 / calc_.result.value * 100 + 0.5001) / 100);
    EXPECT_DOUBLE_EQ(q[7], 5);  // a length row in metres
    // Item 1 with an option 0 outside 1 and 2 keeps the percentage it held.
    std::vector<double> before(12, 0);
    before[11] = 20;
    EXPECT_EQ(quantities(1, {3, 2, 5000, 3000, 0, 8000, 10000, 20, 30}, before)[11], 20);

    // Item 6's drilled lengths: 2.5 + 0 + 1.5 = 4 m; 20 m + 15 m = 35 m.
    const std::vector<int16_t> item6 = {1, 2500, 0, 1500, 1000, 2000, 1000, 0, 1, 2};
    EXPECT_EQ(quantities(6, item6)[4], 4);
    EXPECT_EQ(quantities(6, {1, 20000, 15000, 0, 1000, 2000, 1000, 0, 1, 2})[4], 35);
    EXPECT_EQ(quantities(6, {1, 0, 0, 0, 1000, 2000, 1000, 0, 1, 2})[4], 0);
    EXPECT_EQ(quantities(6, item6)[9], 30);

    // Item 7 in class 1: the class-2 rows are 0 and 28 % is added.
    const std::vector<int16_t> item7 = {1, 1500, 2000, 500, 1000, 3000, 2000, 3, 1500, 1, 1};
    q = quantities(7, item7);
    ASSERT_EQ(q.size(), 20u);
    for (int row : {12, 13, 15, 16, 17, 18}) EXPECT_EQ(q[static_cast<std::size_t>(row) - 1], 0) << row;
    EXPECT_EQ(q[19], 28);
    // T / (60 x 6.7) = 0.5883 per hole.
    EXPECT_DOUBLE_EQ(q[0], 0.59);
    EXPECT_DOUBLE_EQ(q[1], 1.76);
    std::vector<int16_t> class2 = item7;
    class2[0] = 2;
    q = quantities(7, class2);
    EXPECT_EQ(q[19], 0);
    EXPECT_GT(q[11], 0);

    // Item 11: rows 1 to 4 the service days, row 5 from 100 m, rows 6 to
    // 11 emptied whatever an earlier item left there.
    calc_.input.tabA1.resize(1, 3, 8);
    calc_.input.tabA1.at(1, 2, 3) = 8;
    q = quantities(11, {12000, 2, 3, 1, 15, 100}, std::vector<double>(11, 7));
    EXPECT_EQ(q, (std::vector<double>{22.1, 22.1, 22.1, 22.1, 22.1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(quantities(11, {9990, 2, 3, 1, 15, 100})[4], 0);

    // Item 12 keeps every decimal of a, b and c.
    EXPECT_EQ(quantities(12, {12000, 1, 3}), (std::vector<double>{1, 1, 1, 50.38, 2.4, 13, 1, 1}));
}

TEST(Group6Rows, RoundRowQtyByItemAndRow) {
    struct Case {
        int item, row;
        double in, out;
    };
    for (const Case& k : std::vector<Case>{{1, 1, 1.005, 1.01},
                                           {1, 1, 1.0049, 1.00},
                                           {1, 8, 2.0045, 2.005},
                                           {1, 12, 2.0045, 2.0},
                                           {6, 5, 2.0045, 2.005},
                                           {7, 9, 2.0045, 2.005},
                                           {7, 10, 2.0045, 2.0},
                                           {11, 1, 2.0045, 2.005},
                                           {12, 4, 50.38271, 50.38271}}) {
        std::vector<double> q(static_cast<std::size_t>(RowCount(k.item)), 0);
        q[static_cast<std::size_t>(k.row) - 1] = k.in;
        EXPECT_DOUBLE_EQ(RoundRowQty(k.item, q)[static_cast<std::size_t>(k.row) - 1], k.out)
            << "item " << k.item << " row " << k.row;
    }
    // Numeric answers carry three decimals in a 16-bit code.
    EXPECT_EQ(numericScaleOf(6, 1, -3), 1000);
    EXPECT_EQ(CondCodeOf(32.767, 1000), int16_t{32767});
    EXPECT_FALSE(CondCodeOf(32.768, 1000));
}

TEST(Group6Rows, RowChoiceByItem) {
    struct Case {
        const char* what;
        int item;
        std::vector<double> boxes;
        float s14;
        std::vector<std::pair<int, int32_t>> rows;  // row, line
    };
    const std::vector<Case> cases{
        {"item 1", 1, {1, 1, 3.5, 0, 2}, 0, {{8, 8}, {9, 0}, {10, 12}, {11, 14}, {12, -2}}},
        {"item 1, option 0 = 3", 1, {3, 1, 3.5, 1, 2}, 0, {{8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, -2}}},
        {"item 1, 500 m3", 1, {1, 1, 0, 0, 0, 0, 500}, 0, {{7, 0}}},
        {"item 1, 500.5 m3", 1, {1, 1, 0, 0, 0, 0, 500.5}, 0, {{7, 7}}},
        {"item 4, option 2", 4, {0, 0, 0, 0, 2}, 0, {{4, 5}, {6, 0}, {7, 8}, {10, -2}}},
        {"item 7, class 1", 7, {1}, 1.0f, {{12, 0}, {13, 0}, {14, 12}, {15, 0}, {18, 0}, {19, 17}, {20, -2}}},
        {"item 7, class 2", 7, {2}, 2.0f, {{12, 10}, {13, 11}, {18, 16}, {19, 17}, {20, 0}}},
        {"item 9, class 1", 9, {1, 0, 0, 0, 0, 0, 0, 3}, 1.0f, {{4, 6}, {5, 19}, {8, 0}, {16, 18}, {17, -2}}},
        {"item 11", 11, {100, 0, 5}, 0, {{1, 1}, {2, 4}, {3, 6}, {4, 7}, {5, 9}}},
        {"item 11, 99.9 m", 11, {99.9, 0, 5}, 0, {{5, 0}}},
        {"item 12", 12, {0, 5, 4}, 0, {{1, 9}, {2, 36}, {3, 44}, {4, 52}, {5, 58}, {6, 60}, {7, 62}, {8, 65}}},
        {"item 12, diameter 3", 12, {0, 5, 3}, 0, {{1, 3}, {2, 0}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const RowChoice c = PickRowParts(k.item, k.boxes, k.s14, std::vector<int32_t>(20, 99));
        ASSERT_EQ(c.lines.size(), static_cast<std::size_t>(RowCount(k.item)));
        for (const auto& [row, line] : k.rows) EXPECT_EQ(c.lines[static_cast<std::size_t>(row) - 1], line) << row;
        EXPECT_FALSE(c.incomplete);
    }
    // Item 11's rows 6 to 11 are emptied, not left as an earlier item set them.
    const RowChoice c11 = PickRowParts(11, std::vector<double>{100, 0, 5}, 0, std::vector<int32_t>(20, 99));
    for (std::size_t r = 5; r < 11; ++r) EXPECT_EQ(c11.lines[r], 0) << r + 1;
}

TEST(Group6Rows, Item6WithoutAPumpClassHasNoRow4AndStaysInvalid) {
    std::vector<double> boxes(10, 0);
    boxes[0] = 1;
    boxes[9] = 2;
    RowChoice c = PickRowParts(6, boxes, 2, {});
    EXPECT_EQ(c.lines[3], 5);
    EXPECT_FALSE(c.incomplete);
    EXPECT_EQ(c.lines[8], 0);  // option 1 drops row 9
    boxes[9] = 0;
    c = PickRowParts(6, boxes, 2, c.lines);
    EXPECT_EQ(c.lines[3], 0);
    EXPECT_TRUE(c.incomplete);
}

TEST(Group6Rows, PriceWithThe諸雑費RowAndItem11sDivision) {
    const RowPrice p1000{true, 1000, 800, 900};
    // Item 3: rows 1, 2, 3 and 5 are the base; row 4 is not; row 7 adds 27 %.
    std::vector<double> q{1, 2, 1, 3, 1, 0, 27};
    std::vector<RowPrice> prices(7, p1000);
    ItemPrices m = PriceOf(3, q, prices, 4, 0);
    EXPECT_EQ(m.basePrice, 5000);
    EXPECT_EQ(m.price, 8000 + 1350);
    EXPECT_EQ(m.secondary, 6400 + 1080);
    EXPECT_EQ(m.budget, 7200 + 1215);
    // A row without a unit price or without a quantity adds nothing.
    prices[1].priced = false;
    EXPECT_EQ(PriceOf(3, q, prices, 4, 0).price, 6000 + std::floor(0.27 * 3000));

    // Items 7 to 9 add their 諸雑費 in class 1 only.
    std::vector<double> q7(20, 0);
    q7[0] = 1;
    q7[19] = 28;
    std::vector<RowPrice> p7(20, p1000);
    EXPECT_EQ(PriceOf(7, q7, p7, 1.0f, 0).price, 1280);
    EXPECT_EQ(PriceOf(7, q7, p7, 2.0f, 0).price, 1000);

    // Item 11 per metre: 1,000,000 over 250 m.
    std::vector<double> q11(11, 0);
    q11[0] = 1;
    std::vector<RowPrice> p11(11, RowPrice{true, 1000000, 1000000, 1000000});
    EXPECT_EQ(PriceOf(11, q11, p11, 0, 250).price, 4000);
    EXPECT_EQ(PriceOf(11, q11, p11, 0, 0).price, 1000000);

    // Item 12's last row is a resource, priced like the others.
    std::vector<double> q12{1, 1, 1, 0, 0, 0, 0, 2};
    EXPECT_EQ(PriceOf(12, q12, std::vector<RowPrice>(8, p1000), 0, 0).price, 5000);
}

TEST(Group6Names, NameSpecificationAndLabelsByItem) {
    const std::vector<std::vector<std::string>> options{{"単相式", "複相式"}, {"粘性土", "砂質土"}, {"800", "900", "1000"}};
    struct Case {
        const char* what;
        int item, changed;
        std::vector<double> boxes;
        std::string name, spec;
        std::optional<std::string> label;
    };
    const std::vector<Case> cases{
        {"item 1, both options", 1, 1, {2, 1}, "薬液注入工 二重管ｽﾄﾚｰﾅ工法", "複相式 粘性土", "粘性土"},
        {"item 1, option 0 cleared", 1, 0, {0, 1}, "薬液注入工 二重管ｽﾄﾚｰﾅ工法", " 粘性土", ""},
        {"item 1, holes", 1, 7, {1, 0, 0, 0, 0, 0, 0, 20}, "薬液注入工 二重管ｽﾄﾚｰﾅ工法", "単相式", "20本"},
        {"item 1, rate 0", 1, 8, {1}, "薬液注入工 二重管ｽﾄﾚｰﾅ工法", "単相式", "0%"},
        {"item 2", 2, 0, {1}, "薬液注入工二重管ﾀﾞﾌﾞﾙﾊﾟｯｶｰ工法", "削孔　 単相式", "単相式"},
        {"item 3", 3, 0, {2.5}, "薬液注入工二重管ﾀﾞﾌﾞﾙﾊﾟｯｶｰ工法", "一次注入　4ｾｯﾄ", "2.5m"},
        {"item 6, option 9 of 2", 6, 0, {9}, "高圧噴射攪拌工 単管工法", "", ""},
        {"item 7", 7, 3, {1, 0, 0, 1.5}, "高圧噴射攪拌工 二重管工法", "", "1.5m"},
        {"item 11", 11, 0, {120.5, 0, 3}, "推進工機械器具損料(1) 呼径1000", "高耐荷力推進工 推進延長120.5m     ",
         "120.5m"},
        {"item 11, days", 11, 4, {0, 0, 0, 0, 1.5}, "推進工機械器具損料(1)", "高耐荷力推進工", "1.5日"},
        {"item 12", 12, 2, {120.5, 0, 3}, "推進工機械器具損料(2) 呼径1000", "高耐荷力推進工", "1000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ChangeOutcome o = ConditionChanged(k.item, k.changed, k.boxes, options);
        EXPECT_FALSE(o.badNumber);
        ASSERT_TRUE(o.nameSpec);
        EXPECT_EQ(o.nameSpec->first, k.name);
        EXPECT_EQ(o.nameSpec->second, k.spec);
        EXPECT_EQ(o.label, k.label);
    }
    // An option number past the table: the bare texts and a bad number,
    // whichever box changed.
    const ChangeOutcome bad = ConditionChanged(6, 3, std::vector<double>{72, 0, 0, 1}, options);
    EXPECT_TRUE(bad.badNumber);
    EXPECT_EQ(bad.nameSpec, std::make_pair(std::string("高圧噴射攪拌工 単管工法"), std::string()));
    // Items 5 and 10 keep what they showed.
    EXPECT_FALSE(ConditionChanged(5, 0, std::vector<double>{1}, options).nameSpec);
    EXPECT_EQ(UnitText(3), "本　");
    EXPECT_EQ(UnitText(11), "ｍ　");
    EXPECT_FALSE(UnitText(10));
}

// ---- the made sheet ----

class Group6StoreTest : public testsupport::DataArea {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    void SetUp() override {
        DataArea::SetUp();
        registerGroups();
        job::state().CurrentJobNo = 1;
    }
    void TearDown() override {
        clearGroups();
        DataArea::TearDown();
    }
    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 6, item, std::move(codes));
        return calctest::run(calc_, CalcGroup6);
    }
    // A job sheet with code 7001 and `lines` lines; its header record.
    static int32_t jobSheet(int lines) {
        store::TankaRecordB h;
        h.Code = 7001;
        const int32_t r = store::AppendTankaB(job::ShownJobFiles(), h);
        for (int i = 0; i < lines; ++i) {
            store::MeiLineRecord l;
            l.ComponentCode = 100 + i;
            l.OwnerCode = 7001;
            store::AppendMeiLine(job::ShownJobFiles(), l);
        }
        return r;
    }
};

TEST_F(Group6StoreTest, Item9FlagsItsBaseRowsOnlyInClass1) {
    std::vector<int32_t> codes(17, 501);
    std::vector<int32_t> lines(17, 1);
    std::vector<double> qty(17, 1);
    lines[16] = kMiscLine;
    for (float s14 : {1.0f, 2.0f}) {
        qty[16] = s14 == 1.0f ? 24 : 0;
        codes[16] = 0;
        const auto made = MadeLines(9, lines, codes, qty, s14);
        ASSERT_EQ(made.size(), s14 == 1.0f ? 17u : 16u);
        std::vector<int> flagged;
        for (std::size_t i = 0; i < made.size(); ++i)
            if (made[i].flags[1] == "1") flagged.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(flagged, s14 == 1.0f ? (std::vector<int>{1, 2, 3, 6, 7, 9, 10, 16}) : std::vector<int>{});
        EXPECT_EQ(ZappiMode(9, s14), s14 == 1.0f ? "" : "1");
        if (s14 == 1.0f) {
            EXPECT_EQ(made.back().component, kMiscLine);
            EXPECT_EQ(made.back().quantity, 24);
        }
    }
}

TEST(Group6Store, BaseFlagsFollowTheRowsThe諸雑費IsPricedOn) {
    // Item 1's row 7 enters the base of the percentage, so its stored line
    // is flagged too and the reopened sheet takes the same base.
    struct Case {
        int item;
        float s14;
        std::vector<int> flagged;
    };
    for (const Case& k : std::vector<Case>{{1, 2, {1, 2, 3, 5, 6, 7}},
                                           {6, 2, {1, 2, 3, 7, 8, 9}},
                                           {8, 1, {1, 2, 3, 9, 10}},
                                           {8, 2, {}},
                                           {11, 0, {}},
                                           {12, 0, {}}}) {
        std::vector<int> flagged;
        for (int row = 1; row <= RowCount(k.item); ++row)
            if (LineFlags(k.item, row, k.s14)[1] == "1") flagged.push_back(row);
        EXPECT_EQ(flagged, k.flagged) << "item " << k.item;
        for (int row = 1; row <= RowCount(k.item); ++row)
            EXPECT_EQ(LineFlags(k.item, row, k.s14)[1] == "1", IsBaseRow(k.item, row, k.s14));
    }
}

TEST_F(Group6StoreTest, TheMadeSheetReplacesTheSheetsLines) {
    // Item 11 at 250 m: five priced rows over a sheet of eight lines.
    calc_.input.tabA1.resize(1, 3, 8);
    calc_.input.tabA1.at(1, 2, 3) = 8;
    run(11, {25000, 2, 3, 1, 15, 100});
    const std::vector<int32_t> codes{501, 502, 503, 504, 505, 0, 0, 0, 0, 0, 0};
    const RowChoice rows = PickRowParts(11, std::vector<double>{250, 2, 3}, 0, {});
    const std::vector<double> qty = RoundRowQty(11, RowQuantities(calctest::heldItem(calc_, 11), {}));
    const auto made = group6::MadeSheetOf(calctest::held(calc_), "推進工機械器具損料(1)", "高耐荷力推進工", "ｍ", rows.lines, codes, qty);
    ASSERT_TRUE(made);
    const int32_t r = jobSheet(8);
    StoreMadeSheet(*JobSheetRecords(job::ShownJobFiles(), r), *made);
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), r);
    EXPECT_DOUBLE_EQ(h.UnitBase, 250);  // the price is per metre
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_EQ(h.SekouQty, 0);
    EXPECT_EQ(h.CalcGroup, 6);
    EXPECT_EQ(h.CalcItem, 11);
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 7001), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    for (int32_t k = 6; k <= 8; ++k) EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).ComponentCode, 0) << k;
    EXPECT_EQ(store::MeiLineCount(job::ShownJobFiles()), 8);
    EXPECT_DOUBLE_EQ(store::GetMeiLine(job::ShownJobFiles(), 1).Quantity[1], qty[0]);

    // A grouting item keeps its daily output in a job sheet's header.
    run(3, {5000, 4000, 10, 25});
    const auto item3 = group6::MadeSheetOf(calctest::held(calc_), "名", "", "本", std::vector<int32_t>{1, 2, 3, 4, 5, 6, kMiscLine},
                                           std::vector<int32_t>{501, 0, 0, 0, 0, 0, 0},
                                           std::vector<double>{1, 1, 1, 1, 1, 1, 27});
    ASSERT_TRUE(item3);
    EXPECT_EQ(item3->engineResult, 57.44f);
    ASSERT_EQ(item3->lines.size(), 2u);
    EXPECT_EQ(item3->lines[1].component, kMiscLine);

    // Items 5 and 10 are refused.
    for (int item : {5, 10}) {
        run(item, {1, 2500, 0, 1500, 1000, 2000, 1000, 0, 1, 2});
        EXPECT_FALSE(group6::MadeSheetOf(calctest::held(calc_), "名", "", "本", {}, {}, {})) << item;
    }
}

}  // namespace
