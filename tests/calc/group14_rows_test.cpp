// Group 14's breakdown rows, prices and naming as plain values: the line
// each row takes, the quantities by item and diameter, the three totals
// made prices alike, and the blanks of the composed names.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/groups/group14_rows.h"

namespace group14_rows_test {

using namespace calc::group14;

TEST(Group14RowsTest, LinesByItemAndAnswers) {
    struct Case {
        const char* what;
        int item;
        RowChoice choice;
        std::vector<int32_t> lines;
    } cases[] = {
        {"item 1, pipe 1, joint 1", 1, {0, 0, 1, 1, 7, 0}, {12, 13, 14, 7}},
        {"item 1, pipe 2, joint 2 takes line + 6", 1, {0, 0, 2, 2, 7, 0}, {12, 13, 15, 13}},
        {"item 1, no joint, no pipe", 1, {0, 0, 3, 3, 7, 0}, {12, 13, 0, 0}},
        {"item 4, class 4", 4, {3, 0, 0, 0, 0, 4}, {3, 4, 5, 6, 10}},
        {"item 4, class 5", 4, {1, 0, 0, 0, 0, 5}, {1, 4, 5, 6, 11}},
        {"item 4, no class, box 0 beyond", 4, {4, 0, 0, 0, 0, 0}, {0, 4, 5, 6, 0}},
        {"item 5: rows 6 and 7 empty", 5, {2, 0, 0, 0, 0, 0}, {2, 3, 4, 5, 6, 0, 0}},
        {"item 5, box 0 at 3", 5, {3, 0, 0, 0, 0, 0}, {0, 3, 4, 5, 6, 0, 0}},
        {"item 6, soil 2", 6, {0, 2, 0, 0, 0, 0}, {5, 1, 2, 3}},
        {"item 6, no soil", 6, {0, 4, 0, 0, 0, 0}, {0, 1, 2, 3}},
        {"item 2: no rows", 2, {1, 1, 1, 1, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RowLines(c.item, c.choice), c.lines);
        // RowCount must agree with the list for each item, empty rows included, because both
        // describe the same breakdown.
        EXPECT_EQ(static_cast<std::size_t>(RowCount(c.item)), c.lines.size());
    }
}

TEST(Group14RowsTest, QuantitiesByItemAndDiameter) {
    // The diameter answer steps the quantities of rows 2 to 4. In item 4 row 4 goes from 1 to 2 at
    // answer 6 and to 3 at 19, and row 3 reaches 2 at 12 and 3 at 24. Past the last diameter, 25
    // in item 4 and 12 in item 5, these rows are 0 while rows 1 and 5 remain.
    struct Case {
        const char* what;
        int item;
        double result;
        int16_t c1;
        std::vector<double> q;
    } cases[] = {
        {"item 1", 1, 8.8, 0, {3, 2, 8.8, 1}},
        {"item 4, c1 1", 4, 12.3, 1, {12.3, 1, 1, 1, 1}},
        {"item 4, c1 6", 4, 12.3, 6, {12.3, 1, 1, 2, 1}},
        {"item 4, c1 12", 4, 12.3, 12, {12.3, 1, 2, 2, 1}},
        {"item 4, c1 19", 4, 12.3, 19, {12.3, 1, 2, 3, 1}},
        {"item 4, c1 24", 4, 12.3, 24, {12.3, 1, 3, 3, 1}},
        {"item 4, c1 25: rows 2 to 4 none", 4, 12.3, 25, {12.3, 0, 0, 0, 1}},
        {"item 4 without a result keeps row 5", 4, 0, 6, {0, 0, 0, 0, 1}},
        {"item 5, c1 8", 5, 20, 8, {20, 0, 1, 1.5, 1, 0, 0}},
        {"item 5, c1 11", 5, 20, 11, {20, 1, 1, 1, 1, 0, 0}},
        {"item 5, c1 12: rows 2 to 4 none", 5, 20, 12, {20, 0, 0, 0, 1, 0, 0}},
        {"item 5 without a result", 5, 0, 8, {0, 0, 0, 0, 0, 0, 0}},
        {"item 6: per 10 m of the divisor", 6, 0.63, 0, {1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixed arguments serve different items: 3 and 2 become rows 1 and 2 of item 1, and
        // 6.3 is the divisor of item 6, where 0.63 / 6.3 x 10 = 1.
        const auto q = RowQuantities(c.item, c.result, c.c1, 3, 2, 6.3);
        ASSERT_TRUE(q.has_value());
        ASSERT_EQ(q->size(), c.q.size());
        for (std::size_t i = 0; i < c.q.size(); ++i) EXPECT_NEAR((*q)[i], c.q[i], 1e-12) << "row " << i + 1;
    }
    // A divisor of 0 gives no value instead of a division. That is not the same as item 5 without
    // a result, which gives seven zeros.
    EXPECT_FALSE(RowQuantities(6, 1, 0, 0, 0, 0).has_value());
    EXPECT_FALSE(RowQuantities(2, 1, 0, 0, 0, 6.3).has_value());
}

TEST(Group14RowsTest, AllThreeTotalsBecomePricesAlike) {
    // Item 6 divides by its fixed 10 m and ignores the result of 1.717: 9875 / 10 = 987.5 becomes
    // 988. Items 1, 4 and 5 divide by the result: 100000 / 30 gives 3333.
    struct Case {
        const char* what;
        int item;
        std::array<double, 3> sums;
        double result;
        std::array<double, 3> prices;
    } cases[] = {
        {"item 6 per 10 m, half up", 6, {12345, 9875, 10004}, 1.717, {1235, 988, 1000}},
        // A deduction keeps its sign: -(Int(12,345 / 10 + 0.5001)) = -1,235.
        {"item 6 keeps the sign of a deduction", 6, {-12345, 9875, 10004}, 1.717, {-1235, 988, 1000}},
        {"item 1 per pipe in all three", 1, {100000, 100000, 100000}, 30, {3333, 3333, 3333}},
        {"item 4", 4, {100000, 60000, 90000}, 30, {3333, 2000, 3000}},
        {"item 5", 5, {100000, 100000, 100000}, 30, {3333, 3333, 3333}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The prices keep the order of the sums. They are whole numbers, so exact comparison
        // holds.
        EXPECT_EQ(Prices(c.item, c.sums, c.result), c.prices);
    }
}

TEST(Group14RowsTest, NamesKeepTheirBlanks) {
    // A box of 0 leaves its part out but not the blank that belongs to it: the name without a kind
    // ends in a blank, and a specification with the thickness alone begins with one. Item 6 puts
    // its first label alone into the specification, although four boxes are answered.
    struct Case {
        const char* what;
        int item;
        std::vector<double> boxes;
        std::vector<std::string> labels;
        std::string name, spec;
    } cases[] = {
        {"item 1", 1, {1, 2}, {"B形", "300mm"}, "遠心力鉄筋ｺﾝｸﾘｰﾄ管機械布設", "B形 管径300mm"},
        {"item 4, all", 4, {1, 2, 3}, {"溶接", "100A", "4.5mm"}, "鋼管布設  溶接", "口径 100A 板厚 4.5mm"},
        {"item 5, no kind", 5, {0, 2, 0}, {"", "100A", ""}, "鋼管布設 ", "口径 100A"},
        {"item 4, only the thickness", 4, {0, 0, 3}, {"", "", "4.5mm"}, "鋼管布設 ", " 板厚 4.5mm"},
        {"item 6", 6, {1, 1, 2.5, 1.5}, {"建込み", "普通土", "2.5m", "1.5m"}, "たて込み簡易土留", "建込み"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Naming n = NameOf(c.item, c.boxes, c.labels);
        EXPECT_EQ(n.name, c.name);
        EXPECT_EQ(n.spec, c.spec);
    }
}

TEST(Group14RowsTest, UnitsAndCaptions) {
    // The trailing blanks belong to the unit text. An item without rows, such as 2, gets an empty
    // unit.
    EXPECT_EQ(UnitText(1), "本  ");
    EXPECT_EQ(UnitText(6), "ｍ  ");
    EXPECT_EQ(UnitText(2), "");
    EXPECT_EQ(ResultCaption(1), "布設量=");
    EXPECT_EQ(ResultCaption(5), "据付量=");
    EXPECT_EQ(ResultCaption(6), "たて込み時間=");
}

}  // namespace
