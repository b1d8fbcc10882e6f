// Group 7 (market unit prices): the engine's factors, product and refusals;
// the surcharge percentages, the rows' lines and quantities, the two
// pricing schemes and the reduction per unit of work; the option windows
// and the answers the sheet maps back through them; and one item computed
// whole on the sample files.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "calc/groups/group07_engine.h"
#include "calc/groups/group07_options.h"
#include "calc/groups/group07_rows.h"
#include "calc/groups/group07_sheet.h"
#include "calc/groups/group07_slots.h"
#include "calc/groups/group_formula.h"
#include "calc/groups/groups.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "platform/vb/reset_registry.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

#include "engine_fixture.h"

namespace group07_test {

using namespace calc;
using namespace calc::group7;

// Every cell of the tables holds its own place: A1(t, r, c) = 1.trc,
// A2(t, r, c) = 2.trc, so a factor read from the wrong cell shows.
float a1(int t, int r, int c) { return 1.0f + static_cast<float>(t) / 10 + static_cast<float>(r) / 100 + static_cast<float>(c) / 1000; }
// The decimals are sums, so a row past 9 carries into the tenths: a1(1, 29, 2) is 1 + 0.1 + 0.29 +
// 0.002 = 1.392. The second table's cells start at 2, which tells them from cells of the first.
float a2(int t, int r, int c) { return 2.0f + static_cast<float>(t) / 10 + static_cast<float>(r) / 100 + static_cast<float>(c) / 1000; }

// Sizes the table, then writes cells from index 1 upward. Index 0 of each dimension is left as
// resize made it, and the cases with an unanswered condition count on reading 0 there.
void fill(Table3& table, int n1, int n2, int n3, float (*cell)(int, int, int)) {
    table.resize(n1, n2, n3);
    for (int t = 1; t <= n1; ++t)
        for (int r = 1; r <= n2; ++r)
            for (int c = 1; c <= n3; ++c) table.at(t, r, c) = cell(t, r, c);
}

// Holds one calculation with both factor tables filled. A test may overwrite single cells or call
// run several times; the tables and the last result then carry over from one run to the next
// within that test, but not into another test.
class Group7EngineTest : public ::testing::Test {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    // The table sizes are part of the refusal cases: 18 columns put column 19 outside, and 36 rows
    // put row 37 outside. Enlarging the tables would turn those reads into valid ones.
    void SetUp() override {
        vb::resetSharedState();
        fill(calc_.input.tabA1, 16, 36, 18, a1);
        fill(calc_.input.tabA2, 2, 5, 5, a2);
    }
    // Resets the shared state again on the way out, so what a run leaves there cannot reach the
    // next test.
    void TearDown() override { vb::resetSharedState(); }

