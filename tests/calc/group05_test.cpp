// Group 5 (paving, road replacement, repairs per bridge, cleaning) as plain
// code: the engine's results and slot types, the row lines with their
// percentage rows, the row quantities and their rounding, the price of one
// unit, the conditions OK needs, the store rules, and the names and
// specifications composed from the boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/compute.h"
#include "calc/groups/group05_engine.h"
#include "calc/groups/group05_names.h"
#include "calc/groups/group05_rows.h"
#include "calc/groups/group05_slots.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "platform/vb/error.h"

#include "engine_fixture.h"

namespace group05_test {

using namespace calc;
using namespace calc::group5;

class Group5Test : public calctest::EngineFixture {
protected:
    // Both tables sized a x b x c, every cell 0.
    void tables(int a, int b, int c) {
        calc_.input.tabA1.resize(a, b, c);
        calc_.input.tabA2.resize(a, b, c);
    }
    float& A1(int i, int j, int k) { return calc_.input.tabA1.at(i, j, k); }
    float& A2(int i, int j, int k) { return calc_.input.tabA2.at(i, j, k); }
    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 5, item, std::move(codes));
        return calctest::run(calc_, CalcGroup5);
    }
    WorkSlots& w() { return calc_.result.work; }
};

TEST_F(Group5Test, PavingKeepsTheTypesOfItsValues) {
    tables(12, 3, 12);
    A1(1, 1, 1) = 2.35f;
    A2(1, 1, 1) = 2.35f;
    A2(2, 1, 1) = 0.05f;
    EXPECT_EQ(run(1, {1, 50, 0, 1}), 0);
    // A table value widened exactly to double precision.
    EXPECT_EQ(calc_.result.value, 2.3499999046325684);
    EXPECT_TRUE(Thickness(w()).isInteger());
    EXPECT_TRUE(Density(w()).isSingle());
    // Option 1 fixes K at 0.1 whatever table 2 holds.
    EXPECT_TRUE(ExtraRate(w()).isDouble());
    EXPECT_EQ(ExtraRate(w()).number(), 0.1);
    run(1, {2, 50, 0, 1});
    EXPECT_TRUE(ExtraRate(w()).isSingle());
    EXPECT_EQ(ExtraRate(w()).number(), static_cast<double>(0.05f));
    // Item 3's K is fixed and its density is the one entered, also when
    // condition 0 is unanswered.
    run(3, {0, 50, 0, 0, 0, 235});
    EXPECT_EQ(ExtraRate(w()).number(), 0.07);
    EXPECT_EQ(Density(w()).number(), 2.35);
    EXPECT_EQ(calc_.result.value, 0);
}

TEST_F(Group5Test, MixtureKindsAndThicknessClasses) {
    tables(12, 3, 12);
    for (int i = 1; i <= 12; ++i) A2(i, 1, 1) = static_cast<float>(i);
    A1(1, 1, 1) = 300;
    A1(2, 1, 1) = 200;
    A1(1, 1, 2) = 250;
    struct Case {
        int item;
        std::vector<int16_t> codes;
        double density, output;
    };
    const std::vector<Case> cases{
        {4, {1, 50, 2, 12}, 5, 250},  // kind 12: row 5
        {4, {1, 50, 2, 13}, 0, 250},  // kind 13: no density
        {4, {1, 50, 2, 6}, 4, 250},
        {6, {1, 50, 11}, 3, 300},     // the 50 mm class
        {6, {1, 51, 1}, 2, 200},      // above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(run(c.item, c.codes), 0);
        EXPECT_EQ(Density(w()).number(), c.density);
        EXPECT_EQ(calc_.result.value, c.output);
    }
}

