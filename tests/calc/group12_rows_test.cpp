// Group 12's rows and names as values: the lines each item's answers
// choose, the row quantities and the price they make, and what a change of
// a condition box composes (names, side labels, dependent boxes, stops).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/groups/group12_names.h"
#include "calc/groups/group12_rows.h"
#include "store/uchi_store.h"

namespace group12_rows_test {

using namespace calc::group12;
using Boxes = std::vector<std::string>;

// Checks group 12's row, quantity, price and naming functions as plain values: box texts and
// numbers go in, and line numbers, amounts or a ChangeOutcome come out, without running the
// engine. This lookup and the next take the place of the table PickRowLines consults; whether it
// yields 0 or a positive value decides which set of lines item 5 draws from. The names tests use
// option texts that spell out their own condition and number, so an expected string shows which
// box and option it came from. Boxes count from 0, the option numbers typed in them from 1.
float noTable(int) { return 0; }
float secondSet(int) { return 1.25f; }

TEST(Group12Rows, LinesChosenByTheAnswers) {
    struct Case {
        int item;
        Boxes boxes;
        float (*tab)(int);
        std::vector<int32_t> lines;
    };
    const Case cases[] = {
        {2, {"30", "1"}, noTable, {1, 2}},
        {3, {"2", "8", "1", "10"}, noTable, {4}},
        {3, {"2", "3", "1", "10"}, noTable, {3}},
        {4, {"1", "1", "6", "1"}, noTable, {2, 3, 4, 0}},
        {4, {"1", "1", "3", "2"}, noTable, {1, 3, 4, 5}},
        {5, {"3", "2.5", "1", "1", "2"}, noTable, {2}},
        {5, {"3", "2.5", "1", "1", "2"}, secondSet, {5}},
        {5, {"6", "2.5", "1", "1", "3"}, noTable, {9}},
        // "10" lies between "1" and "5" in text order.
        {5, {"10", "2.5", "1", "1", "1"}, secondSet, {4}},
        {6, {"4", "2.5", "1", "1", "1"}, secondSet, {10}},
        {8, {"2", "2.5", "1", "1", "2"}, noTable, {5}},
        {11, {"2", "100", "1", "1", "1"}, noTable, {2, 4}},
        {11, {"1", "100", "1", "1", "2"}, noTable, {1, 0}},
        {12, {"3", "1", "4", "1"}, noTable, {6}},
        {12, {"3", "1", "1", "1"}, noTable, {5}},
        {12, {"", "1", "4", "1"}, noTable, {0}},
        {14, {"2", "5", "3", "1", "1", "2", "2"}, noTable, {20}},
        {15, {"2", "50", "1"}, noTable, {2}},
        {15, {"3", "50", "1"}, noTable, {0}},
        {17, {"3", "1"}, noTable, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickRowLines(c.item, c.boxes, {}, c.tab), c.lines) << "item " << c.item << " box 0 " << c.boxes[0];
}

TEST(Group12Rows, RowsTheRuleLeavesKeepTheirLine) {
    // Item 5 chooses only once condition 2 is answered.
    EXPECT_EQ(PickRowLines(5, Boxes{"3", "2.5", "", "1", "2"}, {7}, noTable), std::vector<int32_t>{7});
    // Item 4's row 4 loses its line from condition 2 at 4 up.
    EXPECT_EQ(PickRowLines(4, Boxes{"1", "1", "4", "1"}, {1, 3, 4, 5}, noTable), (std::vector<int32_t>{1, 3, 4, 0}));
}

TEST(Group12Rows, QuantitiesAndPrice) {
    struct Case {
        int item;
        double result, s1;
        int16_t cond4;
        std::vector<double> prices;  // per row
        std::vector<double> quantities;
        double price;
    };
    // Items 5 and 6 both start from 25,002 but divide by 100 and by 10: 250.02 gives 250 and
    // 2,500.2 gives 2,500. Item 11 makes 5,000 + 2.14 x 3,000 = 11,420, over 50 is 228.4, so 228;
    // with condition 4 at 2 row 2 drops out and 5,000 / 50 = 100 remains.
    const Case cases[] = {
        // 1,000 + 0.36 x 2,000 = 1,720 over 40 m a day.
        {2, 40, 0, 0, {1000, 2000}, {1, 0.36}, 43},
        // 2.5 days x 10,001 = 25,002 (floored) for 100 m3.
        {5, 2.5, 0, 0, {10001}, {2.5}, 250},
        {6, 2.5, 0, 0, {10001}, {2.5}, 2500},
        // Row 2 of item 11: 1.5 / 0.7 to hundredths.
        {11, 50, 0.7f, 1, {5000, 3000}, {1, 2.14}, 228},
        {11, 50, 0.7f, 2, {5000, 3000}, {1, 0}, 100},
        {15, 10, 0, 0, {20000}, {0.145}, 290},
    };
    for (const Case& c : cases) {
        const auto q = RowQuantities(c.item, c.result, c.s1, c.cond4);
        // No value means the item has no formula, so this must hold before q is dereferenced.
        ASSERT_TRUE(q.has_value()) << c.item;
        ASSERT_EQ(q->size(), c.quantities.size()) << c.item;
        double sum = 0;
        for (std::size_t r = 0; r < q->size(); ++r) {
            EXPECT_DOUBLE_EQ((*q)[r], c.quantities[r]) << "item " << c.item << " row " << r + 1;
            // AmountOf cuts the fraction row by row, before the sum is divided. Cutting once on
            // the total could give another price.
            if ((*q)[r] > 0) sum += store::AmountOf((*q)[r], c.prices[r]);
        }
        EXPECT_DOUBLE_EQ(PriceOf(sum, Divisor(c.item, c.result)), c.price) << c.item;
    }
    EXPECT_EQ(ResultCaption(5), "運般日数=");
    EXPECT_EQ(ResultCaption(14), "運般量=");
    EXPECT_EQ(ResultCaption(4), "作業量=");
    // Items 1 and 4 have no formula: no quantities, nothing priced.
    EXPECT_FALSE(RowQuantities(1, 40, 0, 0).has_value());
    EXPECT_FALSE(RowQuantities(4, 40, 0, 0).has_value());
}

// Item 7's haul distance goes in steps of 5 m: its largest is 995.
TEST(Group12Rows, BoxLimitsAndFormats) {
    struct Case {
        int item, cond;
        int16_t n;
        bool option;
        double max;
        const char* format;
    };
    // A negative n marks a number box and its size the count of digits: -4 allows 9999, -2 allows
    // 99. Items 15, 7 and 3 have maxima of their own instead, and item 15 keeps 3000 at -4 and at
    // -1. An n of 0 or more marks an option box whose maximum is n + 1, so 2 gives 3 and 0 gives
    // 1.
    const Case cases[] = {
        {5, 1, -4, false, 9999, "###0.0"}, {9, 1, -4, false, 9999, "#0.00"}, {18, 1, -2, false, 99, "#0.00"},
        {15, 1, -4, false, 3000, "###0.0"}, {15, 1, -1, false, 3000, "###0.0"}, {7, 1, -1, false, 995, "##0"},
        {11, 1, -3, false, 999, "##0"},    {3, 3, -1, false, 50, "#0"},        {12, 0, 2, true, 3, "#0"},
        {12, 4, 0, true, 1, "#0"},
    };
    for (const Case& c : cases) {
        const BoxLimits b = BoxLimitsOf(c.item, c.cond, c.n);
        EXPECT_EQ(b.option, c.option) << c.item << "/" << c.cond;
        EXPECT_DOUBLE_EQ(b.max, c.max) << c.item << "/" << c.cond;
        EXPECT_EQ(b.format, c.format) << c.item << "/" << c.cond;
    }
    // The scale matches the decimals of the item's format: two for item 9, none for item 7, one
    // for item 5, where a box of 2.5 corresponds to the whole number 25.
    EXPECT_EQ(NumericScale(9), 100);
    EXPECT_EQ(NumericScale(7), 1);
    EXPECT_EQ(NumericScale(5), 10);
}

class Group12Names : public ::testing::Test {
protected:
    // Every condition with options "A1".."A9" style texts: condition j's
    // option k reads "<j>-<k>".
    static std::vector<std::vector<std::string>> options() {
        // Option k sits at index k - 1. Eight conditions are enough for the longest box list here,
        // which has seven.
        std::vector<std::vector<std::string>> o(8);
        for (int j = 0; j < 8; ++j)
            for (int k = 1; k <= 9; ++k) o[static_cast<std::size_t>(j)].push_back(std::to_string(j) + "-" + std::to_string(k));
        return o;
    }
    static ChangeOutcome change(int item, int k, const Boxes& boxes, Boxes labels = {}) {
        // Pads the labels with empty texts to one per box, so a test that does not care about them
        // can leave them out.
        labels.resize(boxes.size());
        return ConditionChanged(item, k, boxes, labels, options());
    }
};

TEST_F(Group12Names, NamesAndSpecifications) {
    struct Case {
        int item, k;
        Boxes boxes;
        const char* name;
        const char* spec;
    };
    // A blank distance takes its unit and its separating blanks with it, so item 7 joins to
    // 2-23-1. Typed numbers are reformatted, 0.4 to 0.40. The DID option goes into the name for
    // item 5 but into the specification for item 8, and item 16 puts condition 3 before condition
    // 2.
    const Case cases[] = {
        // The area of item 2 adds nothing; the soil follows a blank.
        {2, 1, {"80", "2"}, "ﾊﾞｯｸﾎｳ掘削(承水路工) 土砂", " 1-2"},
        {3, 3, {"1", "2", "3", "12"}, "ﾄﾗｸﾀｼｮﾍﾞﾙ掘削 0-1", "1-2 2-3 12m"},
        {7, 1, {"1", "25", "2", "1"}, "ｽｸﾚｰﾌﾟﾄﾞｰｻﾞ 0-1", "2-2 25m 3-1"},
        {7, 3, {"1", "", "2", "1"}, "ｽｸﾚｰﾌﾟﾄﾞｰｻﾞ 0-1", "2-23-1"},
        {8, 3, {"", "", "", "2"}, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬", "DID 3-2"},
        {5, 3, {"", "", "", "2"}, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬費  DID 3-2", ""},
        {9, 1, {"1", "0.4", ""}, "骨材採取BH0.8ｍ3 旋回=0-1", "採取率=0.40"},
        {9, 2, {"1", "0.4", "0.25"}, "骨材採取BH0.8ｍ3 旋回=0-1", "採取率=0.40 作業効率=0.25"},
        {16, 2, {"1", "2", "3", "4"}, "0-1 1-2", "3-4 2-3"},
        {17, 1, {"1", "2"}, "0-1", "岩塊・玉石  1-2"},
        {15, 1, {"1", "1", "2"}, "小型不整地運搬車運般  ", "0-1 2-2"},
        {15, 1, {"1", "1.5", "2"}, "小型不整地運搬車運般  L=1.5m ", "0-1 2-2"},
    };
    for (const Case& c : cases) {
        const ChangeOutcome o = change(c.item, c.k, c.boxes);
        EXPECT_FALSE(o.stopped) << c.item;
        EXPECT_FALSE(o.failed) << c.item;
        EXPECT_EQ(o.name, c.name) << "item " << c.item;
        EXPECT_EQ(o.spec, c.spec) << "item " << c.item;
    }
}

TEST_F(Group12Names, StopsAndFailures) {
    // A box changed to 0 ends with the base name; items 2, 15 and 18 have
    // chosen their rows first.
    const ChangeOutcome cleared = change(15, 0, {"", "10", "2"});
    // An empty box counts as 0 here.
    EXPECT_TRUE(cleared.stopped);
    EXPECT_TRUE(cleared.pickRows);
    EXPECT_EQ(cleared.name, "小型不整地運搬車運般  ");
    EXPECT_FALSE(change(12, 0, {"", "1"}).pickRows);
    // Items 5, 6, 8 and 10 stop above 60; 60 passes.
    EXPECT_TRUE(change(5, 1, {"1", "60.5"}).stopped);
    EXPECT_FALSE(change(5, 1, {"1", "60"}).stopped);
    // The same 60.5 passes for item 14, so the limit belongs to the item and not to the box's
    // position.
    EXPECT_FALSE(change(14, 1, {"1", "60.5"}).stopped);
    // An option number of 72 or more cannot be looked up.
    EXPECT_TRUE(change(12, 0, {"72", "1"}).failed);
    // 71 passes although the list here has nine options, so the limit is a fixed number and not
    // the length of the list.
    EXPECT_FALSE(change(12, 0, {"71", "1"}).failed);
    // Items 1 and 4 name nothing and always recompute.
    const ChangeOutcome none = change(4, 0, {""});
    EXPECT_FALSE(none.named);
    EXPECT_FALSE(none.stopped);
}

TEST_F(Group12Names, SideLabelsAndDependentBoxes) {
    const ChangeOutcome haul = change(5, 1, {"1", "12.0"});
    ASSERT_EQ(haul.labels.size(), 1u);
    // The label's trailing blank is part of its text and reaches the specification.
    EXPECT_EQ(haul.labels[0].second, "L=12.0km ");
    EXPECT_EQ(haul.spec, " L=12.0km ");
    // Item 5 names the truck by the first 4 characters of its option and
    // specifies it by the 5th to 15th; item 6 by 2 and the 3rd to 13th.
    const std::vector<std::vector<std::string>> truck = {{"ABCD10t積級 標準 XYZ"}};
    const std::vector<std::string> noLabels(2);
    EXPECT_EQ(ConditionChanged(5, 0, Boxes{"1", ""}, noLabels, truck).name, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬費 ABCD");
    EXPECT_EQ(ConditionChanged(5, 0, Boxes{"1", ""}, noLabels, truck).spec, "10t積級 標準 XY");
    EXPECT_EQ(ConditionChanged(6, 0, Boxes{"1", ""}, noLabels, truck).name, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬(標準以外)AB");
    EXPECT_EQ(ConditionChanged(6, 0, Boxes{"1", ""}, noLabels, truck).spec, "CD10t積級 標準");
    EXPECT_EQ(change(2, 0, {"12.5", ""}).labels.at(0).second, "12.5m2    ");

    struct Case {
        int item, k;
        Boxes boxes;
        int box;
        bool shown;
        const char* text;
        const char* label;
        int16_t code;
    };
    // The condition in box k decides whether a later box is shown. Hiding it also fixes its
    // answer: item 13 puts 5 in box 3, item 14 puts 1 with the label 0% in box 6, and items 12 and
    // 15 empty theirs.
    const Case cases[] = {
        {12, 3, {"1", "1", "1", "3", "", "", ""}, 6, false, "", "", 0},
        {12, 3, {"1", "1", "1", "2", "", "", ""}, 6, true, "", "", 0},
        {13, 0, {"5", "", "", "", ""}, 3, false, "5", "", 5},
        {13, 0, {"4", "", "", "", ""}, 3, true, "5", "", 5},
        {14, 2, {"1", "", "2", "", "", "", ""}, 6, false, "1", "0%", 1},
        {14, 2, {"1", "", "3", "", "", "", ""}, 6, true, "1", "0%", 1},
        {15, 2, {"1", "", "6", ""}, 3, false, "", "", 0},
        {15, 2, {"1", "", "7", ""}, 3, true, "", "", 0},
    };
    for (const Case& c : cases) {
        const ChangeOutcome o = change(c.item, c.k, c.boxes);
        ASSERT_TRUE(o.dependent.has_value()) << c.item;
        EXPECT_EQ(o.dependent->box, c.box) << c.item;
        EXPECT_EQ(o.dependent->shown, c.shown) << c.item << " " << c.boxes[static_cast<std::size_t>(c.k)];
        // The last three columns are compared for hidden boxes only; in the rows with a shown box
        // their entries have no effect.
        if (!c.shown) {
            EXPECT_EQ(o.dependent->text, c.text) << c.item;
            EXPECT_EQ(o.dependent->label, c.label) << c.item;
            EXPECT_EQ(o.dependent->code, c.code) << c.item;
        }
    }
    // Item 15's unit follows condition 2.
    EXPECT_EQ(change(15, 0, {"1", "", "8", ""}).unit, "ｔ");
    // Option 7 already shows box 3 but still counts in ｍ3; the unit changes at 8, one option later
    // than the box.
    EXPECT_EQ(change(15, 0, {"1", "", "7", ""}).unit, "ｍ3");
}

TEST(Group12Refusal, ItemOneCombinations) {
    struct Case {
        Boxes boxes;
        bool refused;
    };
    // With condition 2 at 4, condition 0 is refused at 8 and 17 and accepted just outside, at 7
    // and 18. Condition 3 at 1 is refused with condition 2 at 5 but not at 4, even with condition
    // 0 blank.
    const Case cases[] = {
        {{"8", "", "4", ""}, true},  {{"17", "", "4", ""}, true}, {{"7", "", "4", ""}, false},
        {{"18", "", "4", ""}, false}, {{"", "", "4", "1"}, false}, {{"", "", "5", "1"}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(RefusesCombination(1, c.boxes), c.refused) << c.boxes[0] << "/" << c.boxes[2];
    // Boxes refused for item 1 pass for item 2, so the rule depends on the item.
    EXPECT_FALSE(RefusesCombination(2, Boxes{"8", "", "4", ""}));
}

}  // namespace
