// Group 14 (pipe laying and trench sheeting): the engine's roundings, its
// required conditions, its failing table reads and its refusals, on small
// tables set up in the state.
#include <gtest/gtest.h>

#include <vector>

#include "calc/groups/group14_engine.h"
#include "calc/compute.h"
#include "calc/groups/group14_slots.h"
#include "calc/registry.h"
#include "platform/vb/reset_registry.h"

#include "engine_fixture.h"

namespace group14_test {

using namespace calc;
using namespace calc::group14;

// Each test fills the small tables in calc_, sends answer codes through run(), then reads the
// outcome through result() and w(). SetUp and TearDown run once per test, not once per case, so
// the loops reset the shared state and calc_ themselves. Assigning a new calc_ also drops its
// tables, so they have to be filled again after it.
class Group14EngineTest : public ::testing::Test {
protected:
    // The calculation the test builds and runs.
    calc::Calculation calc_;
    void SetUp() override { vb::resetSharedState(); }
    void TearDown() override { vb::resetSharedState(); }

    // Returns the invalid flag: 0 when the engine accepts the answers, 1 when it refuses them or
    // finds the result invalid. Tables, slots and result value set beforehand are still there when
    // the engine starts, and several tests rely on that.
    int16_t run(int item, std::vector<int16_t> codes) {
        calctest::choose(calc_, 14, item, std::move(codes), 5);
        return calctest::run(calc_, CalcGroup14);
    }
    WorkSlots& w() { return calc_.result.work; }
    double result() { return calc_.result.value; }