    // Puts the item and answers into the calculation, runs the group's engine on it and hands back
    // its flag: 0 for a run that was accepted, 1 for a refusal. The figures stay in calc_ for the
    // test to read.
    int16_t run(int item, std::vector<int16_t> codes) {
        calc::Calculation& s = calc_;
        calctest::onItem(s, 7, static_cast<int16_t>(item));
        // Pads to 16 answers, so a case lists just its leading ones and the rest count as
        // unanswered (0).
        codes.resize(16, 0);
        s.input.answers = codes;
        return calctest::run(calc_, CalcGroup7);
    }
};

// A calculation group's formula takes a stored Single as the binary float it
// is (nothing else can: tests/platform/vb/single_test.cpp).
static_assert(calc::GroupFormula::take(vb::Single(1.1f)) == 1.1f);

TEST_F(Group7EngineTest, FactorsComeFromTheCellsTheAnswersChoose) {
    // Here m is the expected surcharge multiplier and k the expected factors from K1 on. A factor
    // that takes no part is expected as 1, so it leaves a product unchanged.
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        float m;
        std::vector<float> k;  // K1, K2, ...
    };
    // Each expected cell is written as a call of a1 or a2, so a failure names the wrong cell by
    // its digits. In the first case the multiplier is a1(1, 2, 1) = 1.121 and K6 is a2(1, 1, 1) =
    // 2.111. The two rock-fall switch cases differ in C0 alone: 5 reads row 5, 3 reads row 4.
    const std::vector<Case> cases{
        // A surcharge takes K1's place; C1 = 6 reads column 1 of the second table.
        {"rebar, surcharge and C1 6", 1, {1, 6, 2, 1, 1, 0, 0, 3}, a1(1, 2, 1),
         {1, a1(2, 2, 1), 1, 1, a1(2, 6, 1), a2(1, 1, 1)}},
        // Gas welding (C5) drops K1, K2 and K6; work class 2 also K3 and K4.
        {"rebar, gas welding", 1, {2, 2, 0, 1, 1, 1, 1}, 1, {1, 1, 1, 1, 1, 1}},
        {"rebar, C1 2 reads column 2", 1, {1, 2}, 1, {1, 1, 1, 1, 1, a2(1, 1, 2)}},
        {"bridge painting C1 5 skips K5", 13, {1, 5, 0, 0, 1, 0, 0, 0, 1}, 1, {a1(1, 1, 3), 1, 1, 1, 1, 1}},
        {"bridge painting C1 8, C2 7", 13, {1, 8, 7, 0, 1}, 1, {a1(1, 1, 6), 1, 1, 1, 1, 1}},
        {"item 25 column 5, row 6", 25, {3, 0, 2, 0, 1, 2}, a1(1, 2, 5), {1, a1(1, 6, 5)}},
        {"item 25 column 3 keeps row 5", 25, {2, 1, 2, 0, 1, 2}, a1(1, 2, 3), {1, a1(1, 5, 3)}},
        {"item 25 no column", 25, {2, 6, 2, 1, 1}, 1, {1, 1}},
        {"fences group G", 30, {1, 3, 0, 1}, 1, {a1(1, 6, 2), 1, 1}},
        {"fences C0 2", 30, {2, 0, 0, 1}, 1, {a1(1, 5, 4), 1, 1}},
        {"rock-fall fence switch on", 32, {5, 0, 0, 0, 1}, 1, {1, 1, a1(1, 5, 1), 1, 1, 1}},
        {"rock-fall fence switch off", 32, {3, 0, 0, 0, 1}, 1, {1, 1, a1(1, 4, 1), 1, 1, 1}},
        {"rock-fall fence C7", 32, {5, 0, 0, 0, 1, 0, 0, 1}, 1, {1, 1, 1, 1, 1, a1(1, 8, 1)}},
        {"catch basins first half", 34, {3, 0, 0, 0, 2, 1}, 1, {1, 1, 1, 1}},
        {"drainage C1 3", 29, {0, 3, 0, 0, 2, 0, 2}, 0, {1, 1, 1, a1(1, 6, 2), 1}},
        // A 0 read from row 0 becomes 1; a K3 above 1 drops the multiplier.
        {"colour paving row 0", 16, {1, 0}, 1, {1, 1, 1, 1, 1, 1, 1}},
        {"colour paving", 16, {1, 0, 0, 0, 0, 1}, 1, {1, 1, a1(2, 3, 1), 1, 1, 1, 1}},
        {"item 23 second table", 23, {12, 0, 3, 1, 1}, a1(2, 2, 3), {1, a1(2, 4, 3)}},
    };
    // The cases run one after another on the same calculation, so a factor left standing from the
    // case before can show as a wrong value in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.item, c.codes), 0);
        // Exact comparison works because the expected value comes from the same float arithmetic
        // that filled the table, and the engine is to pass the cell on unchanged.
        EXPECT_EQ(SurchargeMultiplier(calc_), c.m);
        for (std::size_t k = 0; k < c.k.size(); ++k)
            EXPECT_EQ(Factor(calc_, static_cast<int>(k) + 1), c.k[k]) << "K" << k + 1;
        // The stored list is one longer than the number of factors, since K1 sits at index 1 and
        // index 0 is spare.
        EXPECT_EQ(calc_.result.marketFactorK.size(), static_cast<std::size_t>(FactorCount(c.item)) + 1);
    }
}

// Sets the factor cells by hand so that the product falls just below or just above half a unit of
// the last decimal kept. For item 9, 1.000004 goes to 1.0 and 1.000006 to 1.00001; item 2 does the
// same one decimal further on.
TEST_F(Group7EngineTest, TheProductIsRoundedToFiveOrSixDecimals) {
    struct Case {
        int item;
        float k1, k2, k3;
        double result;
    };
    // Item 9 takes its three factors from rows 1 to 3 of table 2; item 2
    // from table 2 of the second table and rounds at 6 decimals.
    const std::vector<Case> cases{
        {9, 1.05f, 1.1f, 1.0f, 1.155}, {9, 1.000004f, 1, 1, 1.0}, {9, 1.000006f, 1, 1, 1.00001},
        {2, 1.05f, 1.1f, 0, 1.155},    {2, 1.0000004f, 1, 0, 1.0}, {2, 1.0000006f, 1, 0, 1.000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " " << c.k1);
        // The two items read different tables, so each branch writes the cells its own answers
        // will choose, and must do so before the run.
        if (c.item == 9) {
            calc_.input.tabA1.at(2, 1, 1) = c.k1, calc_.input.tabA1.at(2, 2, 1) = c.k2, calc_.input.tabA1.at(2, 3, 1) = c.k3;
            EXPECT_EQ(run(9, {1, 0, 1, 1, 1}), 0);
        } else {
            // Item 2 takes two factors, from cells (1, 1, 1) and (1, 2, 1) of the second table.
            // The case's k3 is not written anywhere here, so its 0 does not touch the product.
            calc_.input.tabA2.at(1, 1, 1) = c.k1, calc_.input.tabA2.at(1, 2, 1) = c.k2;
            EXPECT_EQ(run(2, {1, 1, 1, 0, 2, 2}), 0);
            // The multiplier is set but is no part of the result.
            EXPECT_EQ(SurchargeMultiplier(calc_), a2(1, 5, 1));
        }
        // The result is a Double, so it is compared within a few units in the last place rather
        // than bit for bit as the Single factors are.
        EXPECT_DOUBLE_EQ(calc_.result.value, c.result);
    }
}

