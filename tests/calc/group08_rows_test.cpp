// Group 8's rows without the window: the rounding of the row quantities,
// the lines the answers give the rows (none where no rule gives one), the
// quantities of the rows, the made price per unit of work with its
// percentage rows, the rows stored and their flags, and what a change of a
// condition box composes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group08_names.h"
#include "calc/groups/group08_rows.h"
#include "calc/groups/group08_slots.h"
#include "calc/store_result.h"

#include "engine_fixture.h"

namespace group08_rows_test {

using namespace calc;
using namespace calc::group8;

class Group8RowsTest : public calctest::EngineFixture {
protected:
    // The calculation an engine run leaves: item, conditions and result.
    void ran(int item, std::vector<int16_t> codes, double result) {
        calctest::choose(calc_, 8, item, std::move(codes));
        calc_.result.value = result;
    }
    std::vector<double> quantities(int item) {
        const auto q = RowQuantities(calctest::heldItem(calc_, item));
        EXPECT_TRUE(q);
        return q.value_or(std::vector<double>{});
    }
};

TEST(Group8Rows, RowQuantitiesRoundToOneDecimalFromOneAndToTwoBelowIt) {
    const struct {
        int item;
        double q, want;
    } cases[] = {
        {1, 0.996, 1},      // two decimals below 1, which may round up to 1
        {1, 12.34, 12.3},   {1, 1.25, 1.3},  {1, 1.0, 1.0}, {1, 0.125, 0.13},
        {3, 12.34, 12.34},  // items 3 and 4 always keep two decimals
        {4, 1.255, 1.26},   {2, 0.004, 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundRowQty(c.item, c.q), c.want) << c.item << " " << c.q;
}

TEST(Group8Rows, TheGuidanceOfItem5HasNineLinesAndNoBreakAfterTheLast) {
    const std::string g = ReverseGuide();
    std::size_t breaks = 0;
    for (std::size_t at = g.find("\r\n"); at != std::string::npos; at = g.find("\r\n", at + 2)) ++breaks;
    EXPECT_EQ(breaks, 8u);
    EXPECT_TRUE(g.ends_with("６０＜Ｌ1≦７０   　"));
}

TEST_F(Group8RowsTest, DownholeBitRowsFollowThePileDiameterClasses) {
    // Rows 10 and 11 of item 3 by the diameter in whole millimetres; a
    // class limit stays in the lower class.
    const struct {
        int16_t d;
        double row10, row11;
    } cases[] = {{170, 4, 0}, {320, 4, 0}, {321, 6, 0}, {430, 6, 0}, {510, 6, 2}, {511, 8, 0}, {580, 8, 0}, {581, 0, 0}, {169, 0, 0}};
    for (const auto& c : cases) {
        ran(3, {1, 1, c.d, 1, 1, 1, 1, 1, 1}, 2);
        const auto q = quantities(3);
        ASSERT_EQ(q.size(), 13u);
        EXPECT_EQ(q[9], c.row10) << c.d;
        EXPECT_EQ(q[10], c.row11) << c.d;
        EXPECT_EQ(q[12], 28) << c.d;  // the 諸雑費 percentage
    }
}

TEST(Group8Rows, DownholeLinesFollowTheDiameterAndTheLayerLengths) {
    // Boxes: 0 work, 1 method, 2 diameter (mm), 3..6 layers (m), 7, 8.
    const struct {
        std::vector<double> b;
        int row;
        int32_t line;
    } cases[] = {
        {{1, 1, 220}, 9, 3},   {{1, 1, 221}, 9, 4},   {{1, 1, 220.005}, 9, 0},  // between the limits: no class
        {{1, 1, 600}, 9, 0},   {{1, 1, 600}, 10, 0},  {{1, 1, 600}, 11, 0},
        {{1, 1, 500}, 11, 7},  {{1, 1, 500}, 10, 8},
        {{2, 1, 300, 20, 6}, 8, 2},   // S = 26
        {{2, 1, 300, 20, 11}, 8, 0},  // S = 31
        {{2, 1, 300, 20, 5}, 8, 1},   // S = 25
        {{1, 1, 430, 30}, 8, 9},      {{1, 1, 431, 30}, 8, 10},
        {{1, 3, 300, 0, 0, 0, 0, 0, 2}, 5, 0},  // the combined method has no row 5
        {{1, 1, 300, 0, 0, 0, 0, 0, 2}, 5, 20},
        {{2, 1, 300}, 12, 21},        {{3, 1, 300}, 12, 0},
    };
    for (const auto& c : cases) {
        const auto l = RowLines(3, c.b);
        ASSERT_EQ(l.size(), 13u);
        EXPECT_EQ(l[static_cast<std::size_t>(c.row - 1)], c.line) << "row " << c.row << " D " << c.b[2];
        EXPECT_EQ(l[12], kMiscLine);
    }
}

TEST(Group8Rows, ARowNoRuleGivesALineHasNone) {
    // Each call starts afresh: nothing is kept from an earlier answer.
    const struct {
        int item;
        std::vector<double> b;
        int row;
        int32_t line;
    } cases[] = {
        {5, {1, 1000}, 5, 12}, {5, {1, 2251}, 5, 0}, {5, {1, 1000.5}, 5, 0},
        {6, {500, 20}, 5, 1},  {6, {450, 25}, 5, 2}, {6, {601, 10}, 5, 0}, {6, {500.005, 10}, 5, 0},
        {6, {700, 10, 0, 0, 0, 0, 0, 0, 2}, 5, 3},
        {9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, 6, 6}, {9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 6, 0},
        {9, {}, 9, kBitLine},  {9, {}, 10, kMiscLine}, {10, {}, 9, kMiscLine}, {10, {}, 12, 12},
        {1, {0, 0, 0, 0, 2}, 7, 3}, {1, {0, 0, 0, 0, 1}, 7, 2}, {2, {0, 3}, 5, 3}, {2, {0, 0}, 5, 0},
        {8, {2, 0, 0, 0, 0, 3}, 7, 0}, {8, {2, 0, 0, 0, 0, 2}, 7, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowLines(c.item, c.b).at(static_cast<std::size_t>(c.row - 1)), c.line) << "item " << c.item << " row " << c.row;
}

TEST_F(Group8RowsTest, ARowNoRuleGivesAQuantityHasNone) {
    // Item 8, row 2: kind 4 with a diameter outside the classes, or no kind.
    for (int16_t d : {149, 451}) {
        ran(8, {4, d, 0, 0, 0, 1}, 2);
        EXPECT_EQ(quantities(8)[1], 0) << d;
    }
    ran(8, {4, 250, 0, 0, 0, 1}, 2);
    EXPECT_EQ(quantities(8)[1], 4);
    ran(8, {4, 300, 0, 0, 0, 2}, 2);
    EXPECT_EQ(quantities(8)[1], 8);
    EXPECT_EQ(quantities(8)[9], 16);
    ran(8, {5, 300, 0, 0, 0, 1}, 2);
    EXPECT_EQ(quantities(8)[1], 0);
    EXPECT_EQ(quantities(8)[9], 0);
    // Item 6, row 9: the diameter classes and the lengths of the table.
    const struct {
        int16_t d, tenths, k, m;
        double want;
    } auger[] = {{500, 200, 1, 1, 20}, {500, 201, 1, 2, 21}, {501, 50, 2, 1, 18}, {601, 50, 1, 1, 0},
                 {400, 301, 1, 1, 0},  {400, 0, 1, 1, 0},    {400, 100, 3, 1, 0}};
    for (const auto& c : auger) {
        std::vector<int16_t> codes(10, 0);
        codes[0] = c.d;
        codes[1] = c.tenths;
        codes[7] = c.k;
        codes[9] = c.m;
        ran(6, codes, 2);
        EXPECT_EQ(quantities(6)[8], c.want) << c.d << " " << c.tenths;
    }
    // Item 10 without its working hours cannot form its days.
    ran(10, {1, 1}, 120);
    soilcement::Constant(calc_.result.work) = 0.0;
    EXPECT_FALSE(RowQuantities(calctest::heldItem(calc_, 10)));
    soilcement::Constant(calc_.result.work) = 5.0;
    EXPECT_DOUBLE_EQ(quantities(10)[0], 0.4);  // 120 minutes over 5 hours a day
}

TEST(Group8Rows, TheMadePriceIsPerUnitOfWorkForItemsOfTenPilesAndKeepsItsSign) {
    const struct {
        int item;
        double price, want;
    } cases[] = {{1, 12345, 1234}, {2, 12345, 1234}, {6, 12345, 1234}, {7, 12345, 1234}, {5, 12345, 12345},
                 {3, 12345, 12345}, {10, 12345, 12345}, {1, -12345, -1234}};
    for (const auto& c : cases) {
        std::vector<double> q(static_cast<std::size_t>(RowCount(c.item)), 0.0);
        q[0] = 1;
        std::vector<std::optional<UnitPrices>> p(q.size());
        p[0] = UnitPrices{c.price, c.price, c.price};
        const UnitPrices made = MadeSums(c.item, 0, q, p);
        EXPECT_EQ(made.price, c.want) << c.item;
        EXPECT_EQ(made.budget, c.want) << c.item;
    }
}

// The form prices each percentage row over the rows whose stored lines carry
// its base mark, so the price it shows is the one the stored sheet gives.
TEST(Group8Rows, ThePercentageRowsTakeTheRowsTheirStoredLinesMark) {
    // Item 9: rows 1 to 8 at 1,000 each, bit wear 10 % and 諸雑費 20 %, both
    // of rows 1 to 4, 7 and 8 (the mortar and concrete rows 5 and 6 are in
    // neither base).
    std::vector<double> q(10, 1.0);
    q[8] = 10;
    q[9] = 20;
    std::vector<std::optional<UnitPrices>> p(10, UnitPrices{1000, 100, 10});
    const UnitPrices made = MadeSums(9, 0, q, p);
    EXPECT_EQ(made.price, 8000 + 600 + 1200);
    EXPECT_EQ(made.secondary, 800 + 60 + 120);
    // Item 10: row 9 is the 諸雑費 row of rows 1 to 8; rows 10 to 12 are
    // priced like any resource row.
    std::vector<double> t(12, 1.0);
    t[8] = 10;
    std::vector<std::optional<UnitPrices>> tp(12, UnitPrices{100, 0, 0});
    EXPECT_EQ(MadeSums(10, 0, t, tp).price, 800 + 80 + 300);
    // An unpriced row or one without quantity adds nothing.
    tp[0].reset();
    t[1] = 0;
    EXPECT_EQ(MadeSums(10, 0, t, tp).price, 600 + 60 + 300);

    // Item 1: 諸雑費 7 % of rows 1 to 8 (not of rows 1 to 4 alone), per ten
    // piles: (8 × 1,000 + 560) / 10.
    std::vector<double> one(9, 1.0);
    one[8] = 7;
    const std::vector<std::optional<UnitPrices>> onep(9, UnitPrices{1000, 1000, 1000});
    EXPECT_EQ(MadeSums(1, 0, one, onep).price, 856);
    // Item 3: row 12 is in the base unless condition 0 is 2.
    std::vector<double> three(13, 0.0);
    three[11] = 1;
    three[12] = 10;
    std::vector<std::optional<UnitPrices>> threep(13);
    threep[11] = UnitPrices{1000, 0, 0};
    EXPECT_EQ(MadeSums(3, 1, three, threep).price, 1100);
    EXPECT_EQ(MadeSums(3, 2, three, threep).price, 1000);
}

TEST(Group8Rows, TheRowsStoredAndTheirFlags) {
    const struct {
        int item, row;
        bool priced;
        double qty;
        bool stored;
    } cases[] = {
        {10, 12, true, 0, false}, {10, 9, false, 0, true}, {10, 12, true, 1, true},
        {5, 3, true, 0, true},    {5, 3, false, 2, false}, {5, 13, false, 31, true},
        {9, 9, false, 3, true},   {9, 10, false, 28, true}, {9, 3, true, 0, false},
        {3, 13, false, 28, true}, {3, 6, true, 0, false},  {6, 2, true, 0, true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsStoredRow(c.item, c.row, c.priced, c.qty), c.stored) << c.item << " row " << c.row;
    EXPECT_EQ(LineFlags(3, 12, 1), (std::array<std::string, 2>{"", "1"}));
    EXPECT_EQ(LineFlags(3, 12, 2), (std::array<std::string, 2>{"", ""}));
    EXPECT_EQ(LineFlags(9, 7, 0), (std::array<std::string, 2>{"1", "1"}));
    EXPECT_EQ(LineFlags(9, 5, 0), (std::array<std::string, 2>{"", ""}));
    EXPECT_EQ(LineFlags(1, 8, 0), (std::array<std::string, 2>{"", "1"}));
}

TEST_F(Group8RowsTest, ItemThreesFourLastConditionsAreStoredTwoToAnElement) {
    std::vector<int16_t> cond(16, 1);
    cond[12] = 3;
    cond[13] = 2;
    cond[14] = 1;
    cond[15] = 4;
    const auto codes = CodesToStore(8, 3, cond, 15);
    ASSERT_TRUE(codes);
    EXPECT_EQ((*codes)[12], 203);
    EXPECT_EQ((*codes)[13], 401);
    // A code of three digits would unpack as other answers: not stored.
    cond[14] = 100;
    EXPECT_FALSE(CodesToStore(8, 3, cond, 15));
}

// What a change composes, on option texts "o<k>-<n>".
std::vector<std::vector<std::string>> options(int conditions) {
    std::vector<std::vector<std::string>> o(static_cast<std::size_t>(conditions));
    for (int k = 0; k < conditions; ++k)
        for (int n = 1; n <= 4; ++n) o[static_cast<std::size_t>(k)].push_back("o" + std::to_string(k) + "-" + std::to_string(n));
    return o;
}

ChangeOutcome change(int item, int index, std::vector<std::string> texts, std::vector<std::string> labels = {}) {
    texts.resize(16);
    labels.resize(16);
    const std::vector<int16_t> counts(16, 3);
    return ConditionChanged(item, index, texts, labels, options(16), counts);
}

bool shown(const ChangeOutcome& o, int line) {
    bool v = true;
    for (const auto& [k, visible] : o.lines)
        if (k == line) v = visible;
    return v;
}

TEST(Group8Names, DownholeLinesFollowTheMethodAndTheExtraWork) {
    const struct {
        const char* method;
        std::vector<int> visible, hidden;
    } cases[] = {{"1", {8, 11, 12, 13}, {9, 10}}, {"2", {8, 9, 10, 11}, {12, 13}}, {"3", {}, {8, 9, 10, 11, 12, 13}}};
    for (const auto& c : cases) {
        const ChangeOutcome o = change(3, 1, {"1", c.method, "300", "", "", "", "", "", "2"}, {"区分1", "単独"});
        EXPECT_FALSE(o.leave);
        for (int k : c.visible) EXPECT_TRUE(shown(o, k)) << c.method << " " << k;
        for (int k : c.hidden) EXPECT_FALSE(shown(o, k)) << c.method << " " << k;
    }
    // Box 2 still empty: the rows are picked, the change leaves with the
    // base name and touches no line.
    const ChangeOutcome left = change(3, 1, {"1", "2", ""});
    EXPECT_TRUE(left.leave);
    EXPECT_TRUE(left.pickRows);
    EXPECT_TRUE(left.lines.empty());
    EXPECT_EQ(left.name, "ﾀﾞｳﾝｻﾞﾎｰﾙﾊﾝﾏ工 ");
    EXPECT_EQ(left.spec, "");
    // The name and specification from the side labels; box 2's own label.
    const ChangeOutcome o = change(3, 2, {"1", "1", "300"}, {"区分1", "単独"});
    EXPECT_EQ(o.name, "ﾀﾞｳﾝｻﾞﾎｰﾙﾊﾝﾏ工   区分1");
    EXPECT_EQ(o.spec, "単独 設計杭径=300mm");
}

TEST(Group8Names, NamesSpecificationsAndLabelsOfTheOtherItems) {
    EXPECT_EQ(change(1, 0, {"1"}).spec, "");
    EXPECT_EQ(change(1, 3, {"1", "1", "1", "2"}).spec, "杭径 o3-2");
    EXPECT_TRUE(shown(change(2, 0, {"1"}), 2));
    EXPECT_FALSE(shown(change(2, 0, {"2"}), 2));
    EXPECT_FALSE(change(2, 8, {"1", "", "", "", "", "", "", "", "2"}).pickRows);
    EXPECT_EQ(change(6, 0, {"450"}).spec, "(アースオーガ工 )");
    const ChangeOutcome deep = change(8, 3, {"1", "1.5", "", "0"});
    EXPECT_FALSE(deep.leave);
    EXPECT_EQ(deep.spec, "杭径1.5m");
    EXPECT_EQ(deep.labels.size(), 4u);
    EXPECT_EQ(change(9, 0, {"1200", "1000", "", "", "", "", "", "", "", "8"}).spec, "");
    EXPECT_EQ(change(9, 0, {"1200", "1000", "", "", "", "", "", "", "", "2"}).spec, "削孔径　1200mm");
    EXPECT_EQ(change(9, 0, {"1200", "1000", "", "", "", "", "", "", "", "5"}).spec, "設計杭径　1000mm");
    const ChangeOutcome all = change(10, 9, {"", "", "", "", "", "", "", "", "", "6"});
    for (int k = 10; k <= 13; ++k) EXPECT_TRUE(shown(all, k));
    const ChangeOutcome none = change(10, 9, {"", "", "", "", "", "", "", "", "", "2"});
    for (int k = 10; k <= 13; ++k) EXPECT_FALSE(shown(none, k));
    // Item 5 leaves only when box 0 itself is cleared.
    EXPECT_TRUE(change(5, 0, {""}).leave);
    EXPECT_FALSE(change(5, 1, {"", "1000"}).leave);
    // An option number outside the table is a bad number: the base name stays.
    const ChangeOutcome bad = change(4, 0, {"-1", "1"});
    EXPECT_TRUE(bad.badNumber);
    EXPECT_EQ(bad.spec, "");
    EXPECT_FALSE(change(4, 0, {"9", "1"}).badNumber);  // past the options but in the table: empty text
}

}  // namespace
