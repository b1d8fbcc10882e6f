// Group 1 (earthwork): the engine's roundings, distance classes and
// failures on small tables; the row choice, pricing and store rules; the
// refused and dependent conditions and the composed names.
#include <gtest/gtest.h>

#include "calc/compute.h"
#include "calc/groups/group01_engine.h"
#include "calc/groups/group01_names.h"
#include "calc/groups/group01_rows.h"
#include "calc/groups/group01_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "platform/vb/reset_registry.h"

#include "engine_fixture.h"

namespace group01_test {

using namespace calc;

// Runs the group 1 engine and the functions around it on hand-filled tables and compares the
// outcome with fixed numbers. An engine case goes in a set order: fill the tables, put in the item
// and its answers, run, then read the value and the work slots from the shared calculation
// `calc_`. The tables and slots outlive a change of answers, so a loop can run twice on one
// filling, and stale values are planted on purpose to show that a run overwrites them or leaves
// them alone. The cases on row choice, pricing, stored sheets and composed names call their
// functions directly and need no engine run.
class Group1Test : public calctest::EngineFixture {
protected:
    void answers(int item, std::vector<int16_t> codes) { calctest::choose(calc_, 1, item, std::move(codes)); }
    // Returns the engine's invalid flag: 0 when a result was formed, 1 when it was refused. The
    // value itself stays in `calc_.result.value`.
    int16_t run() { return calctest::run(calc_, CalcGroup1); }
    // Item 3's tables: q = 0.8, Cm = 30 in column 2, E = `e` at plane 1,
    // row 1, column 3.
    void draglineTables(float e, float cm = 30) {
        HeadedTables& t = calc_.input.tabB;
        // Index 0 is a filler, since the tables count from 1. Table 1 is 1 × 1, table 2 is 1 × 4
        // and table 3 is 3 × 3 in each of 2 planes. The failure cases rely on these limits: column
        // 5 of table 2, column 4 of table 3 and plane 3 lie just outside.
        t.Rows = {0, 1, 1, 3};
        t.Cols = {0, 1, 4, 3};
        t.Planes = 2;
        // sizeTable gets nothing but the table number, so Rows, Cols and Planes must be set before
        // it, and the cells may be written only after it.
        for (int k = 1; k <= 3; ++k) t.sizeTable(k);
        t.v1(1, 1) = 0.8f;
        t.v2(1, 2) = cm;
        t.v3(1, 1, 3) = e;
    }
    // Haulage tables of truck class 1: class k's upper bound k km in rows
    // 1 and 2, its days in rows 3 and 4; no correction rates.
    void haulTables(int classes, int k, float days) {
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(1, 4, classes);
        for (int c = 1; c <= classes; ++c) {
            s.input.tabA1.at(1, 1, c) = static_cast<float>(c);
            s.input.tabA1.at(1, 2, c) = static_cast<float>(c);
        }
        // Days go to class k alone. A test that expects these days therefore also proves that the
        // distance was put into class k.
        s.input.tabA1.at(1, 3, k) = days;
        s.input.tabA1.at(1, 4, k) = days;
        s.input.tabA2.resize(1, 1, 5);
    }
};

// The dragline value is 3600 × 0.8 × E / 30: E = 0.75 gives 72, and condition 5 = 2 lowers E to
// 0.70, which gives 67.2. For the haulage items the engine's result is the class's days, rounded
// by the item's own rule.
TEST_F(Group1Test, TheEngineRoundsEachItemByItsOwnRule) {
    struct Case {
        const char* what;
        int item;
        float days;       // haulage items: the class's days
        int16_t c5;       // item 3: condition 5
        double result;
    } cases[] = {
        {"dragline", 3, 0, 1, 72},
        {"dragline, efficiency lowered by 0.05", 3, 0, 2, 67.2},
        {"item 5 below 1: two decimals", 5, 0.984f, 0, 0.98},
        {"item 5 from 1: one decimal, half up", 5, 1.25f, 0, 1.3},
        {"item 5 from 1: one decimal, down", 5, 1.24f, 0, 1.2},
        {"item 7 below 1: three decimals", 7, 0.9875f, 0, 0.988},
        {"item 14: two decimals", 14, 2.345f, 0, 2.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.item == 3) {
            draglineTables(0.75f);
            answers(3, {1, 2, 1, 1, 3, c.c5});
        } else {
            // The number of classes differs by item: 18 for item 5, 17 for item 14 and 16 for item
            // 7. The days are placed in class 3, which the distance code 30 below selects.
            haulTables(c.item == 5 ? 18 : c.item == 14 ? 17 : 16, 3, c.days);
            answers(c.item, {1, 30, 1, 1, 1});  // 3.0 km: class 3
        }
        EXPECT_EQ(run(), 0);
        EXPECT_DOUBLE_EQ(calc_.result.value, c.result);
    }
}

// Upper bounds are inclusive. With class k ending at k km, code 30 (3.0 km) is still class 3 and
// 31 (3.1 km) is class 4. Zero and negative distances fall into class 1, and 181 (18.1 km) lies
// past the 18th bound and gets class 0.
TEST_F(Group1Test, ADistanceOnAClassBoundBelongsToThatClass) {
    struct Case {
        int16_t code;  // distance × 10
        float cls;
    } cases[] = {{30, 3}, {31, 4}, {29, 3}, {10, 1}, {0, 1}, {-5, 1}, {181, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        haulTables(18, 3, 0.5f);
        answers(5, {1, c.code, 1, 1, 1});
        run();
        // The flag and the value of the run are not compared in this loop, because the cases land
        // in different classes and days are filled for class 3 alone. What counts is the class and
        // the distance the engine leaves in its slots.
        EXPECT_EQ(group1::DistanceClass(calc_.result.work), c.cls);
        EXPECT_EQ(group1::Distance(calc_.result.work).number(), c.code / 10.0);
    }
    // Beyond the last bound: no class, no days, invalid.
    answers(5, {1, 181, 1, 1, 1});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(calc_.result.value, 0);
}

TEST_F(Group1Test, ItemsWithoutAFormulaNeverTakeAnotherCalculationsResult) {
    for (int item : {1, 2, 4, 8, 9, 10}) {
        SCOPED_TRACE(item);
        // The value is planted again before each run, so that an item that merely returned without
        // writing would still show 72 and fail.
        calc_.result.value = 72;  // left by an earlier calculation
        answers(item, {1, 1, 1, 1, 1});
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(calc_.result.value, 0);
    }
}

// Each case starts from the answers {1, 2, 1, 1, 3} with a cycle time of 30, which give a valid
// 72, and spoils one thing. The value planted before the run is that same 72, so a result left
// standing would look exactly like a correct one.
TEST_F(Group1Test, AMissingAnswerATableIndexOutsideItsTableOrAZeroCycleMakeItInvalid) {
    struct Case {
        const char* what;
        std::vector<int16_t> codes;
        float cm;
    } cases[] = {
        {"condition 4 unanswered", {1, 2, 1, 1, 0}, 30},
        {"column 5 of table 2 does not exist", {1, 5, 1, 1, 3}, 30},
        {"column 4 of table 3 does not exist (no reading into the next row)", {1, 2, 1, 1, 4}, 30},
        {"plane 3 does not exist", {1, 2, 1, 4, 3}, 30},
        {"a zero cycle time", {1, 2, 1, 1, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draglineTables(0.75f, c.cm);
        calc_.result.value = 72;
        answers(3, c.codes);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(calc_.result.value, 0);
    }
}

TEST_F(Group1Test, Item11ReadsPlane3ForMachineClasses3And4AndTheWorkerFactorOnlyFor4) {
    HeadedTables& t = calc_.input.tabB;
    t.Rows = {0, 2, 1, 6};
    t.Cols = {0, 1, 1, 3};
    t.Planes = 3;
    for (int k = 1; k <= 3; ++k) t.sizeTable(k);
    // Row 2 of table 1 holds the worker factor and one cell of plane 3 holds the output. Both
    // machine classes of the loop must reach the same 125, since they share that plane.
    t.v1(2, 1) = 0.3f;
    t.v3(3, 3, 2) = 125;  // plane 3, row 2 × 2 - 2 + 1, column 2
    for (int16_t c0 : {4, 3}) {
        SCOPED_TRACE(c0);
        // The slot is reset to 7 before each run. Class 4 must replace it with 0.3, while class 3
        // must leave the 7; without the reset the second run would find the 0.3 of the first.
        group1::WorkerFactor(calc_.result.work) = int16_t{7};
        answers(11, {c0, 1, 2, 2, 2});
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(calc_.result.value, 125);
        EXPECT_EQ(group1::Plane(calc_.result.work), WorkValue(int16_t{3}));
        EXPECT_EQ(group1::WorkerFactor(calc_.result.work).number(), c0 == 4 ? 0.3f : 7);
    }
    // The sheet's quantity is days per 100 units: 100 / 125 = 0.8.
    EXPECT_DOUBLE_EQ(group1::ScaledRowQuantity(11, 125), 0.8);
}

// The last two columns are the expected machine and worker rows. The call passes {99, -1} as the
// earlier rows, so 99 or -1 in the answer means the row was left alone, whereas a worker row of 0
// was set to none. The boxes are compared as text, which is why "10" does not act as a number
// above "4".
TEST_F(Group1Test, TheRowChoiceFollowsTheBoxesAsTheFormShowsThem) {
    struct Case {
        int item;
        std::vector<std::string> boxes;
        int32_t machine, worker;
    } cases[] = {
        {5, {"4", "12", "3", "1", "3"}, 2 + 3 + 12, -1},
        {7, {"6", "12", "1", "1", "2"}, 1 + 6, -1},
        {7, {"8", "12", "1", "1", "2"}, 99, -1},  // box 0 outside the bases: unchanged
        {5, {"10", "12", "1", "1", "1"}, 1, -1},  // "10" sorts between "1" and "3"
        {7, {"10", "12", "1", "1", "1"}, 3, -1},
        {11, {"3", "1", "2", "1"}, 0, 0},
        {11, {"4", "1", "3", "1"}, 4, 11},
        {12, {"2", "1", "1", "1"}, 7, 0},
        {12, {"3", "1", "2", "1"}, 5, 8},
        {15, {"1", "4", "1", "1"}, 2, -1},
        {3, {"1"}, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " box 0 " << c.boxes[0]);
        const group1::RowLines r = group1::PickRowParts(c.item, c.boxes, {99, -1});
        EXPECT_EQ(r.machine, c.machine);
        EXPECT_EQ(r.worker, c.worker);
    }
    const std::vector<std::string> boxes = {"2", "1", "1", "3"};
    // With these boxes, condition 3 of item 11 is given the code 1 although its box says 3.
    // Condition 2 has no override and keeps its own code.
    EXPECT_EQ(group1::CodeOverride(11, 3, boxes), int16_t{1});
    EXPECT_FALSE(group1::CodeOverride(11, 2, boxes));
}

// An empty unit means that the item has no price rule. For items 5 and 7 the unit depends on
// condition 0: item 5 prices by 100 units at 3 and by 10 at 4, item 7 by 100 at 6 and by 10 at 5.
TEST_F(Group1Test, ItemsPriceByTheirRuleAndUnitAndThoseWithoutAResourceLineMakeNoPrice) {
    struct Case {
        int item;
        int16_t c0;
        std::optional<int16_t> unit;
        bool step;
        double bias;
    } cases[] = {
        {5, 3, 100, true, 0.00001}, {5, 4, 10, true, 0.001}, {6, 3, 10, true, 0.0001},
        {7, 6, 100, false, 0.0001}, {7, 5, 10, false, 0.0001}, {11, 1, 100, false, 0.00001},
        {3, 1, 100, false, 0},      {13, 1, std::nullopt, false, 0}, {14, 1, std::nullopt, false, 0},
        {1, 1, std::nullopt, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto p = group1::PricingOf(c.item, c.c0);
        ASSERT_EQ(p.has_value(), c.unit.has_value());
        if (!p) continue;
        EXPECT_EQ(p->roundUnit, *c.unit);
        EXPECT_EQ(p->withStep, c.step);
        EXPECT_EQ(p->bias, c.bias);
    }
    // Items 11 and 12: 0.8 days per 100 units at 17,500 plus 0.3 workers at
    // 21,600, per unit; without a worker row the machine alone.
    EXPECT_EQ(group1::DailyOutputPrice(125, 17500, 21600.0, 0.3), 204);
    // The machine alone makes 0.8 × 17,500 / 100 = 140. With the workers above, (14,000 + 6,480) /
    // 100 = 204.8 is cut to 204, not rounded up.
    EXPECT_EQ(group1::DailyOutputPrice(125, 17500, std::nullopt, 0.3), 140);
    // Item 5 for 10 units: the amount raised by the step, divided by 10.
    const auto p = group1::PricingOf(5, 4);
    EXPECT_EQ(ScaledRulePrice(12345, p->roundUnit, p->withStep, p->bias), 1235);
}

// Items 3, 11 and 15 turn the result into days per 100 units: 100 / 30 = 3.33 becomes 3.3 for item
// 3, 100 / 300 becomes 0.33 for item 11 and 100 / 72 becomes 1.4 for item 15. Items 5 and 7 take
// the result as it is, and their sheet quantity follows condition 0.
TEST_F(Group1Test, TheMadeSheetTakesGroup1sQuantitiesAndFields) {
    struct Case {
        int item;
        int16_t c0;
        double result;
        double quantity;
        int16_t sheetQty;
        const char* zappi;
        bool keepsResult;
    } cases[] = {
        {3, 1, 125, 0.8, 100, "", false},  {3, 1, 40, 2.5, 100, "", false},  {3, 1, 30, 3.3, 100, "", false},
        {11, 1, 300, 0.33, 100, "", true}, {5, 4, 1.3, 1.3, 10, "1", false}, {5, 3, 1.3, 1.3, 100, "1", false},
        {7, 6, 0.988, 0.988, 100, "", false}, {7, 5, 0.988, 0.988, 10, "", false}, {15, 1, 72, 1.4, 100, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " R " << c.result);
        answers(c.item, {c.c0, 1, 1, 1, 1});
        calc_.result.value = c.result;
        const int32_t rows[] = {301};
        const auto made = MadeSheetOf(calctest::held(calc_), "名", "規格", "m3", rows);
        ASSERT_TRUE(made);
        ASSERT_EQ(made->lines.size(), 1u);
        EXPECT_DOUBLE_EQ(made->lines[0].quantity, c.quantity);
        EXPECT_EQ(made->sheetQty, c.sheetQty);
        EXPECT_EQ(made->zappiMode, c.zappi);
        EXPECT_EQ(made->engineResult.has_value(), c.keepsResult);
    }
    // The worker row takes the worker factor.
    answers(12, {1, 2, 1, 1});
    calc_.result.value = 56;
    group1::WorkerFactor(calc_.result.work) = 0.3;
    const int32_t rows[] = {301, 101};
    const auto made = MadeSheetOf(calctest::held(calc_), "名", "規格", "m3", rows);
    ASSERT_EQ(made->lines.size(), 2u);
    // The machine row takes 100 / 56 = 1.786, rounded to 1.79. The second row takes the 0.3 from
    // the work slot, so that slot must be filled before the sheet is made.
    EXPECT_DOUBLE_EQ(made->lines[0].quantity, 1.79);
    EXPECT_DOUBLE_EQ(made->lines[1].quantity, 0.3);
    // Items 13 and 14 have no resource line: refused with the reason.
    for (int item : {13, 14}) {
        answers(item, {1, 1, 1, 1, 1});
        calc_.result.value = 50;
        EXPECT_FALSE(MadeSheetOf(calctest::held(calc_), "名", "規格", "m3", rows)) << item;
        EXPECT_FALSE(itemTraitsOf(1, item).storeRefusal.empty()) << item;
    }
    EXPECT_TRUE(itemTraitsOf(1, 3).storeRefusal.empty());
}

TEST_F(Group1Test, AConditionChangeRefusesHidesOrComposes) {
    // The letter stands for the condition and the digit for the option, so an expected text tells
    // which box supplied which part. For item 3 the boxes 1, 2, 3, 1, 2 give the name part D1 and
    // the specification "A1 C3 B2 E2".
    const std::vector<std::vector<std::string>> options = {
        {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"},
        {"B1", "B2"},
        {"C1", "C2", "C3", "C4"},
        {"D1", "D2", "D3"},
        {"E1", "E2", "E3"},
    };
    struct Case {
        const char* what;
        int item, changed;
        std::vector<std::string> boxes;
        bool refused, recompute;
        std::string name, spec;
    } cases[] = {
        {"item 1: 9 with 4 is refused", 1, 2, {"9", "1", "4"}, true, false, "", ""},
        {"item 1: 5 with 3 computes", 1, 2, {"5", "1", "3"}, false, true, "", ""},
        {"item 3 composes", 3, 3, {"1", "2", "3", "1", "2"}, false, true, "ドラグライン D1", "A1 C3 B2 E2"},
        {"item 3: the changed box cleared", 3, 3, {"1", "2", "3", "", "2"}, false, false, "ドラグライン", ""},
        {"item 5 at 60.0 km", 5, 1, {"1", "60.0", "2", "2", "1"}, false, true, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬費A1 DIDD2 E1",
         " L=60.0km  C2"},
        {"item 5 beyond 60 km", 5, 1, {"1", "60.1", "2", "2", "1"}, false, false, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬費", ""},
        {"item 11", 11, 1, {"1", "2", "1", "1"}, false, true, "ﾊﾞｯｸﾎｳA1 B2", "C1 D1"},
        {"item 12 with 2: the fourth option", 12, 0, {"2", "1", "1", "1"}, false, true, "C4 A2", "B1 D1"},
        {"item 15", 15, 0, {"1", "2", "3", "1", "1"}, false, true, "バックホウ C3 D1", "A1B2 E1"},
    };
    // An outcome can stop short without being a refusal: a cleared box or a distance of 60.1 km
    // gives neither refused nor recompute, and just the fixed start of the name remains. 60.0 km
    // is still accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const group1::ChangeOutcome o = group1::ConditionChanged(c.item, c.changed, c.boxes, options);
        EXPECT_EQ(o.refused, c.refused);
        EXPECT_EQ(o.recompute, c.recompute);
        EXPECT_EQ(o.name, c.name);
        EXPECT_EQ(o.spec, c.spec);
    }
    // Dependent lines: item 3's line 5 by condition 3, item 11's lines 3 and 4.
    auto o = group1::ConditionChanged(3, 3, std::vector<std::string>{"1", "1", "1", "2", "1"}, options);
    EXPECT_EQ(o.lines, (std::vector<std::pair<int, bool>>{{5, false}}));
    EXPECT_EQ(o.codes, (std::vector<std::pair<int, int16_t>>{{5, 0}}));
    o = group1::ConditionChanged(11, 0, std::vector<std::string>{"2", "1", "1", "3"}, options);
    EXPECT_EQ(o.lines, (std::vector<std::pair<int, bool>>{{3, false}, {4, false}}));
    EXPECT_EQ(o.codes, (std::vector<std::pair<int, int16_t>>{{3, 1}, {4, 0}}));
    // Items 5 to 7 without condition 0: no name can be made.
    o = group1::ConditionChanged(6, 1, std::vector<std::string>{"", "12.5", "1", "1", "1"}, options);
    EXPECT_TRUE(o.badNumber);
    EXPECT_FALSE(o.recompute);
    o = group1::ConditionChanged(6, 1, std::vector<std::string>{"1", " 12.5", "1", "1", "1"}, options);
    // The leading blank in the box is dropped before the number is read, and the label ends with a
    // blank of its own.
    EXPECT_EQ(o.distanceLabel, "L=12.5km ");
}

}  // namespace