TEST_F(Group5Test, RoadReplacementTimesAndWorkFactor) {
    // The work factor 0.66 x (TB1, or TB + TB2, + 2 TD + TF) to hundredths
    // (+ 0.5001), TD 0.7 counted twice and TF 0.9 once.
    struct Case {
        int16_t c3, c2, c4;
        double tb, tb1, tb2;
        double result;
    };
    // Thicknesses in tenths of a cm.
    const std::vector<Case> cases{
        {2, 150, 400, 1.1, 0, 2.1, 3.63},   // 0.66 x (1.1 + 2.1 + 1.4 + 0.9) = 0.66 x 5.5 = 3.63
        {2, 151, 400, 1.3, 0, 2.1, 3.76},   // 0.66 x 5.7 = 3.762
        {2, 401, 800, 0, 0, 2.8, 3.37},     // 0.66 x 5.1 = 3.366
        {3, 150, 1200, 0, 0, 3.5, 3.83},    // 0.66 x 5.8 = 3.828
        {1, 150, 400, 0, 2, 0, 2.84},       // 0.66 x (2 + 2.3) = 2.838
        {1, 150, 401, 0, 3.3, 0, 3.7},      // 0.66 x 5.6 = 3.696
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.c3 << " " << c.c2 << " " << c.c4);
        // TD 0.7, TF 0.9; TD counted 3 - 1 = 2 times, TF once.
        EXPECT_EQ(run(9, {1, 1, c.c2, c.c3, c.c4, 0, 3, 0, 0, 1}), 0);
        EXPECT_EQ(TB(w()).number(), c.tb);
        EXPECT_EQ(TB1(w()).number(), c.tb1);
        EXPECT_EQ(TB2(w()).number(), c.tb2);
        EXPECT_DOUBLE_EQ(calc_.result.value, c.result);
    }
    run(9, {1, 1, 150, 1, 400});
    EXPECT_TRUE(TB1(w()).isInteger());
    EXPECT_EQ(TDCount(w()), -1.0f);  // condition 6 unanswered
}

TEST_F(Group5Test, DaysPerBridgeAndOperatingTimes) {
    tables(1, 14, 4);
    struct Case {
        int item;
        std::vector<int16_t> codes;
        std::vector<std::tuple<int, int, float>> a1, a2;
        double result;
    };
    const std::vector<Case> cases{
        {10, {1235}, {{1, 1, 0.05f}, {1, 2, 1}}, {}, 1.62},
        {11, {1235}, {{1, 1, 0.05f}, {1, 2, 1}}, {}, 1.62},
        // A sum of exactly 1.25 days: one decimal for item 12, two else.
        {10, {100}, {{1, 1, 0.25f}, {1, 2, 1}}, {}, 1.25},
        {12, {100, 1}, {{1, 1, 0.25f}, {1, 2, 1}}, {}, 1.3},
        {13, {100, 1}, {{1, 1, 0.25f}, {1, 2, 1}}, {}, 1.25},
        {12, {100, 0}, {{1, 1, 0.25f}, {1, 2, 1}}, {}, 0},  // no class: no days
        // 100 m x 0.05 m3 / 2.5, no distance.
        {20, {100, 0, 5}, {{1, 1, 2.5f}, {1, 2, 20}}, {}, 2},
        // 1 km at 8.1 km an hour: five decimals.
        {14, {1, 100, 0, 1}, {{1, 1, 8.1f}, {3, 1, 20}}, {}, 0.12346},
        {14, {7, 100, 0, 1}, {{1, 1, 8.1f}, {3, 1, 20}}, {}, 0},  // no such kind
        // 12.5 km at 8, 3 km at 20.
        {15, {1250, 300, 1}, {{3, 1, 8}, {4, 1, 20}}, {}, 1.7125},
        // 100 m at 50 plus 100 x 0.01 x 2, 1 km at 20.
        {17, {100, 100, 1, 1}, {{1, 1, 50}, {6, 1, 0.01f}, {11, 1, 2}, {12, 1, 20}}, {}, 4.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " " << c.result);
        calc_.input.tabA1.resize(1, 14, 4);
        for (const auto& [j, k, v] : c.a1) A1(1, j, k) = v;
        EXPECT_EQ(run(c.item, c.codes), 0);
        EXPECT_NEAR(calc_.result.value, c.result, 1e-12);
    }
    // Items 17 to 21 count their quantity as the stored 16-bit code.
    run(19, {12, 0, 1});
    EXPECT_TRUE(Quantity(w()).isInteger());
}

TEST_F(Group5Test, ItemsWithoutRulesLeaveEverythingAndAZeroRateIsAnError) {
    tables(1, 8, 4);
    for (int item : {5, 7, 8}) {
        calc_.result.value = 7;
        Thickness(w()) = 3.5;
        EXPECT_EQ(run(item, {1, 1, 1}), 0);
        EXPECT_EQ(calc_.result.value, 7);
        EXPECT_EQ(Thickness(w()).number(), 3.5);
    }
    // Item 16 without condition 4: the cleaning rate is multiplied by 0.
    A1(1, 3, 1) = 8;
    A1(1, 4, 1) = 20;
    calctest::choose(calc_, 5, 16, {100, 100, 1, 1});
    const std::optional<CalcResult> run = Compute(calctest::nextInput(calc_));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->invalid, 1);
    EXPECT_EQ(run->value, 0);
}

