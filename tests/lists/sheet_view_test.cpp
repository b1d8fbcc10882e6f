// The cells and labels of the viewed sheets, as plain values.
#include <gtest/gtest.h>

#include "lists/basic_sheet_view.h"
#include "store/sheet_area.h"

namespace sheet_view_test {

class SheetViews : public storetest::SheetArea {};

// Row cells: prices and amounts of five and more digits whole, two decimals
// only for a fractional price; rate lines named by their cost item with "％";
// a code registered nowhere keeps its code and quantity only.
TEST_F(SheetViews, BasicSheetRowsAndLabels) {
    store::state().CostItemNames[2] = "諸雑費";
    basic(101, 25600, [](store::TankaRecordA& t) { t.Name = "生コン"; });
    basic(102, 1234.5);
    const int32_t s = basicSheet(400, [](store::TankaRecordA& t) {
        t.ClassCode = {1, 2, 13};
        t.Multiplier = 2000000.0f;
    });
    basicLine(400, 101, 1.6, false, true);
    basicLine(400, 102, 2);
    basicLine(400, -2, 5);
    basicLine(400, 999, 3);
    const lists::BasicSheetView v = lists::ViewBasicSheet(s, 1);
    ASSERT_EQ(v.rows.size(), 4u);
    EXPECT_EQ(v.rows[0].cells[8], "25,600");
    EXPECT_EQ(v.rows[0].cells[10], "40,960");
    EXPECT_EQ(v.rows[0].cells[11], "*");
    EXPECT_TRUE(v.rows[0].baseB);
    EXPECT_EQ(v.rows[0].cells[4], "生コン\r");
    EXPECT_EQ(v.rows[1].cells[8], "1,234.50");
    EXPECT_EQ(v.rows[1].cells[10], "2,469");
    EXPECT_EQ(v.rows[2].cells[4], "諸雑費");
    EXPECT_EQ(v.rows[2].cells[5], "％");
    EXPECT_EQ(v.rows[2].cells[8], "40,960");
    EXPECT_EQ(v.rows[2].cells[10], "2,048");
    EXPECT_EQ(v.rows[3].cells[2], "999");
    EXPECT_EQ(v.rows[3].cells[8], "");
    EXPECT_EQ(v.rows[3].cells[10], "0");
    EXPECT_EQ(v.classNumbers, " 1 213");
    EXPECT_EQ(v.multiplier, "1");  // out of range: shown as 1
    EXPECT_EQ(basicRecord(s).Multiplier, 2000000.0f);  // and not written
}

// A sheet's multiplier shows as the Single it is: 1.1, not the float widened
// to a Double's 15 digits (1.10000002384186).
TEST_F(SheetViews, MultiplierShowsItsOwnDigits) {
    const int32_t basicRec = basicSheet(400, [](store::TankaRecordA& t) { t.Multiplier = 1.1f; });
    EXPECT_EQ(lists::ViewBasicSheet(basicRec, 1).multiplier, "1.1");
    const int32_t jobRec = jobSheet(700, [](store::TankaRecordB& t) { t.Multiplier = 0.7f; });
    EXPECT_EQ(lists::ViewJobSheet(openJob(), jobRec, 1).multiplier, "0.7");
}

// A job sheet's rate line: named by its cost item with "％", the base price
// and its rate of it.
TEST_F(SheetViews, JobSheetRateLineTakesItsBase) {
    store::state().CostItemNames[2] = "諸雑費";
    job(501, 20000);
    const int32_t s = jobSheet(700);
    jobLine(700, 501, 2, true, true);
    jobLine(700, -2, 5);
    const lists::JobSheetView v = lists::ViewJobSheet(openJob(), s, 1);
    ASSERT_EQ(v.rows.size(), 2u);
    EXPECT_EQ(v.rows[0].cells[10], "40,000");
    EXPECT_EQ(v.rows[1].cells[4], "諸雑費");
    EXPECT_EQ(v.rows[1].cells[5], "％");
    EXPECT_EQ(v.rows[1].cells[8], "40,000");
    EXPECT_EQ(v.rows[1].cells[10], "2,000");
}

// Column 1 names where a line's price comes from: "B" for a job price, with
// the sheet's "p" right behind it for a package price (as the sheet window
// writes it, "Bp"), then the price's sheet mark.
TEST_F(SheetViews, JobSheetMarksPackagePricesAsTheSheetDoes) {
    job(501, 100);
    job(502, 200, [](store::TankaRecordB& t) { t.PackWorkType = 187; });
    jobSheet(503);
    const int32_t s = jobSheet(700);
    for (int32_t code : {501, 502, 503}) jobLine(700, code, 1);
    const lists::JobSheetView v = lists::ViewJobSheet(openJob(), s, 1);
    ASSERT_EQ(v.rows.size(), 3u);
    EXPECT_EQ(v.rows[0].cells[1], "B");
    EXPECT_EQ(v.rows[1].cells[1], "Bp");
    EXPECT_EQ(v.rows[2].cells[1], "B+");
}

}  // namespace