    // Item 1's tables: pipe 1, size 2 holds base 8.0, rows 1 and 2 at 3 and
    // 2, resource lines 7 and 9; correction (1, 1, 2) is 10 %.
    void pipeTables(float base = 8.0f, float pct = 10) {
        calc::Calculation& s = calc_;
        // The arguments are the highest indexes, not counts: cell (1, 2, 5) is the last one filled
        // below. Index 0 exists as well and holds 0, which is what an unanswered condition 4 reads
        // from the correction table.
        s.input.tabA1.resize(1, 2, 5);
        s.input.tabA1.at(1, 2, 1) = base;
        s.input.tabA1.at(1, 2, 2) = 3;
        s.input.tabA1.at(1, 2, 3) = 2;
        s.input.tabA1.at(1, 2, 4) = 7;
        s.input.tabA1.at(1, 2, 5) = 9;
        s.input.tabA2.resize(1, 2, 2);
        s.input.tabA2.at(1, 1, 2) = pct;
    }
    // Serves items 4 and 5. The codes {1, 2, 2} reach the one filled cell in both tables.
    void steelTables(float quantity, float cls) {
        calc::Calculation& s = calc_;
        s.input.tabA1.resize(2, 2, 2);
        s.input.tabA1.at(1, 2, 2) = quantity;
        s.input.tabA2.resize(2, 2, 2);
        s.input.tabA2.at(1, 2, 2) = cls;
    }
};

TEST_F(Group14EngineTest, ConcretePipesCorrectTheBaseAndPickTheJointLine) {
    struct Case {
        int16_t joint, place, site;
        double result;
        double row4;
    } cases[] = {
        {1, 1, 2, 8.8, 7},  // 110 x 8 / 100
        {2, 1, 2, 8.8, 9},
        {3, 1, 2, 8.8, 0},  // neither joint: no line, still computed
        {1, 1, 0, 8.0, 7},  // condition 4 unanswered reads the 0 cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "joint " << c.joint << " site " << c.site);
        vb::resetSharedState();
        calc_ = {};
        pipeTables();
        EXPECT_EQ(run(1, {1, 2, c.joint, c.place, c.site}), 0);
        EXPECT_DOUBLE_EQ(result(), c.result);
        EXPECT_EQ(BaseQuantity(w()), 8.0f);
        // Without a site the correction is 0 %, so the base passes through unchanged: 8 x 100 /
        // 100 = 8.0.
        EXPECT_EQ(Correction(w()), c.site == 2 ? 10.0f : 0.0f);
        EXPECT_DOUBLE_EQ(Row1Quantity(w()).number(), 3);
        EXPECT_DOUBLE_EQ(Row2Quantity(w()).number(), 2);
        EXPECT_DOUBLE_EQ(Row4Line(w()).number(), c.row4);
        // Checks the kind of value as well as its number. Joints 1 and 2 copy a line from the
        // table, while another joint leaves an Integer 0.
        EXPECT_EQ(Row4Line(w()).isInteger(), c.row4 == 0);
        EXPECT_DOUBLE_EQ(JointCode(w()).number(), c.joint);
    }
    // A base of 0 fails the result check.
    vb::resetSharedState();
    calc_ = {};
    pipeTables(0, 10);
    EXPECT_EQ(run(1, {1, 2, 1, 1, 2}), 1);
    EXPECT_EQ(result(), 0);
}

// The quantity is cut to tenths: 12.39 gives 123.9 tenths, cut to 123, so 12.3. A missing class
// makes item 4 invalid but does not clear its result, whereas a quantity of 0 makes both items
// invalid.
TEST_F(Group14EngineTest, SteelPipesCutToOneDecimal) {
    struct Case {
        int item;
        float quantity, cls;
        double result;
        int16_t invalid;
    } cases[] = {
        {4, 12.39f, 3, 12.3, 0},  // cut off, not rounded
        {4, 12.3f, 3, 12.3, 0},   // the Single just below 12.3 still 12.3
        {4, 12.39f, 0, 12.3, 1},  // no class for row 5
        {4, 0, 3, 0, 1},
        {5, 12.39f, 0, 12.3, 0},  // item 5 has no class
        {5, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " q " << c.quantity << " class " << c.cls);
        vb::resetSharedState();
        calc_ = {};
        steelTables(c.quantity, c.cls);
        EXPECT_EQ(run(c.item, {1, 2, 2}), c.invalid);
        // The tolerance is tight enough to demand the Double 12.3. The Single 12.3f differs from
        // it by about 2e-7 and would fail.
        EXPECT_NEAR(result(), c.result, 1e-12);
        if (c.item == 4) {
            EXPECT_DOUBLE_EQ(SteelClass(w()).number(), c.cls);
        }
    }
}

// Depth and width are coded in hundredths, so 1000 is 10 and 150 is 1.5. Setting adds a soil term
// to the time by depth: 0.6667 + 1.05 = 1.7167, kept to three decimals as 1.717. Pulling has the
// time by depth alone: 3 x 5.2 / 60 = 0.26.
TEST_F(Group14EngineTest, SheetingTimeBySoilAndKindOfWork) {
    struct Case {
        int16_t kind, soil, depth, width;
        double result;
        int16_t invalid;
    } cases[] = {
        {1, 2, 1000, 150, 1.717, 0},  // 10 x 4 / 60 + 0.07 x 1.5 x 10
        {1, 1, 250, 150, 0.692, 0},   // 2.5 x 4 / 60 + 0.14 x 1.5 x 2.5 (sheet example)
        {2, 2, 1000, 150, 0.867, 0},  // 10 x 5.2 / 60
        {2, 3, 300, 0, 0.26, 0},      // pulling needs no width
        {3, 2, 1000, 150, 0, 1},      // neither setting nor pulling
        {1, 4, 1000, 150, 0, 1},      // no such soil
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " soil " << c.soil << " depth " << c.depth);
        vb::resetSharedState();
        calc_ = {};
        // A value other than 0 shows that the engine itself writes the 0 expected for an unknown
        // kind or soil.
        calc_.result.value = 5;
        EXPECT_EQ(run(6, {c.kind, c.soil, c.depth, c.width}), c.invalid);
        EXPECT_NEAR(result(), c.result, 1e-12);
        // These slots are checked for the invalid cases too: an unknown kind or soil still leaves
        // the depth and the constants filled in.
        EXPECT_DOUBLE_EQ(Depth(w()).number(), c.depth / 100.0);
        EXPECT_DOUBLE_EQ(Divisor(w()).number(), 6.3);
        EXPECT_DOUBLE_EQ(PullMinutes(w()).number(), 5.2);
        EXPECT_TRUE(SetMinutes(w()).isInteger());
        // Pulling keeps no width: the Integer 0.
        EXPECT_EQ(Width(w()).isInteger(), c.kind == 2);
    }
}

