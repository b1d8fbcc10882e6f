// Group 2 (sheet piles and rentals): the engine's classes, factors, checks
// and failures on small tables; the row rounding, the 諸雑費 amount, the
// unit price of a total and the store rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "job/koji_store.h"
#include "job/state.h"
#include "calc/groups/group02_engine.h"
#include "support/area_job.h"
#include "calc/groups/group02_lines.h"
#include "calc/groups/group02_names.h"
#include "calc/groups/group02_quantities.h"
#include "calc/groups/group02_rows.h"
#include "calc/groups/group02_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/reset_registry.h"
#include "store/mei_store.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"

#include "engine_fixture.h"

namespace group02_test {

using namespace calc;

// Checks the group 2 calculation from the engine to the stored sheet. Engine cases fill the
// tables, put in the answers, run, and then read the value and the work slots of the shared
// `calc_`; the table cells hold numbers that spell out their own position, so a wrong lookup shows
// in the result. The row lines, quantities, names, guide texts and option windows come from
// functions that take the item with its codes or typed boxes, and some quantity rules also read
// slots that a run must have filled first. A second fixture at the end works on real job files and
// follows one made sheet into its header, lines and slot indexes.
class Group2Test : public calctest::EngineFixture {
protected:
    void answers(int item, std::vector<int16_t> codes) { calctest::choose(calc_, 2, item, std::move(codes)); }
    int16_t run() { return calctest::run(calc_, CalcGroup2); }
    // Table 1 of n × n × n cells, each holding 100a + 10b + c, so that a
    // result tells which cell was read.
    void tables(int n = 9) {
        calc::Calculation& s = calc_;
        // Cell (2, 4, 1) of the first table holds 241, and the same cell of the second holds
        // 241.5, so the half tells the tables apart. Up to n = 9 a number belongs to one cell;
        // with n = 12 some repeat, for example 122 for both (1, 1, 12) and (1, 2, 2).
        for (Table3* t : {&s.input.tabA1, &s.input.tabA2}) {
            t->resize(n, n, n);
            for (int a = 1; a <= n; ++a)
                for (int b = 1; b <= n; ++b)
                    for (int c = 1; c <= n; ++c)
                        t->at(a, b, c) = static_cast<float>(100 * a + 10 * b + c) + (t == &s.input.tabA2 ? 0.5f : 0);
        }
        // The third table is a plain list counted from 1, hence one place more than n. Its entry k
        // holds 10.25 × k.
        s.input.tabA3.assign(static_cast<std::size_t>(n + 1), 0);
        for (int k = 1; k <= n; ++k) s.input.tabA3[static_cast<std::size_t>(k)] = 10.25f * static_cast<float>(k);
    }
    WorkSlots& w() { return calc_.result.work; }
};

// Condition 0 comes in as a length in tenths and goes out as its class: 31 to 250 give class 1,
// 251 to 500 class 2 and 501 class 3, while 30 (3.0) has no class. The code 2 is taken as a class
// that is already stored, not as a length of 0.2.
TEST_F(Group2Test, Item3ClassesTheLengthAndKeepsTheClassInConditionZero) {
    struct Case {
        int16_t code;  // length × 10
        int16_t cls;   // 0: no class
    } cases[] = {{30, 0}, {31, 1}, {250, 1}, {251, 2}, {500, 2}, {501, 3}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        tables();
        answers(3, {c.code, 4, 2});
        const int16_t invalid = run();
        if (c.cls == 0) {
            EXPECT_EQ(invalid, 1);
            EXPECT_EQ(calc_.result.value, 0);
            // After a failure the typed length must still be there; the class replaces it only
            // when one was found.
            EXPECT_EQ(calc_.input.answers[0], c.code);
            continue;
        }
        EXPECT_EQ(invalid, 0);
        EXPECT_EQ(calc_.input.answers[0], c.cls);
        EXPECT_EQ(group2::LengthClass(w()), c.cls);
        // With conditions 1 = 4 and 2 = 2, class 1 reads cell (2, 4, 1), which holds 241. The
        // first value is kept because the second run below starts from the class and not from the
        // length, and must reach the same cell.
        const double first = calc_.result.value;
        EXPECT_EQ(first, 200 + 40 + c.cls);  // T1(condition 2, condition 1, class)
        // Run again on the stored class: the same result.
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(calc_.result.value, first);
    }
}

// Lengths are in hundredths and each class ends on a whole metre, bound included: 100 is class 1,
// 101 is class 2, 900 is class 9 and 901 is past the end. The class is written to its slot even
// when it is 0.
TEST_F(Group2Test, Item11ClassesTheLengthInStepsOfOneMetre) {
    struct Case {
        int16_t code;  // length × 100
        int16_t cls;
    } cases[] = {{100, 1}, {101, 2}, {900, 9}, {901, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        tables();
        answers(11, {2, 1, c.code, 3});
        const int16_t invalid = run();
        EXPECT_EQ(group2::LengthClassOf(w()).number(), c.cls);
        EXPECT_EQ(invalid, c.cls == 0 ? 1 : 0);
        // For code 101 the cell is (3, 3, 2), which holds 332: row 3 from conditions 0 and 1,
        // column 3 from condition 3, and the length class last.
        EXPECT_EQ(calc_.result.value, c.cls == 0 ? 0.0 : 300 + 30 + c.cls);  // row 1 + 2 for condition 0 = 2
    }
}

// The table row is chosen from conditions 0 and 1, and that row then brings its own bounds for
// length and depth. The same 35.1 m is therefore out of reach in row 1 but class 4 in row 3. A
// single missing class is enough to make the result invalid, and the other class is still left in
// its slot.
TEST_F(Group2Test, Item12ClassesLengthAndDepthByItsTableRow) {
    struct Case {
        int16_t c0, c1, depth, length;  // depth × 10, length × 100
        int row, lengthClass, depthClass;
    } cases[] = {
        {1, 1, 351, 500, 1, 3, 0},   // 35.1 m is past the last depth of row 1
        {1, 2, 351, 500, 3, 3, 4},   // and within row 3's
        {2, 1, 100, 1300, 2, 6, 1},  // 13 m: class 6 of row 2
        {2, 1, 101, 1301, 2, 7, 2},
        {1, 2, 300, 801, 3, 0, 3},   // row 3 ends at 8 m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c0 << "/" << c.c1 << "/" << c.depth << "/" << c.length);
        tables();
        answers(12, {c.c0, c.c1, c.depth, c.length});
        const int16_t invalid = run();
        EXPECT_EQ(group2::TableRow(w()).number(), c.row);
        EXPECT_EQ(group2::LengthClassOf(w()).number(), c.lengthClass);
        EXPECT_EQ(group2::DepthClass(w()).number(), c.depthClass);
        const bool found = c.lengthClass != 0 && c.depthClass != 0;
        EXPECT_EQ(invalid, found ? 0 : 1);
        // For the second case this is 100 × 3 + 10 × 3 + 4 = 334.
        EXPECT_EQ(calc_.result.value, found ? 100.0 * c.row + 10 * c.lengthClass + c.depthClass : 0.0);
    }
}

// The cell is first rounded to two decimals and kept as the base, and only then multiplied and
// rounded to a whole number: 37.456 becomes 37.46, and 37.46 × 0.66 = 24.72 becomes 25. Without a
// factor the two-decimal base is the result. Condition 0 = 3 reads the third table and leaves its
// 20.5 unrounded.
TEST_F(Group2Test, Item4RoundsAndReducesByConditionFour) {
    struct Case {
        const char* what;
        std::vector<int16_t> codes;  // conditions 0..4
        float cell;                  // the value put into the cell read
        double result;
        float base, factor;          // S1 and S13 after the run (-1: not written)
    } cases[] = {
        {"no reduction: two decimals", {1, 1, 2, 1, 1}, 37.456f, 37.46, 37.46f, 0},
        {"factor 1: a whole number", {1, 1, 2, 1, 2}, 37.456f, 37, 37.46f, 1},
        {"factor 0.66", {1, 1, 2, 1, 3}, 37.456f, 25, 37.46f, 0.66f},
        {"condition 4 = 7: no factor, two decimals", {1, 1, 2, 1, 7}, 37.456f, 37.46, 37.46f, 0},
        {"condition 0 = 3: table 3 unrounded", {3, 1, 2, 1, 2}, 20.5f, 20.5, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tables();
        calc::Calculation& s = calc_;
        s.input.tabA1.at(1, 1, 2) = c.cell;  // row 1 (condition 1 = 1), column class 1 (condition 3 = 1)
        // The same number goes into the matching cell of the three tables, so the cases need not
        // know which of them the answers lead to.
        s.input.tabA2.at(1, 1, 2) = c.cell;
        s.input.tabA3[2] = c.cell;
        // -1 marks a slot the run did not touch. It has to differ from 0, because an item without
        // reduction writes a factor of 0.
        w().S(1) = -1;
        w().S(13) = -1;
        answers(4, c.codes);
        EXPECT_EQ(run(), 0);
        EXPECT_DOUBLE_EQ(s.result.value, c.result);
        EXPECT_EQ(group2::BaseOutput(w()), c.base);
        EXPECT_EQ(group2::Reduction(w()), c.factor);
    }
}

// One machine reads cell (1, 2, 3) = 123 as it stands. Four machines read (5, 2, 3) = 523, and 523
// × 0.46 = 240.58 becomes 241. The last case reads 823.5 in the second table, and 823.5 × 0.74 =
// 609.39 becomes 609.
TEST_F(Group2Test, Item6ReducesOnlyWhereItsFactorTableHasAnEntry) {
    struct Case {
        const char* what;
        std::vector<int16_t> codes;  // conditions 0..6
        double result;
        float factor, base;          // S13 and S1 after the run (0 and -1: not written)
    } cases[] = {
        {"one machine: second set of rows, no reduction", {1, 1, 1, 1, 2, 3, 1}, 123, 0, -1},
        {"four machines, band 2-10, method 1 kind 1", {1, 1, 1, 1, 2, 3, 4}, 241, 0.46f, 523},
        {"condition 5 = 11: factor 1, S1 not written", {1, 1, 1, 1, 2, 11, 4}, 531, 1, -1},
        {"method 2 type 2 k = 3: row 8 of table 2", {1, 2, 2, 3, 2, 3, 3}, 609, 0.74f, 823.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Condition 5 = 11 is used as a column, so tables of the usual 9 would turn that case into
        // a failed lookup.
        tables(12);
        w().S(1) = -1;
        w().S(13) = 0;
        answers(6, c.codes);
        EXPECT_EQ(run(), 0);
        EXPECT_DOUBLE_EQ(calc_.result.value, c.result);
        EXPECT_EQ(group2::Reduction(w()), c.factor);
        EXPECT_EQ(group2::BaseOutput(w()), c.base);
    }
}

TEST_F(Group2Test, Item9ChecksThePartsAndTheMethod) {
    // γ1 = γ2 = 2 (slopes 0, constants 2), Ts = 1 × depth + 1, Tb factor 1,
    // efficiency 0.8.
    auto item9Tables = [this] {
        // The tables are filled anew for each case, then the cells the formula needs are
        // overwritten. Five rows are the least that will do, since the efficiency sits in row 5.
        tables(5);
        Table3& t = calc_.input.tabA1;
        t.at(1, 1, 1) = 1;
        t.at(1, 1, 2) = 1;
        t.at(2, 1, 1) = 0;
        t.at(2, 1, 2) = 2;
        t.at(2, 2, 1) = 0;
        t.at(2, 2, 2) = 2;
        t.at(4, 1, 1) = 1;
        t.at(5, 1, 1) = 0.8f;
    };
    // γ = 2; Ts = 2 + 1 = 3; Tb = 2 × total × 1; Tc = (Ts + Tb) / 0.8 with
    // 0.8 held as a Single (0.800000012), to hundredths. The sheet's factors:
    // 10 × Tc / 60 over the daily hours (none without them), alone, × 0.6.
    struct Case {
        const char* what;
        int16_t method, total, sandy, cohesive, divisor;
        int16_t invalid;
        double tb, tc;
        double perHour;  // 10 × Tc / 60 / hours; 0: not formed
    } cases[] = {
        // Tb 2 × 0.3 = 0.6; Tc 3.6 / 0.8 = 4.5; 0.75 / 6.3 = 0.119.
        {"0.1 + 0.2 = 0.3", 1, 30, 10, 20, 63, 0, 0.6, 4.5, 0.75 / 6.3},
        // Tb 0.62; Tc 3.62 / 0.800000012 = 4.52499993, half up (bias
        // 0.5001) 4.53.
        {"0.1 + 0.2 against 0.31", 1, 31, 10, 20, 63, 1, 0.62, 4.53, 10 * 4.53 / 60 / 6.3},
        {"a divisor of 0 still computes", 1, 30, 10, 20, 0, 1, 0.6, 4.5, 0},
        {"no method: no table values from an earlier run", 3, 30, 10, 20, 63, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item9Tables();
        // Condition 2 = 200 stands for 2.00. Conditions 3, 4 and 6 are the total and its two parts
        // in hundredths, and the last one holds the daily hours in tenths, so 63 means 6.3.
        answers(9, {c.method, 1, 200, c.total, c.sandy, 10, c.cohesive, 10, 2, 2, 2, 2, 1, c.divisor});
        EXPECT_EQ(run(), c.invalid);
        // Without a known method there is nothing to compare but the value, which must be 0 and
        // not a time worked out for an earlier case.
        if (c.method != 1) {
            EXPECT_EQ(calc_.result.value, 0);
            continue;
        }
        EXPECT_DOUBLE_EQ(group2::WorkTime(w()).number(), 2);
        EXPECT_DOUBLE_EQ(group2::PrepTime(w()).number(), 3);
        EXPECT_DOUBLE_EQ(group2::DrivingTime(w()).number(), c.tb);
        EXPECT_DOUBLE_EQ(calc_.result.value, c.tc);
        EXPECT_DOUBLE_EQ(group2::TimeDivisor(w()).number(), c.divisor / 10.0);
        // The parts 0.1 and 0.2 must count as equal to a total of 0.3 although their binary sum is
        // slightly off. Against 0.31 the run is invalid, yet the times and factors are still
        // formed from the total.
        EXPECT_DOUBLE_EQ(group2::PartSum(w()).number(), 0.3);
        // The first two factors are divided by the daily hours, so with 0 hours they stay empty
        // instead of being divided. For Tc = 4.5 and 6.3 hours the first is 0.75 / 6.3 and the
        // second is twice that.
        if (c.perHour > 0) {
            EXPECT_DOUBLE_EQ(group2::HourFactor(w(), 1).number(), c.perHour);
            EXPECT_DOUBLE_EQ(group2::HourFactor(w(), 2).number(), c.perHour * 2);
        } else {
            EXPECT_TRUE(group2::HourFactor(w(), 1).empty());
            EXPECT_TRUE(group2::HourFactor(w(), 2).empty());
        }
        // These two do not use the hours and are formed even when the hours are 0: 0.75 and 0.45
        // for Tc = 4.5.
        EXPECT_DOUBLE_EQ(group2::HourFactor(w(), 3).number(), 10 * c.tc / 60);
        EXPECT_DOUBLE_EQ(group2::HourFactor(w(), 4).number(), 10 * c.tc / 60 * 0.6);
    }
}

// An unanswered multiplier of 0 counts as 1. The expected half is the whole half plus one: 1 gives
// 1, 2 gives 2, 3 gives 2 and 4 gives 3, so an even number does not give its exact half.
TEST_F(Group2Test, QuantityItemsTakeTheirMultiplierAndItsRoundedUpHalf) {
    struct Case {
        int item;
        int16_t multiplier;  // the condition holding it
        double expected;
        float half;
    } cases[] = {{13, 0, 1, 1}, {13, 2, 2, 2}, {15, 3, 3, 2}, {17, 4, 4, 3}, {20, 4, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << "/" << c.multiplier);
        // The multiplier is condition 3 for items 17 and 20 and condition 4 for items 13 and 15,
        // so the answers are laid out by item.
        if (c.item == 17) answers(17, {150, 7, 0, c.multiplier});
        else if (c.item == 20) answers(20, {1500, 2000, 7, c.multiplier, 1});
        else answers(c.item, {1, 150, 7, 0, c.multiplier});
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(group2::Multiplier(w()).number(), c.expected);
        EXPECT_EQ(group2::HalfCount(w()), c.half);
    }
}

TEST_F(Group2Test, Item20TurnsOverBaseAreaByItsDays) {
    answers(20, {1500, 2000, 7, 0, 1});
    EXPECT_EQ(run(), 0);
    EXPECT_DOUBLE_EQ(calc_.result.value, 90.0);
    EXPECT_EQ(group2::TurnoverDays(w()).number(), 30);
    // The last condition decides the days. At 1 the slot holds 30; at 3 the run is refused and
    // must clear the 90 left by the run above.
    answers(20, {1500, 2000, 7, 0, 3});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(calc_.result.value, 0);
}

// In these cases the engine finds no cell or has no formula. The flag matters more than the value,
// because a leftover 72 could otherwise be priced and stored as if it belonged to the new item.
TEST_F(Group2Test, InvalidWhereAPriceCouldOtherwiseBeStoredWrong) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
    } cases[] = {
        {"item 4 without a table column (condition 0 = 4)", 4, {4, 1, 2, 1, 1}},
        {"item 4 without a table column (condition 2 = 0)", 4, {1, 1, 0, 1, 1}},
        {"item 1 computes nothing", 1, {1, 1, 1}},
        {"item 2 computes nothing", 2, {1, 1, 1}},
        {"item 5 computes nothing", 5, {1, 1, 1}},
        {"item 10 computes nothing", 10, {1, 1, 1}},
        {"item 7: a column outside the table", 7, {1, 10}},
        {"item 3: condition 2 unanswered", 3, {31, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled tables make sure that a case fails for the reason it names. The column 10 of item
        // 7, for instance, is just past tables of 9.
        tables();
        calc_.result.value = 72;  // left by an earlier calculation
        answers(c.item, c.codes);
        EXPECT_EQ(run(), 1);
        // A missing answer returns at once; every other case ends at 0.
        if (c.item != 3) {
            EXPECT_EQ(calc_.result.value, 0);
        }
    }
}

TEST_F(Group2Test, RowQuantitiesRoundByTheItemsRule) {
    struct Case {
        int item;
        double q, rounded;
    } cases[] = {
        {3, 12.34, 12.3}, {3, 0.456, 0.46}, {3, 0.99995, 1}, {3, 2.35, 2.4}, {3, 2.34995, 2.3},
        {17, 1.23449, 1.234}, {17, 1.2345, 1.235}, {3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << ": " << c.q);
        EXPECT_DOUBLE_EQ(group2::RoundRowQty(c.item, c.q), c.rounded);
    }
}

// Item 3 divides the total by 10 and cuts towards zero, so 4999 gives 499 and -4999 gives -499.
// Item 7 comes out one higher than the cut tenth, even on an exact multiple: 12340 gives 1235.
// Item 13 takes the total undivided.
TEST_F(Group2Test, TotalsBecomeTheUnitPriceByTheItemsSteps) {
    struct Case {
        int item;
        double total, price;
    } cases[] = {
        {7, 12345, 1235}, {7, 12340, 1235}, {7, 4999, 500}, {3, 4999, 499}, {12, 0, 0},
        {13, 12345, 12345}, {3, -4999, -499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << ": " << c.total);
        EXPECT_DOUBLE_EQ(group2::UnitPriceOf(c.item, c.total), c.price);
    }
    // The 諸雑費 row: 34 % of each kind's base.
    EXPECT_DOUBLE_EQ(group2::MiscCostAmount(34, 10000), 3400);
    EXPECT_DOUBLE_EQ(group2::MiscCostAmount(34, 9000), 3060);
    EXPECT_DOUBLE_EQ(group2::MiscCostAmount(34, 8000), 2720);
}

TEST_F(Group2Test, StoreRulesByItem) {
    struct Case {
        int item;
        int16_t sheetQty;
        const char* zappi;
        bool keepsResult;
        bool refused;
    } cases[] = {
        {3, 10, "", true, false},   {9, 10, "1", false, false}, {7, 10, "1", true, false},
        {13, 1, "", false, false},  {20, 1, "", false, false},  {14, 1, "", false, true},
        {1, 10, "", false, true},   {5, 10, "", false, true},   {10, 10, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        answers(c.item, {1, 1, 1});
        calc_.result.value = 12.5;
        // The resource rows are left empty on purpose: this test looks at the sheet's head fields
        // and at whether a sheet is made at all, not at its lines.
        const auto made = MadeSheetOf(calctest::held(calc_), "n", "s", "枚", std::vector<int32_t>{});
        EXPECT_EQ(made.has_value(), !c.refused);
        EXPECT_EQ(!itemTraitsOf(2, c.item).storeRefusal.empty(), c.refused);
        // A refused item has no sheet to look into. Its check ends with the refusal text compared
        // above.
        if (!made) continue;
        EXPECT_EQ(made->sheetQty, c.sheetQty);
        EXPECT_EQ(made->zappiMode, c.zappi);
        EXPECT_EQ(made->engineResult.has_value(), c.keepsResult);
    }
    // The base rows of the 諸雑費 row carry the second flag, the rate row not.
    struct Flag {
        int item, row;
        bool flagged;
    } flags[] = {{3, 1, true}, {3, 4, true}, {3, 5, false}, {4, 5, false}, {4, 10, true},
                 {11, 4, false}, {11, 6, true}, {6, 7, false}, {9, 1, false}};
    // The row number counts from 1 within the item's sheet. For item 3 the rows 1 and 4 count
    // towards the base and row 5 is the rate row itself, which must not count towards its own
    // base.
    for (const Flag& f : flags) {
        SCOPED_TRACE(testing::Message() << f.item << "/" << f.row);
        const auto both = group2::LineFlags(f.item, f.row);
        EXPECT_EQ(both[0], "");
        EXPECT_EQ(both[1], f.flagged ? "1" : "");
    }
}

// The expected numbers are line numbers of the item's resource list, one per sheet row. 0 is a row
// without a line, and -2 or -3 marks the rate row, which has no resource of its own.
TEST_F(Group2Test, RowsTakeTheirLinesFromTheAnswers) {
    struct Case {
        const char* what;
        int item;
        std::vector<double> boxes;
        std::vector<int32_t> lines;
    } cases[] = {
        {"item 7: fixed", 7, {2, 9}, {3, 4, 5, 1, 2}},
        {"item 3: box 2 = 4 and box 0 = 3 take line 2", 3, {3, 1, 4}, {3, 4, 5, 2, -2}},
        {"item 3: otherwise line 1", 3, {3, 1, 3}, {3, 4, 5, 1, -2}},
        {"item 4: B4 = 2, B3 = 5 → lines 4 and 19", 4, {1, 1, 1, 5, 2, 1}, {1, 2, 3, 4, 19, 5, 0, 11, 0, 0, -2}},
        {"item 4: B0 = 3 replaces row 6; row 8 by B1", 4, {3, 4, 1, 2, 1, 1}, {1, 2, 3, 0, 0, 5, 0, 12, 0, 0, -2}},
        {"item 4: B5 = 2 takes lines 13 and 14", 4, {2, 1, 1, 9, 1, 2}, {1, 2, 3, 0, 0, 9, 10, 0, 13, 14, -2}},
        {"item 6: high B5, B7 = 2", 6, {1, 2, 1, 1, 3, 10, 1, 2}, {9, 10, 11, 12, 4, 8, 0, -2}},
        {"item 6: reduced, B5 = 12 → line 22", 6, {1, 1, 2, 1, 3, 12, 3}, {9, 10, 11, 12, 5, 0, 22, -2}},
        {"item 11: the rate row is -3", 11, {2, 1, 1, 1, 2}, {4, 5, 6, 7, 2, 3, -3}},
        {"item 13: B0 = 2, B2 = 100, B3 = 1", 13, {2, 1, 100, 1}, {10, 14}},
        {"item 13: B2 = 800 is class 5", 13, {2, 1, 800, 1}, {13, 14}},
        {"item 15: B2 = 800 has no class", 15, {1, 1, 800, 0}, {0, 0}},
        {"item 14: B2 = 3.05 lies between classes", 14, {1, 1, 3.05}, {0, 6}},
        {"item 14: B2 = 0.5 is class 1", 14, {1, 1, 0.5}, {1, 6}},
        {"item 18: B2 = 720.5 in no class", 18, {2, 1, 720.5}, {0, 12}},
        {"item 18: B2 = 722 is class 5", 18, {2, 1, 722}, {11, 12}},
        {"item 17: B1 = 0, B2 = 3", 17, {1, 0, 3}, {0, 7}},
        {"item 20: B4 = 2, B1 = 1, B0 = 4", 20, {4, 1, 0, 0, 2}, {21, 26}},
        {"item 20: B4 = 1, B1 = 3.5, B0 = 3.7", 20, {3.7, 3.5, 0, 0, 1}, {12, 25}},
        {"item 19: B2 = 100", 19, {1, 1, 100}, {2, 6, 8, 12, 13}},
        {"item 1: no lines", 1, {1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The boxes are numbers with decimals, so a typed value can fall between two classes. 3.05
        // and 720.5 then match none and give 0 instead of the nearest class. The empty last
        // argument means that there are no earlier lines to keep.
        EXPECT_EQ(group2::RowLines(c.item, c.boxes, {}), c.lines);
    }
    // Item 19 with a length between classes keeps row 3's earlier line.
    const std::vector<int32_t> before = {2, 6, 8, 12, 13};
    // Row 1 is set to 0 for a length without a class, while row 3 keeps its 8 from the lines
    // passed in. The caller must therefore hand over the previous lines, or that row would lose
    // its resource.
    EXPECT_EQ(group2::RowLines(19, std::vector<double>{1, 1, 720.5}, before), (std::vector<int32_t>{0, 6, 8, 12, 13}));
}

// Most rows are output days per 10 pieces: with R = 4 the quantities are 10 / 4 = 2.5 and 20 / 4 =
// 5. A result of 0 makes these rows 0 and does not divide. The last row of items 3, 4 and 6 is a
// percentage. Where codes and boxes differ, as with 9 against 8.5 in item 4, the percentage
// follows the box.
TEST_F(Group2Test, RowQuantitiesByTheItemsRule) {
    struct Case {
        const char* what;
        int item;
        double result;
        std::vector<int16_t> codes;
        std::vector<double> boxes;
        std::vector<double> rows;
    } cases[] = {
        {"item 3, R 4", 3, 4, {1, 1, 3}, {30, 1, 3}, {2.5, 5, 2.5, 2.5, 34}},
        {"item 3, R 4, box 2 = 4 and box 0 = 3", 3, 4, {1, 1, 4}, {3, 1, 4}, {2.5, 5, 2.5, 2.5, 39}},
        {"item 4: row 11 at box 3 = 9", 4, 5, {1, 2, 1, 9, 1, 2}, {1, 2, 1, 9, 1, 2}, {2, 2, 4, 0, 0, 2, 0, 0, 2, 2, 5}},
        {"item 4: box 3 = 8.5 matches no column", 4, 5, {1, 2, 1, 9, 1, 2}, {1, 2, 1, 8.5, 1, 2},
         {2, 2, 4, 0, 0, 2, 0, 0, 2, 2, 0}},
        {"item 4: R 0, box 0 = 3, box 5 = 1", 4, 0, {3, 1, 1, 1, 1, 1}, {3, 1, 1, 1, 1, 1},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.2}},
        {"item 4: box 4 = 3 adds (cond 4 - 1) x 10", 4, 5, {2, 1, 1, 2, 3, 1}, {2, 1, 1, 2, 3, 1},
         {2, 2, 4, 4, 20, 2, 2, 2, 0, 0, 2}},
        {"item 6: cond 6 = 3 makes row 7 20", 6, 5, {1, 1, 1, 1, 2, 3, 3}, {}, {2, 4, 2, 4, 2, 0, 20, 17}},
        {"item 6: cond 0 = 2, piles", 6, 5, {2, 1, 2, 1, 2, 12, 1}, {}, {2, 4, 2, 0, 2, 0, 0, 0.2}},
        {"item 9: R 30, V29 6.5", 9, 30, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 65}, {},
         {5 / 6.5, 10 / 6.5, 5 / 6.5, 5, 5, 5 / 6.5, 0, 3}},
        {"item 9: V29 0 divides nothing", 9, 30, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {},
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"item 19: cond 0 = 1, R 2, V18 30", 19, 2, {1, 200, 30}, {}, {60, 2, 40.2, 1.34, 0.12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers(c.item, c.codes);
        // The slots the rules read, as the engine leaves them.
        if (c.item == 9) group2::TimeDivisor(w()) = c.codes[13] / 10.0;
        if (c.item == 19) {
            // Item 19 needs the slots of a real run. The result is set after it, because the run
            // writes its own value. With R = 2 and 30 in the slot, the first row is 2 × 30 = 60
            // and the third is 1.34 × 30 = 40.2.
            calctest::run(calc_, CalcGroup2);
        }
        calc_.result.value = c.result;
        // Filled with -1, a value no row expects, so a row that the rule skipped cannot pass for a
        // 0.
        std::vector<double> qty(c.rows.size(), -1);
        EXPECT_TRUE(group2::ApplyRowQuantities(calctest::heldItem(calc_, c.item), c.boxes, qty).valid);
        ASSERT_EQ(qty.size(), c.rows.size());
        for (std::size_t r = 0; r < qty.size(); ++r) EXPECT_NEAR(qty[r], c.rows[r], 1e-12) << "row " << r + 1;
    }
    // 1.34 shows as 1.3 once rounded.
    EXPECT_DOUBLE_EQ(group2::RoundRowQty(19, 1.34), 1.3);
}

// The quantities may look complete while the percentage is missing, so the answer's `valid` is
// what stops the calculation. The case with condition 5 = 16 is refused, and its neighbour that
// differs just in that condition, 10, is accepted.
TEST_F(Group2Test, APercentageTheTablesDoNotGiveMakesTheCalculationInvalid) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        bool valid;
    } cases[] = {
        {"item 6: the case with no settled percentage", 6, {1, 2, 1, 1, 8, 16, 1}, false},
        {"item 6: its neighbour with cond 5 = 10", 6, {1, 2, 1, 1, 8, 10, 1}, true},
        {"item 6: cond 4 = 0 is in no row", 6, {1, 1, 1, 1, 0, 3, 1}, false},
        {"item 11: cond 0 = 3 fills no row 7", 11, {3, 1, 100, 1}, false},
        {"item 11: a column outside table 2", 11, {2, 1, 100, 1, 9, 9}, false},
        {"item 11: cond 0 = 1", 11, {1, 1, 100, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tables of 3 put column 9 out of range for item 11, which makes its lookup fail.
        tables(3);
        answers(c.item, c.codes);
        calc_.result.value = 5;
        std::vector<double> qty(8, 77);
        EXPECT_EQ(group2::ApplyRowQuantities(calctest::heldItem(calc_, c.item), {}, qty).valid, c.valid);
    }
    // Item 6 counts piles (condition 5 from 11 to 15) in 本, sheets in 枚.
    std::vector<double> qty(8, 0);
    answers(6, {2, 1, 2, 1, 2, 12, 1});
    EXPECT_EQ(group2::ApplyRowQuantities(calctest::heldItem(calc_, 6), {}, qty).unit, "本");
    answers(6, {2, 1, 2, 1, 2, 10, 1});
    EXPECT_EQ(group2::ApplyRowQuantities(calctest::heldItem(calc_, 6), {}, qty).unit, "枚");
    // Item 7 names no unit at all, which is different from naming an empty one.
    EXPECT_FALSE(group2::ApplyRowQuantities(calctest::heldItem(calc_, 7), {}, qty).unit);
}

// The option texts carry a letter for the condition and a digit for the option. In the first case
// box 2 = 2 picks "s2", and the side text of condition 1 follows it directly, giving "s2III型". The
// unit may depend on the quantity: item 13 writes ｔ for one tonne and 式 for an empty box, while an
// empty optional leaves the unit as it was.
TEST_F(Group2Test, NamesSpecificationsAndSideTextsFollowTheBoxes) {
    using S = std::vector<std::string>;
    const std::vector<S> options = {{"k1", "k2", "k3"}, {"m1", "m2"}, {"s1", "s2"}, {"b1", "b2"},
                                    {}, {"n1", "n2"}, {}, {"j1", "j2"}};
    struct Case {
        const char* what;
        int item, changed;
        S boxes, sides;
        bool recompute;
        std::string name, spec;
        std::vector<std::pair<int, std::string>> sideTexts;  // those checked
        std::optional<std::string> unit;
    } cases[] = {
        {"item 3: option of condition 2, then side text 1", 3, 2, {"120", "2", "2"}, {"", "III型", ""}, true,
         "鋼矢板打込 s2III型", "ｱｰｽｵｰｶﾞ併用圧入工", {}, {}},
        {"item 3: a cleared box stops", 3, 1, {"120", "", "2"}, {}, false, "鋼矢板打込 ", "", {}, {}},
        {"item 9: lengths as numbers, parts as typed", 9, 4, {"1", "1", "6.50", "1.50", "2.00"}, {}, true,
         "軽量鋼矢板 k1 m1", "矢板6.5m 根入1.5m", {{2, "6.5m"}, {3, "1.5m"}, {4, "2.00m"}, {6, ""}}, {}},
        {"item 9: no length, a depth", 9, 3, {"", "", "", "2"}, {}, true, "軽量鋼矢板 ", " 根入2m", {}, {}},
        {"item 11: the length's side text enters the specification", 11, 3, {"1", "", "8.0", "2"}, {}, true,
         "ｺﾝｸﾘｰﾄ矢板工 k1", "B=b2 L=8.0m", {{2, " L=8.0m"}}, {}},
        {"item 12: an empty length", 12, 0, {"1", "1", "", ""}, {}, true, "ﾊﾞｲﾌﾞﾛﾊﾝﾏ工(広幅鋼矢板)", "",
         {{3, "打込長=m  "}}, {}},
        {"item 13: one tonne", 13, 1, {"1", "1"}, {}, true, "鋼矢板賃料", "k1", {{0, "k1"}, {1, "1t"}, {2, "日"}},
         std::string("ｔ")},
        {"item 13: an empty quantity", 13, 1, {"2", ""}, {}, true, "鋼矢板賃料", "k2", {{1, "t"}}, std::string("式")},
        {"item 16: sheets whatever the count", 16, 1, {"1", "5"}, {}, true, "敷鉄板賃料", "k1", {{1, "5枚"}},
         std::string("枚")},
        {"item 19: no specification", 19, 0, {"1", "2"}, {}, true, "山留主部材賃料", "", {{0, "k1"}}, std::string("式")},
        {"item 20: the unit is left", 20, 0, {"2.5", "2"}, {}, true, "建込簡易土留材賃料", "", {{0, "2.5m"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = group2::ConditionChanged(c.item, c.changed, c.boxes, c.sides, options);
        EXPECT_FALSE(out.badNumber);
        EXPECT_EQ(out.recompute, c.recompute);
        EXPECT_EQ(out.name, c.name);
        EXPECT_EQ(out.spec, c.spec);
        for (const auto& [k, text] : c.sideTexts) {
            // The side texts are looked up by condition number, so their order does not matter and
            // texts the case does not list are ignored. `k = k` makes a capture of its own,
            // because a structured binding could not be captured directly before C++20.
            const auto it = std::find_if(out.sideTexts.begin(), out.sideTexts.end(),
                                         [k = k](const auto& p) { return p.first == k; });
            ASSERT_NE(it, out.sideTexts.end()) << k;
            EXPECT_EQ(it->second, text) << k;
        }
        EXPECT_EQ(out.unit, c.unit);
    }
    // An option number past the option table is a bad number.
    EXPECT_TRUE(group2::ConditionChanged(4, 0, S{"80"}, {}, options).badNumber);
    // These four items are also among those the engine computes nothing for, so there is no name
    // to build from their boxes.
    for (int item : {1, 2, 5, 10}) EXPECT_FALSE(group2::ComposesName(item)) << item;
}

TEST_F(Group2Test, LinesShownHiddenAndPreset) {
    using S = std::vector<std::string>;
    const std::vector<S> options = {{"a"}, {"b"}, {"c"}, {"d"}, {}, {}, {}, {"標準", "溶接"}};
    // Item 4: three kinds or more preset boxes 4 and 5 to 1 and hide them.
    auto out = group2::ConditionChanged(4, 1, S{"1", "3"}, {}, options);
    // A pair in `boxes` is a box number and the text put into it; a pair in `lines` is a line
    // number and whether it is shown. The preset comes together with the hiding, so that the
    // hidden conditions still have an answer.
    EXPECT_EQ(out.boxes, (std::vector<std::pair<int, std::string>>{{4, "1"}, {5, "1"}}));
    EXPECT_EQ(out.lines, (std::vector<std::pair<int, bool>>{{4, false}, {5, false}}));
    out = group2::ConditionChanged(4, 1, S{"1", "2"}, {}, options);
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_EQ(out.lines, (std::vector<std::pair<int, bool>>{{4, true}, {5, true}}));
    // Item 6: the joint line applies to one combination; type 2 presets it.
    out = group2::ConditionChanged(6, 3, S{"1", "2", "1", "2"}, {}, options);
    EXPECT_EQ(out.lines, (std::vector<std::pair<int, bool>>{{7, true}}));
    // Box 7 is preset to its first option, and the side text shown beside it must be that option's
    // text, "標準".
    EXPECT_EQ(out.boxes, (std::vector<std::pair<int, std::string>>{{7, "1"}}));
    EXPECT_EQ(out.sideTexts.back(), (std::pair<int, std::string>{7, "標準"}));
    // Here box 7 itself is the one that changed. Presetting it again would undo the user's 2, so
    // no box may be written.
    out = group2::ConditionChanged(6, 7, S{"1", "2", "1", "2", "", "", "", "2"}, {}, options);
    EXPECT_TRUE(out.boxes.empty());  // its own change is kept
    out = group2::ConditionChanged(6, 3, S{"1", "2", "1", "3"}, {}, options);
    EXPECT_EQ(out.lines, (std::vector<std::pair<int, bool>>{{7, false}}));
}

// `visible` has three states: shown, hidden, or empty where the guide says nothing about it. Item
// 1 stays shown even without lines while its conditions are incomplete. Item 3 gives lines for the
// class 3 but none for 4, which is taken as a length.
TEST_F(Group2Test, TheGuideFollowsTheItemAndItsMethod) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> cond;
        std::size_t lines;
        std::optional<bool> visible;
        std::string last;
    } cases[] = {
        {"item 1 unanswered: shown and empty", 1, {0, 0, 0}, 0, true, ""},
        {"item 1 extraction", 1, {2, 2, 2}, 11, true, "　２５ｍ以下"},
        {"item 1 electric", 1, {1, 1, 1}, 12, true, "　２５ｍ以下"},
        {"item 1 hydraulic", 1, {1, 1, 2}, 10, true, "　１５ｍ以下"},
        {"item 1 hydraulic with water jet", 1, {1, 2, 2}, 10, true, "　１５ｍ以下"},
        {"item 1 without a hammer type", 1, {1, 1, 0}, 0, true, ""},
        {"item 3 class 3", 3, {3}, 10, std::nullopt, "　１６ｍを超え２０ｍ以下"},
        {"item 3 a length", 3, {4}, 0, std::nullopt, ""},
        {"item 4", 4, {}, 9, std::nullopt, "　２５ｍ以下"},
        {"item 6", 6, {}, 10, std::nullopt, "　２５ｍ以下"},
        {"item 7", 7, {}, 6, std::nullopt, "　１５ｍを超え２０ｍ以下"},
        {"item 8", 8, {}, 11, std::nullopt, "　２５ｍ以下"},
        {"item 11", 11, {}, 11, std::nullopt, "　９ｍ以下"},
        {"item 9: hidden", 9, {1}, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto g = group2::CondGuide(c.item, c.cond);
        EXPECT_EQ(g.lines.size(), c.lines);
        EXPECT_EQ(g.visible, c.visible);
        // Without lines there is no last line, and back() on an empty vector is undefined.
        if (c.lines == 0) continue;
        EXPECT_EQ(g.lines.back(), c.last);
        const std::string t = g.text();
        EXPECT_EQ(t.substr(t.size() - c.last.size()), c.last);  // no break after the last line
        // Breaks stand between lines only, so there is one fewer than there are lines.
        EXPECT_EQ(static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')), c.lines - 1);
    }
}

// A row becomes a sheet line when it has both a resource code and a quantity; the row with code 0
// in item 7 and the one with quantity 0 in item 3 drop out. The rate row has no code and is
// written under its mark, where -3 turns into -2 on a job sheet.
TEST_F(Group2Test, TheMadeSheetsLinesComeFromTheRows) {
    struct Case {
        const char* what;
        int item;
        std::vector<int32_t> lines, codes;
        std::vector<double> qty;
        bool job;
        std::vector<int32_t> components;
        std::vector<std::string> secondFlags;
    } cases[] = {
        {"item 3: four priced rows and the rate row", 3, {3, 4, 5, 1, -2}, {501, 502, 503, 504, 0},
         {2.5, 5, 2.5, 2.5, 34}, true, {501, 502, 503, 504, -2}, {"1", "1", "1", "1", ""}},
        {"a priced row without a quantity writes no line", 3, {3, 4, 5, 1, -2}, {501, 502, 503, 504, 0},
         {2.5, 0, 2.5, 2.5, 34}, true, {501, 503, 504, -2}, {"1", "1", "1", ""}},
        {"item 11 on a basic sheet keeps its mark", 11, {4, 5, 6, 7, 1, 0, -3}, {501, 502, 503, 504, 505, 0, 0},
         {1, 2, 1, 10, 1, 0, 5}, false, {501, 502, 503, 504, 505, -3}, {"1", "1", "1", "", "1", ""}},
        {"item 11 on a job sheet: -2", 11, {4, 5, 6, 7, 1, 0, -3}, {501, 502, 503, 504, 505, 0, 0},
         {1, 2, 1, 10, 1, 0, 5}, true, {501, 502, 503, 504, 505, -2}, {"1", "1", "1", "", "1", ""}},
        {"item 7 has no rate row", 7, {3, 4, 5, 1, 2}, {501, 0, 503, 504, 505}, {1, 2, 1, 1, 1}, true,
         {501, 503, 504, 505}, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto made = group2::MadeLines(c.item, c.lines, c.codes, c.qty, c.job);
        std::vector<int32_t> components;
        std::vector<std::string> flags;
        for (const auto& l : made) {
            components.push_back(l.component);
            // The flag belongs to the row the line came from, not to its place in the result. When
            // row 2 of item 3 drops out, the rows after it keep their flags.
            flags.push_back(l.flags[1]);
            EXPECT_EQ(l.flags[0], "");
        }
        EXPECT_EQ(components, c.components);
        EXPECT_EQ(flags, c.secondFlags);
    }
}

// The options a list offers depend on the codes of the last computation;
// the first matching rule wins and no window passes the last option.
TEST(Group2Options, TheOptionWindowFollowsTheEarlierAnswers) {
    // `n` is the length of the list, and `window` holds a start and an end, not a count: {12, 19}
    // in a list of 25 would otherwise run past it. With 5 options the end 7 of the gravel rule is
    // cut to 5. Too few codes match no rule and leave the whole list.
    struct Case {
        const char* what;
        int item, cond, n;
        std::vector<int16_t> codes;
        std::pair<int, int> window;
    } cases[] = {
        {"item 1, driving, electric", 1, 5, 25, {1, 1, 1}, {0, 11}},
        {"item 1, driving, hydraulic, alone", 1, 5, 25, {1, 1, 2}, {12, 19}},
        {"item 1, driving, hydraulic, with jet", 1, 5, 25, {1, 2, 2}, {0, 3}},
        {"item 1, extraction: all", 1, 5, 25, {2, 1, 1}, {0, 25}},
        {"item 1, condition 3 alone", 1, 3, 4, {0, 1}, {0, 0}},
        {"item 2, condition 3 alone", 2, 3, 4, {0, 1}, {0, 0}},
        {"item 6, condition 3 alone", 6, 3, 2, {0, 1}, {0, 0}},
        {"item 6, condition 3 with jet", 6, 3, 2, {0, 2}, {0, 2}},
        {"item 8, condition 2 alone", 8, 2, 1, {0, 1}, {0, 0}},
        {"item 4, condition 1 for the second method", 4, 1, 6, {2}, {0, 1}},
        {"item 5, condition 1 for driving", 5, 1, 3, {1}, {0, 0}},
        {"item 4, condition 3 for hard ground", 4, 3, 9, {3, 1}, {0, 4}},
        {"item 4, condition 3 on gravel", 4, 3, 9, {1, 3}, {0, 7}},
        {"item 4, condition 3 otherwise", 4, 3, 9, {1, 2}, {0, 9}},
        {"item 4, a list shorter than the window", 4, 3, 5, {1, 3}, {0, 5}},
        {"no codes yet", 1, 5, 25, {}, {0, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(group2::OptionWindow(c.item, c.cond, c.n, c.codes), c.window);
    }
}

// Fixture for the store test, which writes to job files in a data area instead of working in
// memory. The area must exist before a job is chosen, and the groups must be registered before a
// sheet is made from a calculation. TearDown goes the other way round and empties the registry, so
// the next test does not find these groups.
class Group2StoreTest : public testsupport::DataArea {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    void SetUp() override {
        DataArea::SetUp();
        registerGroups();
        // Job 1 is the job whose index files the test opens below under n0000001.
        job::state().CurrentJobNo = 1;
    }
    void TearDown() override {
        clearGroups();
        DataArea::TearDown();
    }
};

TEST_F(Group2StoreTest, Item3WritesFiveLinesAndEmptiesTheRestOfANineLineSheet) {
    store::TankaRecordB h;
    h.Code = 7001;
    h.MeisaiMark = "+";
    const int32_t r = store::AppendTankaB(job::ShownJobFiles(), h);
    // The old sheet has nine filled lines, more than the five to come. Quantity {5, 6} and the
    // flag "1" are there so that a field the store does not overwrite shows up afterwards.
    for (int i = 0; i < 9; ++i) {
        store::MeiLineRecord l;
        l.ComponentCode = 100 + i;
        l.OwnerCode = 7001;
        l.Quantity = {5, 6};
        l.Base2Flag = "1";
        store::AppendMeiLine(job::ShownJobFiles(), l);
    }
    calc::Calculation& s = calc_;
    calctest::onItem(s, 2, 3);
    s.input.lastCondition = 2;
    s.input.answers = {1, 1, 1};
    s.result.value = 4;
    auto made = MadeSheetOf(calctest::held(calc_), "鋼矢板打込 砂質土II型", "ｱｰｽｵｰｶﾞ併用圧入工", "枚", std::vector<int32_t>{});
    ASSERT_TRUE(made);
    // The sheet above was made without resource rows, so its lines are put in here before it is
    // stored. The rate row passes code 0 and is recognised by its -2.
    made->lines = group2::MadeLines(3, std::vector<int32_t>{3, 4, 5, 1, -2}, std::vector<int32_t>{501, 502, 503, 504, 0},
                                    std::vector<double>{2.5, 5, 2.5, 2.5, 34}, true);
    StoreMadeSheet(*JobSheetRecords(job::ShownJobFiles(), r), *made);
    const store::TankaRecordB header = store::GetTankaB(job::ShownJobFiles(), r);
    EXPECT_EQ(header.SheetQty, 10);
    // The header keeps the engine's result of 4 as the daily output, next to the quantity of 10
    // pieces the sheet is priced for.
    EXPECT_EQ(header.SekouQty, 4.0f);
    EXPECT_EQ(header.CalcGroup, 2);
    EXPECT_EQ(header.CalcItem, 3);
    // The first five records are used again in their old order and no new ones are appended.
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 7001), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    for (int32_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).ComponentCode, 500 + k);
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).Base2Flag, "1") << k;
    }
    const store::MeiLineRecord rate = store::GetMeiLine(job::ShownJobFiles(), 5);
    EXPECT_EQ(rate.ComponentCode, -2);
    // The percentage goes into the second number and the first becomes 0, so nothing of the old
    // {5, 6} remains.
    EXPECT_EQ(rate.Quantity, (store::Pair{0, 34}));
    // The field comes back from the file with its padding, so the blanks are cut before it is
    // compared. The old "1" must be gone, or the rate row would count towards its own base.
    EXPECT_EQ(text::rtrimBlanks(rate.Base2Flag), "");
    // The four lines left over must be given up in three places: the record loses its component,
    // and its slot in both index files goes back to zeros. A slot that kept its code would still
    // tie the line to a sheet or a component.
    for (int32_t k = 6; k <= 9; ++k) {
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), k).ComponentCode, 0) << k;
        EXPECT_EQ(store::SlotIndex(testsupport::areaJob("n0000001").path(".REO"), store::kCodeSlots).readSlot(k), "00000");
        EXPECT_EQ(store::SlotIndex(testsupport::areaJob("n0000001").path(".REM"), store::kCodeSlots).readSlot(k), "00000");
    }
}

}  // namespace