// Tells a refusal (flag 1, result 0) from two accepted outcomes that look similar: an item without
// factors gives 0 with flag 0, and an item whose factors read nothing gives 1.0 with flag 0.
TEST_F(Group7EngineTest, AZeroFactorOrAReadOutsideTheTablesIsRefused) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        double result;
        int16_t flag;
    };
    // The last two refusals step just past the fixture's tables: C0 19 asks for column 19 of 18,
    // and C1 38 asks for row 37 of 36. The order of the list matters too, because the checks after
    // the loop look at what its last case left.
    const std::vector<Case> cases{
        {"gas welding C0 0 reads a 0 multiplier", 21, {0}, 0, 1},
        {"nets C0 0", 33, {0}, 0, 1},
        {"waterproofing C0 0", 31, {0}, 0, 1},
        {"interlocking blocks C0 7", 5, {7}, 0, 1},
        {"waterproofing C0 above the columns", 31, {19}, 0, 1},
        {"item 27 C1 - 1 above the rows", 27, {1, 38}, 0, 1},
        {"foundations C0 0 read nothing", 40, {0, 1, 1, 1}, 1.0, 0},
        {"foundations C0 0 read nothing", 41, {0, 1, 1, 1}, 1.0, 0},
        {"masonry 0 factors count as 1", 26, {1, 1, 2, 1}, 1.0, 0},
        {"materials have no factors", 3, {1, 1, 1}, 0, 0},
        {"materials have no factors", 20, {1, 1, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Zeroes the two cells item 26 reads. They stay 0 for the cases after it, which does no
        // harm as long as those are items 3 and 20, which have no factors.
        if (c.item == 26) calc_.input.tabA1.at(1, 1, 1) = 0, calc_.input.tabA1.at(1, 2, 1) = 0;
        EXPECT_EQ(run(c.item, c.codes), c.flag);
        EXPECT_DOUBLE_EQ(calc_.result.value, c.result);
    }
    // Reads the state left by the final case of the loop. A case added after item 20 would change
    // both the length and the values expected here.
    EXPECT_EQ(calc_.result.marketFactorK, std::vector<vb::Single>(2, 0.0f));  // item 20: K 0..1, all 0
    // An item outside the group changes nothing.
    for (int item : {0, 42}) {
        // Plants a 7 as a marker: the flag is 0 for an accepted run as well, so the untouched
        // value is what shows that the engine wrote no result.
        calc_.result.value = 7;
        EXPECT_EQ(run(item, {1}), 0);
        EXPECT_EQ(calc_.result.value, 7);
    }
}

// Runs an item of the group first and one outside it second. The second run returns 0 and leaves
// the result value alone, as the test above shows, so the sheet cannot judge by that value whether
// there are figures to print.
TEST_F(Group7EngineTest, AnItemOutsideTheGroupShowsNoFiguresOfAnEarlierRun) {
    EXPECT_EQ(run(15, {1, 1, 0, 1}), 0);
    // Stops here if the first run gave nothing, since the empty sheet at the end would then prove
    // nothing.
    ASSERT_NE(calc_.result.value, 0);
    {
        // The inner block keeps this copy of the calculation apart from the one taken after the
        // second run.
        const calc::Calculation c = calctest::held(calc_);
        EXPECT_EQ(Sheet().formulaLines(c).size(), 3u);
    }
    EXPECT_EQ(run(42, {1}), 0);
    const calc::Calculation c = calctest::held(calc_);
    EXPECT_TRUE(Sheet().formulaLines(c).empty());
}

// ---- the rows -------------------------------------------------------------------

TEST(Group7Rows, SurchargePercentagesCutTowardZero) {
    // shortRule keeps three decimals of the percentage and longRule four. They also part ways on a
    // factor of 0, which is 0 % by the short rule and -100 % by the long one.
    struct Case {
        double factor, shortRule, longRule;
    };
    // Traced for 1.123456: less 1 and times 100 it is 12.3456, which the short rule cuts to 12.345
    // and the long rule keeps whole.
    for (const Case& c : std::vector<Case>{
             {1.2, 20, 20}, {0.85, -15, -15}, {1.123456, 12.345, 12.3456}, {1, 0, 0}, {0, 0, -100}}) {
        EXPECT_DOUBLE_EQ(ShortSurcharge(c.factor), c.shortRule) << c.factor;
        EXPECT_DOUBLE_EQ(LongSurcharge(c.factor), c.longRule) << c.factor;
    }
    // The sheet's own percentage is a whole number and is not cut: 1.155 is 15.5 %, expected as 16
    // and not 15.
    struct P {
        float multiplier;
        double percent;
    };
    for (const P& p : std::vector<P>{{1.155f, 16}, {1.2f, 20}, {1.0f, 0}, {1.25f, 25}})
        EXPECT_EQ(SheetSurchargePercent(p.multiplier), p.percent) << p.multiplier;
}

// Quantities come from three sources: fixed amounts, the factor turned into a percentage, and
// cells of the tables. A negative quantity is a deducted part, as -1.02 for the blocks.
TEST(Group7Rows, EachItemFillsItsRowsFromTheFactorAndAnswers) {
    Table3 t1, t2;
    fill(t1, 16, 36, 4, a1);
    fill(t2, 1, 5, 2, a2);
    const double s = 20;  // the short and long percentages of 1.2
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> codes;
        double factor;
        std::vector<double> rows;  // rows 1..RowCount
    };
    // A factor of 0 shows which percentage rule an item uses: rebar's row 3 is then 0, lane
    // marking's row 2 is -100. In the kind 4 case the 1.2 comes from the answers, not from the
    // factor, which is 1: it raises row 1 from 1000 to 1200 and row 3 from 1.291 to 1.5492, while
    // the sundries of row 8 stay unscaled.
    const std::vector<Case> cases{
        {"rebar", 1, {}, 1.05, {1.03, 1, 5}},
        {"rebar below 1", 1, {}, 0.97, {1.03, 1, -3}},
        {"rebar factor 0", 1, {}, 0, {1.03, 1, 0}},
        {"blocks deducted", 5, {1, 0, 0, 0, 0, 2}, 1.2, {1, -1.02, s}},
        {"blocks C0 5 keep row 2", 5, {5, 0, 0, 0, 0, 2}, 1.2, {1, 0, s}},
        {"fence in soil", 6, {1, 1, 0, 4, 0, 0, 1, 2}, 1.2, {1, -1.4, -1, s}},
        {"fence in concrete", 7, {1, 1, 0, 3, 0, 0, 1, 2}, 1.2, {1, -1.3, -1, s}},
        {"fence C7 1", 7, {1, 1, 0, 3, 0, 0, 1, 1}, 1.2, {1, 0, 0, s}},
        {"guard pipes", 10, {1, 0, 4, 0, 0, 1, 2}, 1.2, {1, -1.3, -1, s}},
        {"guard pipes C0 3", 10, {3, 0, 0, 0, 0, 1, 2}, 1.2, {1, -1, 0, s}},
        {"guard pipes C6 1", 10, {1, 0, 4, 0, 0, 1, 1}, 1.2, {1, 0, 0, s}},
        {"buried joints 1.5 m2", 22, {6, 0, 0, 1500}, 1.2, {1, 1.5, 1, s}},
        {"buried joints C0 5", 22, {5, 0, 0, 1500}, 1.2, {1, 1.5, 0, s}},
        {"item 23 deducted", 23, {1, 0, 0, 0, 0, 2}, 1.2, {1, -1, s}},
        {"drainage per 100", 29, {0, 0, 0, 0, 0, 0, 0, 0, 3}, 1.2, {100, s}},
        {"drainage C8 4", 29, {0, 0, 0, 0, 0, 0, 0, 0, 4}, 1.2, {1, s}},
        {"generic", 4, {}, 1.2, {1, s}},
        {"generic above 41", 42, {}, 1.2, {1, s}},
        {"lane marking C6 1", 2, {1, 1, 1, 1, 1, 1, 1}, 1.2, {1000, s, 0, 0, 0, 0, 0, 0}},
        {"lane marking kind 2 size 13", 2, {1, 1, 2, 13, 1, 1, 2, 0, 0, 1}, 1, {1000, 0, 0, 0, 0, 0, 0, 0}},
        {"lane marking kind 4 by 1.2", 2, {1, 1, 4, 1, 1, 1, 2, 0, 0, 1, 2}, 1,
         {1200, 0, a1(1, 19, 1) * 1.2, a1(1, 23, 1) * 1.2, a1(1, 24, 1) * 1.2, a1(1, 25, 1) * 1.2, 0, a2(1, 5, 1)}},
        {"lane marking kind 5", 2, {1, 1, 5, 5, 1, 2, 2, 2}, 1,
         {1000, 0, a1(1, 29, 2), a1(1, 31, 2), 0, a1(1, 34, 2), 0, a2(1, 5, 2)}},
        {"lane marking factor 0", 2, {}, 0, {1000, -100, 0, 0, 0, 0, 0, 0}},
        {"materials s 15", 3, {15, 2, 0, 0, 1}, 0, {a1(1, 29, 2), a1(1, 31, 2), 0, a1(1, 33, 2), 0, a2(1, 1, 2)}},
        {"materials s 17", 3, {17}, 0, {0, 0, 0, a1(1, 35, 1), a1(1, 36, 1), 0}},
        {"high-visibility band 0", 19, {1, 1, 1, 13, 0, 2}, 1, {1000, 0, 0, 0, 0, 0, 0, 0, a2(1, 1, 1)}},
        {"high-visibility plane 5", 19, {1, 1, 1, 1, 0, 2, 9}, 1,
         {1000, 0, a1(5, 1, 1), a1(5, 3, 1), 0, a1(5, 4, 1), 0, 0, a2(1, 1, 1)}},
        {"high-visibility C5 1", 19, {1, 1, 1, 1, 1, 1, 1}, 1, {1000, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"high-visibility materials plane 9", 20, {2, 5, 7, 2, 2}, 1,
         {a1(9, 1, 3), a1(9, 3, 3), a1(9, 4, 3), a1(15, 2, 3), a1(15, 4, 3), a2(1, 1, 1)}},
        {"high-visibility materials C0 1, C2 5", 20, {1, 1, 5, 0, 1}, 1, {0, 0, 0, 0, 0, a2(1, 1, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowQuantities q;
        // Starts from 99 so that a row expected to be 0 passes only if the call really wrote the
        // 0.
        q.fill(99);
        std::vector<int16_t> codes = c.codes;
        codes.resize(16, 0);
        FillRowQuantities(c.item, codes, c.factor, t1, t2, q);
        // Checks that the case lists as many rows as the item has before comparing them; otherwise
        // a row left out of the list would go unnoticed.
        ASSERT_EQ(static_cast<std::size_t>(RowCount(c.item)), c.rows.size());
        // Row r of the sheet is at index r, so the list's first entry is compared with q[1]. The
        // tolerance covers table cells held as floats and multiplied as doubles.
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_NEAR(q[r + 1], c.rows[r], 1e-6) << "row " << r + 1;
    }
}

TEST(Group7Rows, LinesFollowTheAnswers) {
    // boxes holds the condition boxes as numbers and may stop early; a box past its end is treated
    // as unanswered, down to the empty list of the materials cases.
    struct Case {
        const char* what;
        int item;
        std::vector<double> boxes;
        int row;
        int32_t line;
    };
    const std::vector<Case> cases{
        {"lane marking, last main part", 2, {2, 2, 6, 9}, 1, 228},
        {"lane marking, last extra part", 2, {1, 1, 5, 1, 0, 0, 2, 2, 7}, 3, 252},
        {"lane marking, sundries", 2, {1, 1, 5, 1, 0, 0, 2, 2, 7}, 8, kSundriesLine},
        {"bridge painting", 13, {1, 11, 9, 3}, 1, 171},
        {"bridge painting C3 0", 13, {1, 11, 9, 0}, 1, 0},
        {"high visibility", 19, {2, 2, 4, 3}, 1, 144},
        {"road-sign removal C0 5", 18, {5, 1}, 1, 8},
        {"road-sign removal C0 4", 18, {4, 1}, 1, 9},
        {"rebar", 1, {1, 0, 0, 0, 0, 0, 0, 0, 13}, 1, 15},
        {"rebar surcharge row", 1, {1}, 3, kSurchargeLine},
        {"fence surcharge row", 6, {1, 1, 1}, 4, kSurchargeLine},
        {"generic surcharge row", 21, {1, 1, 1, 2}, 2, kSurchargeLine},
        {"materials look line 1 up", 3, {}, 4, 1},
        {"materials sundries", 3, {}, 6, kSundriesLine},
        {"materials 17 with box 2 emptied", 3, {17, 0, 0}, 5, 2},
        {"materials 17, no sundries", 3, {17, 0, 0}, 6, 0},
        {"hv materials unanswered", 20, {}, 4, 1},
        {"hv materials unanswered", 20, {}, 5, 2},
        {"hv materials unanswered", 20, {}, 6, kSundriesLineItem20},
        {"item 23 extra part", 23, {2, 9, 0, 0, 0, 2}, 2, 87},
        {"guard pipes deducted part", 10, {1, 1, 0, 0, 0, 1, 2}, 3, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with no lines at all, so an expected 0 here means that the row ends without a
        // line, not that the call cleared one.
        RowLines lines{};
        PickRowLines(c.item, c.boxes, lines);
        EXPECT_EQ(lines[static_cast<std::size_t>(c.row)], c.line);
    }
    // Row 1 of the items whose other rows take no part, one rule each.
    struct First {
        int item;
        std::vector<double> boxes;
        int32_t line;
    };
    const std::vector<First> firsts{
        {4, {3}, 3},          {8, {2}, 2},           {8, {0}, 0},          {9, {2, 2}, 4},
        {9, {2, 0}, 0},       {11, {0, 3}, 3},       {11, {6, 3}, 21},     {11, {11, 2}, 28},
        {11, {12, 2}, 0},     {12, {1, 5}, 1},       {12, {18, 4}, 63},    {13, {2, 1, 1, 1}, 172},
        {15, {3, 4, 3}, 36},  {16, {3, 18}, 23},     {17, {1, 2, 3}, 13},  {17, {6, 0, 1}, 34},
        {17, {9, 0, 3}, 40},  {18, {7, 1}, 14},      {21, {1, 1, 1, 4}, 4}, {24, {2}, 2},
        {25, {3, 1}, 10},     {25, {2, 5}, 9},       {26, {3, 3}, 9},      {27, {7}, 7},
        {28, {2, 3}, 6},      {29, {2, 4, 6}, 60},   {29, {2, 5, 6}, 0},   {30, {2, 7}, 15},
        {31, {3}, 3},         {32, {23}, 23},        {33, {3, 5}, 18},     {34, {8, 1}, 8},
        {37, {}, 1},          {38, {3, 0}, 0},       {41, {3, 2}, 3},
    };
    for (const First& f : firsts) {
        RowLines lines{};
        // The planted 99 makes the cases expecting 0 strict: the call has to clear row 1, not
        // merely leave it.
        lines[1] = 99;
        PickRowLines(f.item, f.boxes, lines);
        EXPECT_EQ(lines[1], f.line) << "item " << f.item << " box 0 " << (f.boxes.empty() ? 0 : f.boxes[0]);
    }
    // Items 4 and 26 without their answers, and items 6 and 7 with C0 3,
    // keep row 1's line.
    struct Keep {
        int item;
        std::vector<double> boxes;
    };
    // These answers make the call skip row 1 instead of clearing it, so the array is input as well
    // as output. A caller that passes a zeroed array gets 0 there, one that passes the earlier
    // lines keeps them.
    for (const Keep& k : std::vector<Keep>{{4, {0, 1, 1}}, {26, {0, 1}}, {6, {3, 1, 1}}, {7, {3, 1, 1}}}) {
        RowLines lines{};
        lines[1] = 17;
        PickRowLines(k.item, k.boxes, lines);
        EXPECT_EQ(lines[1], 17) << k.item;
    }
}

TEST(Group7Rows, RowsArePricedByTheirSchemeAndReducedPerUnit) {
    // Builds the price list from row 1 on, with an empty entry at index 0 so that row numbers
    // serve as indices. The second price is half the first and the third double, and an empty
    // optional stands for a row without a price.
    const auto priced = [](std::initializer_list<std::optional<double>> p) {
        std::vector<std::optional<RowPrices>> out{std::nullopt};
        for (const auto& v : p) out.push_back(v ? std::optional<RowPrices>(RowPrices{*v, *v / 2, *v * 2}) : std::nullopt);
        return out;
    };
    struct Case {
        const char* what;
        int item;
        std::vector<double> qty;  // rows 1..
        std::vector<std::optional<RowPrices>> prices;
        double total;
    };
    // Puts an unused 0 in front, for the same reason: the case lists its quantities from row 1.
    const auto rows = [](std::vector<double> q) {
        q.insert(q.begin(), 0);
        return q;
    };
    // Materials: 1 × 100 + 2 × 200 = 500, and 10 % sundries make 550; the third price has no
    // quantity and adds nothing. Lane marking: 1000 × 10 = 10,000 with 10 % surcharge 1,000, then
    // parts 200 + 300 = 500 with 5 % sundries 25, together 11,525. Without a price in row 1 its
    // surcharge goes too, and 525 is left.
    const std::vector<Case> cases{
        // A deducted part of 1,234.5 lowers the total by 1,235.
        {"deducted part", 23, rows({1, -1, 0}), priced({10000, 1234.5}), 8765},
        // Item 1 takes its surcharge of row 2 alone.
        {"rebar", 1, rows({1.03, 1, 5}), priced({1000, 2000}), 1030 + 2000 + 100},
        // Item 5 takes it of row 1.
        {"blocks", 5, rows({1, 0, 10}), priced({1000, 2000}), 1100},
        // Materials: sundries of every part.
        {"materials", 3, rows({1, 2, 0, 0, 0, 10}), priced({100, 200, 300}), 550},
        // Scheme A: row 1 and its surcharge, then parts and their sundries.
        {"lane marking", 2, rows({1000, 10, 2, 1, 0, 0, 0, 5}), priced({10, std::nullopt, 100, 300}),
         10000 + 1000 + 500 + 25},
        {"lane marking without row 1", 2, rows({1000, 10, 2, 1, 0, 0, 0, 5}), priced({std::nullopt, std::nullopt, 100, 300}),
         500 + 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowQuantities q{};
        for (std::size_t r = 1; r < c.qty.size(); ++r) q[r] = c.qty[r];
        // The price list may be shorter than the item's row count; rows past its end, such as the
        // percentage rows, count as having no price.
        const Totals t = PriceRows(c.item, RowCount(c.item), q, c.prices);
        EXPECT_DOUBLE_EQ(t[0], c.total);
    }
    struct Scale {
        int item;
        std::vector<int16_t> codes;
        double total, perUnit;
    };
    // The divisor depends on the item and for some on an answer: item 29 divides by 100, 10 or 1
    // for C8 3, 2 or 1, and item 5 not at all. What is left over is cut toward zero, so -2500 over
    // 1000 is -2 and not -3. Item 20 differs: 2999.9 gives 3, where a plain cut would give 2.
    for (const Scale& s : std::vector<Scale>{{2, {}, -2500, -2},
                                             {3, {}, 2500, 2},
                                             {19, {}, -2500, -2},
                                             {20, {}, 2999.9, 3},
                                             {5, {}, -2500, -2500},
                                             {29, {0, 0, 0, 0, 0, 0, 0, 0, 3}, 123456, 1234},
                                             {29, {0, 0, 0, 0, 0, 0, 0, 0, 2}, 123456, 12345},
                                             {29, {0, 0, 0, 0, 0, 0, 0, 0, 1}, 123456, 123456},
                                             {1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 123456, 123}}) {
        std::vector<int16_t> codes = s.codes;
        codes.resize(16, 0);
        EXPECT_EQ(ScaledTotal(s.item, codes, s.total), s.perUnit) << s.item << " " << s.total;
    }
}

// Whether a row is shown depends on its item, its kind, its quantity and whether it has a price. A
// percentage row needs no price, a part normally does.
TEST(Group7Rows, TheBreakdownShowsPricedPartsPercentagesAndDeductions) {
    struct Case {
        const char* what;
        int item;
        std::vector<double> qty;  // rows 1..
        int row;
        bool price, shown;
    };
    // The same deduction is judged by item: -1 is shown for item 23 but not for the blocks, which
    // show -1.02. When the blocks deduct 1.02, their first row is shown even without a price.
    const std::vector<Case> cases{
        {"priced part", 4, {1, 20}, 1, true, true},
        {"part without a price", 4, {1, 20}, 1, false, false},
        {"surcharge", 4, {1, 20}, 2, false, true},
        {"sundries", 3, {0, 0, 0, 0, 0, 2}, 6, false, true},
        {"blocks deducting 1.02", 5, {1, -1.02, 20}, 2, true, true},
        {"blocks' first row beside it", 5, {1, -1.02, 20}, 1, false, true},
        {"rebar row 2 of 1", 1, {1.03, 1, 5}, 1, false, false},
        {"item 23 deducting 1", 23, {1, -1, 20}, 2, true, true},
        {"blocks deducting 1", 5, {1, -1, 20}, 2, true, false},
        {"guard pipes deducting 1", 10, {1, -1, 0, 20}, 3, false, true},
        {"lane marking part", 2, {1000, 0, -1}, 3, true, false},
    };
    for (const Case& c : cases) {
        RowQuantities q{};
        // These cases list quantities from row 1 without a leading 0, so the shift by one is made
        // here.
        for (std::size_t r = 0; r < c.qty.size(); ++r) q[r + 1] = c.qty[r];
        EXPECT_EQ(ShowsQuantity(c.item, c.row, q, c.price), c.shown) << c.what;
    }
    // A row's label follows from its kind, and the kind from item and row; a row with no label of
    // its own gives an empty text.
    EXPECT_EQ(RowLabel(KindOf(2, 2)), "加算額");
    EXPECT_EQ(RowLabel(KindOf(2, 8)), "諸雑費");
    EXPECT_EQ(RowLabel(KindOf(20, 6)), "諸雑費");
    EXPECT_EQ(RowLabel(KindOf(22, 3)), "");
}

// ---- the option windows -----------------------------------------------------------

TEST(Group7Options, WindowsNarrowTheListByEarlierAnswers) {
    // first and last bound the part of the option list offered for condition cond, counted from 0,
    // given the earlier answers in codes.
    struct Case {
        const char* what;
        int item, cond;
        std::vector<int16_t> codes;
        int16_t first, last;
        OptionBase base;
    };
    // With 40 passed in, an unlisted answer or condition falls back to 0 to 40. A listed window is
    // not clipped to that number: item 23 with C0 13 runs from 67 to 69.
    const std::vector<Case> cases{
        {"item 23 C0 1", 23, 1, {1}, 8, 15, OptionBase::First},
        {"item 23 C0 13 before 14", 23, 1, {13}, 67, 69, OptionBase::First},
        {"item 12 C0 14", 12, 1, {14}, 47, 52, OptionBase::First},
        {"item 12 C2 by C0 3, C1 5", 12, 2, {3, 5}, 15, 17, OptionBase::None},
        {"item 12 C2 by C0 3, C1 4", 12, 2, {3, 4}, 3, 5, OptionBase::None},
        {"item 17 keeps its second base", 17, 2, {1, 2}, 10, 19, OptionBase::Second},
        {"item 11 C2 otherwise", 11, 2, {0}, 4, 6, OptionBase::None},
        {"item 25 C2 C1 0", 25, 2, {2, 0}, 6, 8, OptionBase::None},
        {"unlisted C0 shows the whole list", 10, 1, {9}, 0, 40, OptionBase::First},
        {"unlisted condition", 21, 1, {1}, 0, 40, OptionBase::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OptionWindow w = OptionWindowOf(c.item, c.cond, c.codes, 40);
        EXPECT_EQ(w.first, c.first);
        EXPECT_EQ(w.last, c.last);
        EXPECT_EQ(w.base, c.base);
    }
}

// An answer counts from 1 within the window, so the option is first + answer - 1: for item 11 with
// C0 0 the window starts at 4 and answer 2 is option 5. The same answer can therefore mean
// different options, as lane marking's 2 does for kinds 4 and 5.
TEST(Group7Options, TheSheetMapsAnAnswerThroughTheWindowOffered) {
    struct Case {
        const char* what;
        int item, cond;
        std::vector<int16_t> codes;
        std::optional<int> option;
    };
    const std::vector<Case> cases{
        {"lane marking size, kind 5", 2, 3, {1, 1, 5, 2}, 13},
        {"lane marking size, kind 4", 2, 3, {1, 1, 4, 2}, 1},
        {"item 23 C0 13", 23, 1, {13, 1}, 67},
        {"item 23 C0 14", 23, 1, {14, 1}, 66},
        // Where the sheet's own rows differ, the window the form offered.
        {"item 11 C2 with C0 11", 11, 2, {11, 0, 1}, 4},
        {"item 11 C2 with C0 0", 11, 2, {0, 0, 2}, 5},
        {"item 9 C1 with C0 3", 9, 1, {3, 1}, 0},
        {"item 25 C2, C0 1, C1 0", 25, 2, {1, 0, 1}, 3},
        {"item 25 C2, C0 2, C1 0", 25, 2, {2, 0, 1}, 6},
        // Rows that give no answer.
        {"item 3 C2 without its list", 3, 2, {15, 3, 1}, std::nullopt},
        {"item 3 C2 plain", 3, 2, {12, 3, 1}, 0},
        {"item 13 C2 with C1 12", 13, 2, {1, 12, 1}, std::nullopt},
        {"item 33 C1 with C0 4", 33, 1, {4, 1}, std::nullopt},
        {"item 34 from line 5 with C0 1", 34, 4, {1, 1, 1, 1, 1}, std::nullopt},
        {"item 34 line 4 with C0 1", 34, 3, {1, 1, 1, 1, 1}, 0},
        {"item 34 from line 5 with C0 2", 34, 4, {2, 1, 1, 1, 1}, 0},
        {"item 40 C1 with C0 1", 40, 1, {1, 1}, std::nullopt},
        {"item 41 C1 with C0 2", 41, 1, {2, 1}, 0},
        {"item 6 C2 with C0 3", 6, 2, {3, 1, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer is read from the same list at the condition's own place, so a case must list
        // its codes at least that far.
        EXPECT_EQ(AnsweredOption(c.item, c.cond, c.codes, c.codes[static_cast<std::size_t>(c.cond)]), c.option);
    }
}

// ---- one item computed on the sample files ----------------------------------------

class Group7ComputeTest : public testsupport::DataArea {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    // The order counts: the base class prepares the data area before the sample files and price
    // records are written into it. The district is 3 because the records below carry their prices
    // in element 3.
    void SetUp() override {
        DataArea::SetUp();
        registerGroups();
        shell::state().CurrentDistrict = 3;
        sample::writeGroup7Items(area.path().string());
        // Stores the resource codes the sample items use, all at 1000, 500 and 800. Three
        // different prices make a mix-up of the price kinds visible in the totals.
        for (int32_t code : {108, 221, 222, 101, 102, 109, 201, 211, 212, 231, 241, 303}) {
            store::TankaRecordA p;
            p.Code = code;
            p.Price[3] = 1000;
            p.NijiPrice[3] = 500;
            p.BudgetPrice = 800;
            store::AppendTankaA(p);
        }
    }
    // Takes the groups out of the registry before the base class clears up, the reverse of the
    // order in SetUp.
    void TearDown() override {
        clearGroups();
        DataArea::TearDown();
    }
    // Follows one item from file to price: reads its input, picks the row lines from the answers,
    // computes, and puts the engine's result back into calc_. The lines must be picked first
    // because Compute prices the rows by them.
    Computation compute(int item, const std::vector<int16_t>& codes) {
        calc_.input = ReadItemInput(7, item, codes, false).value();
        calc_.input.answers.resize(16, 0);
        std::vector<double> boxes(codes.begin(), codes.end());
        RowLines lines{};
        PickRowLines(item, boxes, lines);
        Computation c = Compute(calctest::nextInput(calc_), lines);
        // The result is taken over whenever there is one, even if the computation as a whole is
        // not valid; the test of refused answers reads it in that state.
        if (c.result) calctest::takeResult(calc_, *c.result);
        return c;
    }
};

TEST_F(Group7ComputeTest, LaneMarkingIsPricedPerUnitAtTheThreePriceKinds) {
    // Size class 1: parts 1.05, 1.07, 1.08 and 1.08 (Singles, so 1.05 is
    // priced as 1,049), sundries 1.07 %; K1 1.03 and K2 1.04 from the second
    // table, a surcharge of 7.12 % on row 1.
    const Computation c = compute(2, {1, 1, 1, 1, 2, 2, 2, 0, 1, 1, 0});
    ASSERT_TRUE(c.valid);
    // The factor is 1.03 × 1.04 = 1.0712, and the surcharge row's 7.12 % is that factor less 1.
    EXPECT_DOUBLE_EQ(c.factor, 1.0712);
    ASSERT_EQ(c.rows.size(), 8u);
    const std::vector<int32_t> lines{1, kSurchargeLine, 233, 232, 231, 229, 0, kSundriesLine};
    for (std::size_t r = 0; r < 8; ++r) EXPECT_EQ(c.rows[r].line, lines[r]) << "row " << r + 1;
    EXPECT_DOUBLE_EQ(c.rows[1].quantity, 7.12);
    EXPECT_EQ(c.rows[1].kind, RowKind::Surcharge);
    EXPECT_EQ(c.rows[7].kind, RowKind::Sundries);
    EXPECT_TRUE(c.rows[0].part.priced());
    // 1,000,000 + 71,200 + 1,049 + 1,070 + 1,080 + 1,080 + 45 for 1000 units.
    EXPECT_EQ(c.totals[0], 1075);
    // At half the price the sum is about 537,760, and at 800 about 860,400; both are cut to whole
    // amounts after dividing by 1000.
    EXPECT_EQ(c.totals[1], 537);
    EXPECT_EQ(c.totals[2], 860);
}

TEST_F(Group7ComputeTest, NothingIsPricedWhenTheAnswersDoNotHold) {
    // Condition 0 unanswered; answers the engine refuses; a line whose code
    // is not in the master (the nKI file names code 999 on line 1).
    EXPECT_FALSE(compute(2, {0, 1, 1, 1}).valid);
    // The engine itself refuses C0 7 for this item, with flag 1, so there is no factor to price
    // with.
    EXPECT_FALSE(compute(5, {7, 1, 1}).valid);
    // High-visibility marking whose first table is smaller than its planes
    // (the engine's factor is there; the rows' quantities are not).
    calc::TablesA small;
    small.first.resize(1, 1, 1);
    small.first.at(1, 1, 1) = 1;
    small.second.resize(1, 2, 2);
    small.second.at(1, 1, 1) = 1, small.second.at(1, 2, 1) = 1.05f;
    small.list = {0.0f};
    // Replaces item 19's tables on disk, which has to happen before compute reads them.
    sample::writeTablesA(area.path().string(), 7, 19, small);
    EXPECT_FALSE(compute(19, {1, 1, 1, 1, 2, 2, 1, 1}).valid);
    // Shows that the engine got through: its factor 1.05 comes from the second small table, so the
    // refusal above arose in the rows and not in the engine.
    EXPECT_DOUBLE_EQ(calc_.result.value, 1.05);
    // Points item 21 at code 999, which SetUp does not store, so the line is found but has no
    // price record.
    sample::writeResourceCodes(area.path().string(), 7, 21, {999});
    const Computation c = compute(21, {1, 1, 1, 1});
    EXPECT_FALSE(c.valid);
    // The rows are returned even from an invalid computation, and the part without a record is
    // marked as unpriced.
    EXPECT_FALSE(c.rows[0].part.priced());
}

}  // namespace
