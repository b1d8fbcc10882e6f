// The rules the calculation forms of groups 12 to 15 share: the rounding of
// the row quantities by form, group 12 item 7's haul distance in steps of
// 5 m, and the header fields and rows OK stores on a detail sheet.
#include <gtest/gtest.h>

#include "calc/groups/groups.h"
#include "calc/works_frame.h"

namespace works_frame_test {

using calc::RowRounding;

// The rules by group number are each group's own, read from its definition.
class WorksFrame : public ::testing::Test {
protected:
    void SetUp() override { calc::registerGroups(); }
};

TEST_F(WorksFrame, RowQuantitiesRoundByForm) {
    struct Case {
        int group;
        double q, rounded;
    };
    const Case cases[] = {
        {13, 12.34, 12.3},   {13, 0.1234, 0.123}, {13, 0.99951, 1.0}, {13, -0.0004, 0.0},
        {13, 0.0005, 0.001}, {14, 3.14159, 3.14}, {15, 1.005, 1.01},  {14, 0.0005, 0.0},
        // Group 12 uses its quantities as computed.
        {12, 0.145, 0.145},  {12, 2.14159, 2.14159},
        // On the bias exactly: 14.4999 + 0.5001 = 15, 284.4999 + 0.5001 =
        // 285, 14.4999 + 0.5001 = 15 (the binary products fall a hair
        // short); a millionth less stays below.
        {13, 1.44999, 1.5}, {13, 0.2844999, 0.285}, {14, 0.144999, 0.15}, {14, 0.144998, 0.14},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(calc::RoundRowQty(calc::RowRoundingOf(c.group), c.q), c.rounded)
            << "group " << c.group << " q " << c.q;
}

TEST_F(WorksFrame, HaulDistanceInStepsOfFiveMetres) {
    struct Case {
        double metres;
        bool accepted;
    };
    // 24.6 rounds to 25; 27.4 to 27; 22.5 to the even 22.
    const Case cases[] = {{25, true}, {24.6, true}, {120, true}, {27, false}, {27.4, false}, {22.5, false}};
    for (const Case& c : cases) EXPECT_EQ(calc::OnStep(calc::kHaulDistance, c.metres), c.accepted) << c.metres;
}

TEST_F(WorksFrame, SheetFieldsByFormAndItem) {
    struct Case {
        int group, item;
        double result;
        float s26;
        std::optional<int16_t> sheetQty;
        std::optional<double> unitBase;
        float sekou;
    };
    const Case cases[] = {
        // Items 15 and 18 keep the result rounded to hundredths from 0.4999.
        {12, 15, 12.345, 0, 1, 12.35, 12.345f},
        {12, 18, 12.345, 0, 1, 12.35, 12.345f},
        {12, 5, 2.5, 0, 100, 1.0, 0},
        {12, 8, 2.5, 0, 10, 1.0, 0},
        {12, 7, 7.06, 0, 1, 7.06, 7.06f},
        {12, 16, 30, 0, 1, 30.0, 0},
        {13, 3, 5, 0, 100, 1.0, 0},
        {14, 4, 8.5, 0, 1, 8.5, 8.5f},
        {14, 6, 8.5, 0, 10, 1.0, 0},
        {14, 2, 8.5, 0, std::nullopt, 1.0, 0},
        {15, 1, 3, 0, 50, 1.0, 0},
        // The daily capacity is cut to hundredths, not rounded.
        {15, 3, 3, 12.3456f, 1, 12.34, 0},
        // From the text it shows: 4.91 is held just below 4.91 and stays 4.91.
        {15, 4, 3, 4.91f, 1, 4.91, 0},
        {15, 2, 3, 0.29f, 1, 0.29, 0},
        {15, 5, 3, 17.1f, 1, 17.1, 0},
        {15, 6, 3, 9.4f, 1, 9.4, 0},
        {15, 9, 3, 0, std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const calc::WorksSheetFields f = calc::WorksSheetFieldsOf(c.group, c.item, c.result, c.s26, 100);
        EXPECT_EQ(f.sheetQty, c.sheetQty) << c.group << "-" << c.item;
        ASSERT_EQ(f.unitBase.has_value(), c.unitBase.has_value()) << c.group << "-" << c.item;
        if (c.unitBase) {
            EXPECT_DOUBLE_EQ(*f.unitBase, *c.unitBase) << c.group << "-" << c.item;
        }
        EXPECT_FLOAT_EQ(f.sekouQty, c.sekou) << c.group << "-" << c.item;
    }
}

TEST_F(WorksFrame, RowsStoredAndMarked) {
    // Group 12 stores every row with a unit price, whatever its quantity.
    EXPECT_TRUE(calc::WorksRowStored(12, 11, 2, 0, true, 3));
    EXPECT_FALSE(calc::WorksRowStored(12, 11, 2, 1, false, 3));
    // The others need a quantity, but for their percentage rows.
    EXPECT_FALSE(calc::WorksRowStored(14, 2, 1, 0, true, 1));
    EXPECT_TRUE(calc::WorksRowStored(13, 1, 5, 3, false, -2));
    EXPECT_TRUE(calc::WorksRowStored(15, 4, 11, 0, false, 0));
    EXPECT_FALSE(calc::WorksRowStored(15, 3, 11, 0, false, 0));
    EXPECT_TRUE(calc::WorksRowMarked(13, 1, 4));
    EXPECT_FALSE(calc::WorksRowMarked(13, 1, 5));
    EXPECT_TRUE(calc::WorksRowMarked(15, 4, 2));
    EXPECT_FALSE(calc::WorksRowMarked(12, 2, 1));
}

}  // namespace
