// Group 7's store rules: the codes OK clears, the answered check, the made
// sheet's quantity and rounding option, the lines written and their flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/groups/group07_store.h"

namespace group07_store_test {

using namespace calc::group7;

TEST(Group7Store, ClearingRulesByDecidingCode) {
    struct Case {
        int item;
        std::vector<int16_t> before, after;
    };
    const std::vector<Case> cases = {
        {12, {3, 12}, {3, 12}},  // condition 0 at 3 accepts up to 12
        {12, {3, 13}, {3, 0}},
        {12, {9, 1}, {9, 1}},    // at 9 only 1
        {12, {9, 2}, {9, 0}},
        {12, {19, 30}, {19, 30}},  // a deciding code not listed sets no limit
        {11, {5, 2}, {5, 0}},
        {13, {0, 8, 7}, {0, 8, 7}},
        {13, {0, 8, 8}, {0, 8, 0}},
        {17, {7, 0, 2, 1}, {7, 0, 2, 0}},  // answer 7 excludes condition 3
        {17, {7, 0, 3, 0}, {7, 0, 0, 0}},
        {18, {6, 4, 1}, {6, 0, 0}},
        {18, {6, 3, 1}, {6, 3, 0}},
        {4, {1, 50}, {1, 50}},
    };
    for (const auto& c : cases) {
        auto cond = c.before;
        ClearCodes(c.item, cond);
        EXPECT_EQ(cond, c.after) << c.item << " " << c.before[0];
    }
}

TEST(Group7Store, TheFirstUnansweredConditionCountsShownOnesOnly) {
    const std::vector<int16_t> cond = {2, 0, 3};
    EXPECT_EQ(FirstUnanswered(1, cond, std::vector<bool>{true, true, true}, 2), 1);
    EXPECT_EQ(FirstUnanswered(1, cond, std::vector<bool>{true, false, true}, 2), std::nullopt);
    // Item 22 may leave its last condition unanswered, no other.
    const std::vector<int16_t> last = {2, 1, 0};
    EXPECT_EQ(FirstUnanswered(22, last, std::vector<bool>{true, true, true}, 2), std::nullopt);
    EXPECT_EQ(FirstUnanswered(21, last, std::vector<bool>{true, true, true}, 2), 2);
}

TEST(Group7Store, SheetQuantityAndRoundingOption) {
    struct Case {
        int item;
        std::vector<int16_t> cond;
        int16_t qty;
        const char* zappi;
    };
    const std::vector<Case> cases = {
        {2, {1, 1, 6}, 1000, "1"},   {2, {1, 1, 5}, 1000, ""},
        {19, {1, 1, 4}, 1000, "1"},  {19, {1, 1, 3}, 1000, ""},
        {1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 1000, "1"}, {1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 1, "1"},
        {29, {0, 0, 0, 0, 0, 0, 0, 0, 3}, 100, "1"},    {29, {0, 0, 0, 0, 0, 0, 0, 0, 2}, 10, "1"},
        {14, {1}, 1, "1"},           {20, {1}, 1000, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetQty(c.item, c.cond), c.qty) << c.item;
        EXPECT_EQ(ZappiMode(c.item, c.cond), c.zappi) << c.item;
    }
}

TEST(Group7Store, LinesAndTheirFlags) {
    // Item 2 with 8 rows: row 1 Base2Flag, rows 3..7 Base1Flag, 2 and 8 none.
    for (int r = 1; r <= 8; ++r) {
        const auto f = LineFlags(2, r, 8);
        EXPECT_EQ(f[1], r == 1 ? "1" : "") << r;
        EXPECT_EQ(f[0], r >= 3 && r <= 7 ? "1" : "") << r;
    }
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(LineFlags(20, r, 6)[1], r <= 5 ? "1" : "") << r;

    // Row 2 has no price and no quantity: no line, row 3 keeps its own flags.
    // Row 4 has no price, a resource line and a quantity: never stored as a
    // code. Row 5 is a rate line with a percentage.
    const std::vector<int32_t> codes = {101, 0, 103, 0, 0};
    const std::vector<int32_t> lines = {11, 12, 13, 14, -199};
    const std::vector<double> qty = {1.0, 0.0, 2.0, -1.5, 5.0};
    const auto made = MadeLines(2, codes, lines, qty);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].component, 101);
    EXPECT_EQ(made[0].flags[1], "1");
    EXPECT_EQ(made[1].component, 103);
    EXPECT_EQ(made[1].flags[0], "1");  // row 3
    EXPECT_EQ(made[2].component, -199);
    EXPECT_DOUBLE_EQ(made[2].quantity, 5.0);
    EXPECT_EQ(made[2].flags[0], "");  // the last row
}

}  // namespace
