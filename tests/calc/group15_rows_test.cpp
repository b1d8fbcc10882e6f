// Group 15's row quantities from the engine's slots and the answers: each
// item's rows by its conditions, the fuel factors, item 4's percentage row,
// the rows a rule leaves as they were, and the boxes coded and the
// quantities rounded and shown as the form does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/compute.h"
#include "calc/groups/group15_rows.h"
#include "calc/slots_and_tables.h"
#include "calc/works_frame.h"
#include "shell/format.h"

#include "engine_fixture.h"

namespace group15_rows_test {

using namespace calc;

WorkSlots slots() {
    WorkSlots w;
    w.S(25) = 2;       // winch time or fuel ratio
    w.S(26) = 4.91f;   // daily output
    w.V(4) = 10.0;
    w.V(5) = 0.5;
    w.V(6) = 0.25;
    w.V(7) = 3.0;
    w.V(8) = 4.0;
    w.V(18) = int16_t{5};
    return w;
}

TEST(Group15RowsTest, QuantitiesByItemAndAnswers) {
    const double s26 = static_cast<double>(4.91f);
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> cond;
        int32_t row7Line;
        std::vector<double> q;
    } cases[] = {
        {"item 1", 1, {1, 1}, 0, {10, 0.5, 0.25}},
        {"item 2, 5 m, fuel 1.5", 2, {1, 4, 0, 0, 0, 1}, 0,
         {10 * s26, 1, 1, 3, 2, 3 * s26 / 10, 4 * s26 / 10, 1, 2 * 1.5 * s26, 1}},
        {"item 3, c1 5, class line 70, c6 2", 3, {1, 5, 1, 0, 0, 0, 2}, 70, {s26, 1, 3, 3, 1, 2 * 6.7 * s26, 1}},
        {"item 3, c1 8, class line 71, c6 2", 3, {1, 8, 1, 0, 0, 0, 2}, 71, {s26, 1, 3, 4, 1, 2 * 11 * s26, 1}},
        {"item 3, c1 8, no class line", 3, {1, 8, 1, 0, 0, 0, 1}, 0, {s26, 1, 3, 4, 1, 0, 1}},
        {"item 4, one joint, 5.8 h", 4, {1, 1, 1, 100, 1, 2, 2, 0}, 0, {s26, 1, 2, 2, 1, 1, 5.8, 39, 1, 1, 4, 0, 0, 0}},
        {"item 4, no joint, 7 h, c7 1", 4, {1, 1, 1, 100, 2, 1, 2, 1}, 0,
         {s26, 1, 2, 2, 0, 0, 1, 0, 0, 1, 2, 0.6, 0, 0}},
        {"item 4, c7 1 at 5.8 h", 4, {1, 1, 1, 100, 1, 3, 2, 1}, 0,
         {s26, 1, 2, 2, 1, 1, 5.8, 39, 1, 1, 7, 5.8 * 0.6, 39 * 0.6, 0.6}},
        {"item 5, c1 6, fuel x 7", 5, {1, 6, 1, 0, 0, 0, 2}, 0, {s26, 1, 3, 3, 1, 2 * 4.6 * 7, 1}},
        {"item 5, c1 10", 5, {1, 10, 1, 0, 0, 0, 0}, 0, {s26, 0, 0, 0, 1, 0, 1}},
        {"item 6, 8.9 m", 6, {1, 89, 0, 0, 0, 1}, 0, {10, 1, 3, 3, 1, 2 * 1.5 * 7, 1}},
        {"item 6, 9.0 m", 6, {1, 90, 0, 0, 0, 2}, 0, {10, 1, 3, 4, 1, 2 * 4.6 * 7, 1}},
        {"item 6, 3.9 m", 6, {1, 39, 0, 0, 0, 1}, 0, {10, 1, 2, 3, 1, 2 * 1.5 * 7, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> q;
        group15::SetRowQuantities(c.item, slots(), c.cond, c.row7Line, q);
        ASSERT_EQ(q.size(), c.q.size());
        for (std::size_t i = 0; i < q.size(); ++i) EXPECT_NEAR(q[i], c.q[i], 1e-9) << "row " << i + 1;
    }
}

TEST(Group15RowsTest, RowsARuleLeavesKeepTheirQuantities) {
    struct Case {
        const char* what;
        int item;
        std::vector<int16_t> cond;
        std::size_t row;  // 0-based
    } cases[] = {
        {"item 3's fuel row with c6 neither 1 nor 2", 3, {1, 5, 1, 0, 0, 0, 3}, 5},
        {"item 4's percentage with c5 outside 1 to 3", 4, {1, 1, 1, 100, 1, 4, 2, 0}, 10},
        {"item 6's fuel row with c5 neither 1 nor 2", 6, {1, 50, 0, 0, 0, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> q(14, 9.5);
        group15::SetRowQuantities(c.item, slots(), c.cond, 70, q);
        EXPECT_EQ(q[c.row], 9.5);
    }
    // An item outside 1 to 6 sets nothing.
    std::vector<double> q;
    group15::SetRowQuantities(7, slots(), std::vector<int16_t>{1, 1}, 0, q);
    EXPECT_TRUE(q.empty());
}

TEST(Group15RowsTest, LinesByItemAndAnswers) {
    struct Case {
        const char* what;
        int item;
        std::vector<int> boxes;
        std::vector<int32_t> lines;
    } cases[] = {
        {"item 1, kind 2", 1, {2, 4}, {7, 8, 9}},
        {"item 1, kind 1 beyond its lengths", 1, {1, 4}, {0, 8, 9}},
        {"item 2, kind 4, fuel 2: rows 5 and 6 share 29", 2, {4, 7, 0, 0, 0, 2}, {25, 26, 27, 28, 29, 29, 30, 31, 33, 34}},
        {"item 3, 3 m: class 0", 3, {1, 1, 1, 0, 0, 0, 1}, {1, 59, 60, 61, 62, 65, 67}},
        {"item 3, kind 1, 12 m, class 4", 3, {1, 10, 3, 0, 0, 0, 2}, {25, 59, 60, 61, 64, 66, 71}},
        {"item 3, kind 2, 7 m", 3, {2, 5, 2, 0, 0, 0, 0}, {29, 59, 60, 61, 62, 0, 69}},
        {"item 3, no class", 3, {3, 9, 9, 0, 0, 0, 0}, {61, 59, 60, 61, 0, 0, 0}},
        {"item 4, 7 h, c7 1: 69, 0, 0", 4, {1, 2, 3, 0, 2, 2, 0, 1},
         {4, 59, 60, 61, 62, 63, 66, 0, 0, 73, -2, 69, 0, 0}},
        {"item 4, 5.8 h, c7 1", 4, {1, 5, 2, 0, 1, 1, 0, 1},
         {10, 59, 60, 61, 0, 0, 65, 70, 71, 74, -2, 68, 70, 71}},
        {"item 5, kind 1", 5, {1, 3, 6, 0, 0, 0, 1}, {7, 69, 70, 71, 72, 74, 76}},
        {"item 5, kind 2, 2.5 m by grade", 5, {2, 2, 2, 0, 0, 0, 2}, {18, 69, 70, 71, 73, 75, 76}},
        {"item 5, kind 2, 4 m by grade", 5, {2, 5, 7, 0, 0, 0, 0}, {36, 69, 70, 71, 0, 0, 76}},
        {"item 5, kind 3 as the piles", 5, {3, 6, 1, 0, 0, 0, 0}, {44, 69, 70, 71, 0, 0, 76}},
        {"item 6", 6, {3, 50, 10, 0, 0, 1}, {3, 11, 12, 13, 14, 16, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(group15::RowLines(c.item, c.boxes), c.lines);
    }
}

class Group15FormRulesTest : public calctest::EngineFixture {};

// A box is coded by its kind: an option by its number, a whole number as
// typed, a measure scaled by its decimals (3.25 with two decimals is 325,
// 8.9 with one is 89).
TEST_F(Group15FormRulesTest, BoxesCodedByTheirDecimals) {
    struct Case {
        int16_t optionCount;
        double box;
        int16_t code;
    } cases[] = {{2, 3, 3}, {-2, 3.25, 325}, {0, 7, 7}, {-1, 8.9, 89}, {-1, 9.0, 90}, {-1, 0.6, 6}};
    calc::CalcInput in;
    in.group = 15;
    in.item = 4;
    in.lastCondition = static_cast<int16_t>(std::size(cases) - 1);
    std::vector<double> boxes;
    std::vector<int16_t> want;
    for (const Case& c : cases) {
        in.texts.optionCounts.push_back(c.optionCount);
        boxes.push_back(c.box);
        want.push_back(c.code);
    }
    EXPECT_FALSE(ReadCondBoxes(in, boxes));
    EXPECT_EQ(in.answers, want);
}

// Row quantities keep two decimals, half up with a small bias (so 2.675
// and 1.005, held just below, still go up), and the rows grid shows them
// with the decimals they need, the unused third place left blank.
TEST_F(Group15FormRulesTest, QuantitiesRoundedToHundredthsAndShown) {
    struct Case {
        double q, rounded;
        const char* shown;
    } cases[] = {
        {0.125, 0.13, "         0.13 "}, {0.124, 0.12, "         0.12 "}, {2.675, 2.68, "         2.68 "},
        {1.005, 1.01, "         1.01 "}, {3.333, 3.33, "         3.33 "}, {3.3, 3.3, "         3.3  "},
        {4.91, 4.91, "         4.91 "}, {50, 50, "        50    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.q);
        const double r = RoundRowQty(RowRoundingOf(15), c.q);
        EXPECT_DOUBLE_EQ(r, c.rounded);
        EXPECT_EQ(shell::FormatAligned(r, "##,###,##0", 3), c.shown);
    }
}

}  // namespace