TEST_F(Group5Test, RowLinesWithTheirPercentageRows) {
    struct Case {
        int item;
        std::vector<double> values;
        std::vector<int32_t> lines;
    };
    const std::vector<Case> cases{
        {1, {1}, {5, 6, 7, 8, 1, 2, kMiscRow}},
        {1, {4}, {5, 6, 7, 0, 0, 0, kMiscRow}},  // no class: rows 4 to 6 without lines
        {2, {1, 0, 0, 2}, {6, 0, 9, 1, 2, 3, 0}},
        {3, {2, 0, 1, 1, 0.5}, {6, 7, 8, 9, 10, 11, 4, 5, 0, kSandRow, kMiscRow}},
        {4, {1, 0, 2, 3, 1}, {10, 11, 12, 15, 25, 2, 5, 6, 0, kSandRow, kMiscRow}},
        {4, {3, 0, 2}, {10, 11, 12, 0, 0, 0, 0, 0, 0, kSandRow, kMiscRow}},
        {8, {}, {2, 3, 4, 5, 6, 7, 1, kMiscRow}},
        // Row 6 follows condition 0; option 1 of condition 6 empties rows 4 and 8.
        {9, {2, 0, 0, 3, 0, 0, 1, 2}, {1, 2, 3, 0, 0, 7, 5, 0, 13, 14, 16, kMiscRow}},
        {14, {5, 0, 0, 0, 0, 2}, {1, 2, 7, 10, 9, kMiscRow}},
        {15, {0, 0, 0, 1, 1}, {1, 2, 3, 4, 0, 5, 3, kMiscRow}},
        {16, {0, 0, 0, 3, 0, 1}, {1, 2, 3, 6, 4, 2, kMiscRow}},
        {19, {0, 0, 0, 2}, {1, 2, 3, 4, 5, kMiscRow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(RowLines(c.item, c.values), c.lines);
        EXPECT_EQ(static_cast<int>(c.lines.size()), RowCount(c.item));
    }
}

TEST_F(Group5Test, RowQuantitiesAndTheirRounding) {
    struct Case {
        int item, row;
        double q, rounded;
    };
    for (const Case& c : std::vector<Case>{{15, 2, 1.23456, 1.2},
                                           {15, 7, 0.012345, 0.012},
                                           {16, 5, 0.0125, 0.013},
                                           {3, 1, 12.345, 12.35},
                                           {12, 1, 0.125, 0.13},
                                           {12, 1, 2.45, 2.5}})
        EXPECT_EQ(RoundRowQty(c.item, c.row, c.q), c.rounded) << c.item << " " << c.q;

    // Item 1: c0 1, a daily output of 300, S16 := condition 3 = 1.
    tables(2, 3, 3);
    A1(1, 1, 1) = 300;
    A1(2, 1, 1) = 5;
    A2(1, 1, 1) = 2.35f;
    run(1, {1, 50, 0, 1});
    std::vector<double> q = RowQuantities(calctest::heldItem(calc_, 1));
    ASSERT_EQ(q.size(), 7u);
    EXPECT_EQ(q[0], 0.33);
    EXPECT_EQ(q[1], 1);
    EXPECT_EQ(q[2], 1.7);
    EXPECT_EQ(q[3], 12.9);  // 5 x 2.35 x 1.1
    EXPECT_EQ(q[6], 5);
    // No daily output: no quantity, the material and 諸雑費 rows included.
    run(1, {0, 50, 0, 1});
    for (double x : RowQuantities(calctest::heldItem(calc_, 1))) EXPECT_EQ(x, 0);

    // Item 2 without a daily output cannot divide.
    run(2, {1, 50, 1, 1, 1});
    calc_.result.value = 0;
    EXPECT_THROW(RowQuantities(calctest::heldItem(calc_, 2)), vb::PlatformError);
}

TEST_F(Group5Test, PricePerUnitAndPercentRows) {
    for (int item = 1; item <= 21; ++item) {
        const double want = item >= 10 && item <= 16 ? 123456 : 1234;
        EXPECT_EQ(UnitPrice(item, 123456), want) << item;
        EXPECT_EQ(UnitPrice(item, -123456), -want) << item;
    }
    EXPECT_EQ(PercentAmount(5, 12345), 617);
    EXPECT_TRUE(IsPercentRow(4, 10));
    EXPECT_TRUE(IsPercentRow(4, 11));
    EXPECT_FALSE(IsPercentRow(1, 6));
    EXPECT_FALSE(IsPercentRow(7, 6));
}

TEST_F(Group5Test, ConditionsOkNeeds) {
    struct Case {
        int item;
        std::vector<int16_t> cond;
        std::optional<int> missing;
    };
    const std::vector<Case> cases{
        {1, {1, 1, 1, 0, 1}, std::nullopt},  // the one before last is optional
        {1, {1, 1, 0, 1, 1}, 2},
        {2, {1, 0, 0, 0, 2, 0}, std::nullopt},  // condition 4 at option 2
        {2, {1, 1, 1, 0, 1, 0}, 3},
        {3, {1, 1, 1, 1, 0, 1}, std::nullopt},  // no length of condition 4
        {6, {1, 1, 1, 1, 1, 0}, 5},
        {9, {1, 1, 1, 1, 1, 1, 0, 1, 1, 1}, 6},  // TD's count unanswered
        {9, {1, 0, 0, 0, 0, 0, 1}, std::nullopt},
        {12, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(MissingCondition(c.item, c.cond, static_cast<int>(c.cond.size()) - 1), c.missing);
    }
}

TEST_F(Group5Test, MadeSheetsByItem) {
    tables(12, 3, 12);
    A1(1, 1, 1) = 600;  // item 8's first value
    struct Case {
        int item;
        std::vector<int16_t> codes;
        int16_t sheetQty;
        float daily;
    };
    const std::vector<Case> cases{
        {12, {100, 1}, 1, 0}, {10, {100}, 1, -1}, {8, {50}, 100, 600}, {9, {0, 1, 100, 1, 100}, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        run(c.item, c.codes);
        if (c.item == 10) calc_.result.value = 1.62;
        const std::vector<int32_t> rows(static_cast<std::size_t>(RowCount(c.item)), 0);
        const auto made = MadeSheetOf(calctest::held(calc_), "名", "", "橋", rows);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->sheetQty, c.sheetQty);
        EXPECT_EQ(made->unitBase, 1);
        EXPECT_EQ(made->multiplier, 1);
        EXPECT_EQ(made->zappiMode, "");
        EXPECT_EQ(made->engineResult.value_or(-9), c.daily < 0 ? 1.62f : c.daily);
    }

    // Item 4 with rows 4 and 5 unpriced: rows 1 to 3, 6 to 9 and the two
    // percentage rows, base-2 marks on the priced rows only.
    for (int i = 1; i <= 12; ++i) A2(i, 1, 1) = A2(i, 1, 2) = static_cast<float>(i);
    A1(1, 1, 1) = 200;
    A2(7, 1, 1) = 2;
    run(4, {1, 50, 1, 1, 1, 1, 0});
    const std::vector<int32_t> codes{101, 102, 103, 0, 0, 104, 105, 106, 107, 0, 0};
    const auto made = MadeSheetOf(calctest::held(calc_), "舗装工", "", "ｍ2", codes);
    ASSERT_TRUE(made);
    std::vector<int32_t> components;
    std::vector<std::string> marks;
    for (const auto& l : made->lines) {
        components.push_back(l.component);
        marks.push_back(l.flags[1]);
    }
    EXPECT_EQ(components, (std::vector<int32_t>{101, 102, 103, 104, 105, 106, 107, kSandRow, kMiscRow}));
    EXPECT_EQ(marks, (std::vector<std::string>{"1", "1", "1", "1", "1", "1", "1", "", ""}));
    EXPECT_EQ(made->lines[0].quantity, 0.5);  // 100 / 200
}

TEST_F(Group5Test, NamesAndSpecificationsKeepTheirBlanks) {
    const std::vector<std::vector<std::string>> opts(8, {"甲", "乙", "丙", "丁", "戊", "己", "庚"});
    struct Case {
        int item, changed;
        std::vector<std::string> boxes;
        std::string name, spec;
    };
    const std::vector<Case> cases{
        {1, 0, {"1", "50", "", "2"}, "透水性ｱｽﾌｧﾙﾄ  甲", "1.4≦施工幅    t=50mm  乙"},
        {1, 0, {"3", "", "", "2"}, "透水性ｱｽﾌｧﾙﾄ  丙", "乙"},
        {3, 0, {"1", "50", "", "", "", ""}, "排水性ｱｽﾌｧﾙﾄ  甲", "車道及び路肩 2.4≦b  厚50mm    "},
        {3, 1, {"2", "", "", "", "", ""}, "排水性ｱｽﾌｧﾙﾄ  乙", "車道及び路肩 b＜1.4 "},  // never stops
        {6, 1, {"1", "50", "", "2"}, "舗装工(人力) 甲 t=50mm  ", "t≦50mm       乙"},
        {6, 1, {"", "51", "2", ""}, "舗装工(人力) t=51mm  ", "50＜t≦70mm  "},
        {6, 1, {"", "51", "7", ""}, "舗装工(人力) t=51mm  ", "50＜t≦100mm "},
        {6, 3, {"", "", "", "1"}, "舗装工(人力) ", " 甲"},
        {4, 0, {"1", "50", "2", "", "1"}, "舗装工(機械) 甲 t=50mm  ", "乙 甲"},
        {17, 0, {"120", "5"}, "管渠清掃作業(組合せ作業)", "清掃延長120m   移動距離5Km  "},
        {9, 1, {"", "2"}, "道路打換工 ", " 乙"},
        {12, 0, {"2.5"}, "断面修復工(左官工法)", "施工量 2.5m3/橋"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " " << c.name);
        const ChangeOutcome o = ConditionChanged(c.item, c.changed, c.boxes, opts);
        EXPECT_TRUE(o.recompute);
        EXPECT_FALSE(o.badNumber);
        EXPECT_EQ(o.name, c.name);
        EXPECT_EQ(o.spec, c.spec);
    }
    // An emptied box stops items 1, 2, 4 and 6 and 8 to 21 (these still
    // choose their rows and show the bare item name).
    EXPECT_FALSE(ConditionChanged(1, 1, std::vector<std::string>{"1", ""}, opts).recompute);
    const ChangeOutcome stopped = ConditionChanged(14, 1, std::vector<std::string>{"1", "", "3"}, opts);
    EXPECT_FALSE(stopped.recompute);
    EXPECT_TRUE(stopped.pickRows);
    EXPECT_EQ(stopped.name, "路面清掃工");
    // An option number past the option table is a bad number.
    EXPECT_TRUE(ConditionChanged(1, 0, std::vector<std::string>{"72", "50", "", ""}, opts).badNumber);
}

TEST_F(Group5Test, ItemRulesOnOtherBoxes) {
    const std::vector<std::vector<std::string>> opts(8, {"甲", "乙", "丙"});
    // Item 2: line 4 only for condition 0's option 1; emptied without a
    // change of its own, so the name stands.
    ChangeOutcome o = ConditionChanged(2, 0, std::vector<std::string>{"2", "50", "1", "1", "1"}, opts);
    EXPECT_EQ(o.name, "乙  t=50mm   甲");
    EXPECT_TRUE(o.recompute);
    EXPECT_NE(std::find(o.boxes.begin(), o.boxes.end(), std::pair<int, std::string>{4, ""}), o.boxes.end());
    EXPECT_NE(std::find(o.shown.begin(), o.shown.end(), std::pair<int, bool>{4, false}), o.shown.end());
    // Condition 4 at option 2: lines 1 to 3 out of use, box 2 held at 1.
    o = ConditionChanged(2, 4, std::vector<std::string>{"1", "50", "2", "1", "2"}, opts);
    EXPECT_NE(std::find(o.boxes.begin(), o.boxes.end(), std::pair<int, std::string>{2, "1"}), o.boxes.end());
    EXPECT_NE(std::find(o.boxes.begin(), o.boxes.end(), std::pair<int, std::string>{1, ""}), o.boxes.end());
    EXPECT_NE(std::find(o.shown.begin(), o.shown.end(), std::pair<int, bool>{3, false}), o.shown.end());
    // Items 4 and 6 hold a condition at option 2 with the fixed text 無.
    o = ConditionChanged(4, 4, std::vector<std::string>{"1", "50", "1", "1", "3", "1", ""}, opts);
    EXPECT_EQ(o.boxes.back(), (std::pair<int, std::string>{5, "2"}));
    EXPECT_EQ(o.labels.back(), (std::pair<int, std::string>{5, "無"}));
    o = ConditionChanged(6, 3, std::vector<std::string>{"1", "50", "1", "3", "1", ""}, opts);
    EXPECT_EQ(o.boxes.back(), (std::pair<int, std::string>{4, "2"}));
    EXPECT_EQ(o.labels.back(), (std::pair<int, std::string>{4, "無"}));
    EXPECT_EQ(LayerGuide(2), "一層当たりの仕上り厚さは\r\n下層路盤は20cm\r\n上層路盤は15cmまで");
    EXPECT_FALSE(LayerGuide(1));
}

}  // namespace