// A required answer of 0, or an item without a formula, returns 1 before anything is written. This
// differs from an invalid result, which does write its slots. Condition 4 of item 1 is not among
// the required ones.
TEST_F(Group14EngineTest, RefusalsLeaveTheSlotsAsTheyWere) {
    struct Case {
        int item;
        std::vector<int16_t> codes;
    } cases[] = {
        {1, {1, 2, 1, 0, 2}},  // condition 3 unanswered
        {4, {1, 0, 2}},
        {5, {0, 2, 2}},
        {6, {1, 2, 0, 150}},
        {2, {1, 1, 1}},  // items 2 and 3 have no formula
        {3, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        vb::resetSharedState();
        calc_ = {};
        pipeTables();
        calc_.result.value = 7.5;
        // Gives the slots something to lose, so an engine that cleared them before refusing would
        // fail the comparison.
        w().V(4) = 3.0;
        // Has to be a copy: w() returns a reference to the live slots, and comparing those with
        // themselves would always succeed.
        const WorkSlots before = w();
        EXPECT_EQ(run(c.item, c.codes), 1);
        EXPECT_EQ(result(), 7.5);
        EXPECT_TRUE(w() == before);
    }
}

// Each case has a code one above its table's highest index, such as place 3 where the correction
// table ends at 2. Unlike a refusal, a failed read replaces the earlier 7.5 with 0.
TEST_F(Group14EngineTest, ACodeBeyondItsTableGivesZeroAndInvalid) {
    struct Case {
        int item;
        std::vector<int16_t> codes;
    } cases[] = {
        {1, {2, 2, 1, 1, 2}},  // pipe beyond the table
        {1, {1, 2, 1, 3, 2}},  // correction row beyond
        {4, {1, 2, 3}},
        {5, {3, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        vb::resetSharedState();
        calc_ = {};
        if (c.item == 1)
            pipeTables();
        else
            steelTables(12.0f, 2);
        calc_.result.value = 7.5;
        EXPECT_EQ(run(c.item, c.codes), 1);
        EXPECT_EQ(result(), 0);
    }
}

}  // namespace

namespace group14_test {

// The registry serves both groups' engines to the rerun, refuses to store
// group 14's items without a formula, and makes their sheets by item.
class WorksGroupsRegistryTest : public calctest::EngineFixture {};

// Goes through calc::Compute instead of calling an engine directly, so the group number has to
// lead to the right engine.
TEST_F(WorksGroupsRegistryTest, EnginesAndSheetsByItem) {
    calctest::choose(calc_, 14, 6, {2, 2, 1000, 150}, 5);
    std::optional<calc::CalcResult> run = calc::Compute(calctest::nextInput(calc_));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->invalid, 0);
    EXPECT_DOUBLE_EQ(run->value, 0.867);

    // No joint is chosen, so welding adds no time: 47 / 0.9 = 52.22 minutes, and a 7 h day of 420
    // minutes gives 8.04.
    calctest::choose(calc_, 15, 4, {1, 1, 0, 100, 2, 1, 2}, 16);
    run = calc::Compute(calctest::nextInput(calc_));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->invalid, 0);
    EXPECT_EQ(run->work.S(26), 8.04f);  // 7 x 60 / ((24 + 23) / 0.9)

    EXPECT_FALSE(calc::itemTraitsOf(14, 2).storeRefusal.empty());
    EXPECT_FALSE(calc::itemTraitsOf(14, 3).storeRefusal.empty());
    EXPECT_TRUE(calc::itemTraitsOf(14, 1).storeRefusal.empty());

    struct Case {
        int group, item;
        double result;
        float s26;
        int16_t sheetQty;
        double unitBase;
    } cases[] = {
        {14, 1, 30, 0, 1, 30},
        {14, 4, 12.3, 0, 1, 12.3},
        {14, 6, 1.717, 0, 10, 1.0},
        {15, 1, 0, 0, 50, 1.0},
        {15, 4, 0, 4.91f, 1, 4.91},
        {15, 2, 0, 12.3456f, 1, 12.34},
    };
    // No engine runs here. The sheet functions get only the item, a result value and S(26). Items
    // 14-1 and 14-4 take the result as their base, 15-4 and 15-2 take S(26), and 12.3456 is cut to
    // 12.34 where rounding would give 12.35.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << "-" << c.item);
        calc::Calculation calc;
        calc.input.group = static_cast<int16_t>(c.group);
        calc.input.item = static_cast<int16_t>(c.item);
        calc.result.value = c.result;
        calc.result.work.S(26) = c.s26;
        const calc::GroupDefinition* g = calc::findGroup(c.group);
        // Stops the test before the null pointer would be used below.
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->store.sheetQty(calc), c.sheetQty);
        EXPECT_DOUBLE_EQ(g->store.unitBase(calc), c.unitBase);
    }
}

}  // namespace
