// The package grid's edits: typed values, the labour premium buttons and a
// unit-price code entered for an item.
#include <gtest/gtest.h>

#include "job/koji_store.h"
#include "job/state.h"
#include "pricedb/pack_edit.h"
#include "shell/era.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"

namespace pack_edit_test {

using namespace pricedb;
using store::cell;
using Money = dec::Currency;

// Runs the shell's own initialiser and hands back the table by value, so a test may alter its copy
// while the shared state keeps the real factors.
WeekFactors weeks() {
    shell::InitWorkWeekFactors();
    return shell::state().WorkWeekFactors;
}

// Labour items 1-3 priced, item 4 without a ratio.
PackCalcState labour(int16_t option) {
    // RRatio holds the group total first (60 = 30 + 20 + 10) and then items 1 to 4, whereas
    // RFactor starts at item 1. RFactor[i] therefore goes with RRatio[i + 1], and the last 0
    // belongs to RFactor[3].
    PackCalcState s;
    s.RRatio = {60, 30, 20, 10, 0};
    // 9 is a value no case produces, so a factor that still reads 9 was not written.
    s.RFactor = {9, 9, 9, 9};
    s.WorkWeekOption = option;
    return s;
}

TEST(PackGridEdit, NightPremiumByWorkWeekOptionOnlyWhereTheRatioIsAboveZero) {
    // The night factor is the week factor times 1.5: option 1 gives 1.01 × 1.5 = 1.515, option 3
    // gives 1.04 × 1.5 = 1.56. Option 0 has no week factor, so night is plain 1.5 and no premium
    // is stored as 0, not 1. Option 7 behaves like option 0.
    const struct {
        int16_t option;
        float night, none;
    } cases[] = {{0, 1.5f, 0}, {1, 1.515f, 1.01f}, {2, 1.545f, 1.03f}, {3, 1.56f, 1.04f}, {7, 1.5f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        PackCalcState s = labour(c.option);
        ApplyLabourButton(s, true, weeks());
        EXPECT_EQ(s.NightPremium, 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.RFactor[static_cast<std::size_t>(i)], c.night);
        EXPECT_EQ(s.RFactor[3], 9);  // ratio 0: untouched

        // Pressed on the state the night button left: the factor must be set afresh from the table
        // (1.515 back to 1.01), not worked out from the one already there.
        ApplyLabourButton(s, false, weeks());
        EXPECT_EQ(s.NightPremium, 0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.RFactor[static_cast<std::size_t>(i)], c.none);
        EXPECT_EQ(s.RFactor[3], 9);
    }
    // The night factor is the week factor as the decimal it shows × 1.5, cut
    // to three decimals: 2.1 × 1.5 = 3.15, where the Single's 2.0999999…
    // would give 3.149 under option 1's allowance of 0.0001.
    WeekFactors w = weeks();
    w[1][2] = 2.1f;
    PackCalcState s = labour(1);
    ApplyLabourButton(s, true, w);
    EXPECT_EQ(s.RFactor[0], 3.15f);
}

// Rows 6 to 9 are the labour items, 11 to 14 the materials and 15 the S item. Columns 6 and 7 take
// quantity and price of set 0, columns 8 and 9 those of set 1. Row 12, column 8 is thus material
// 2, set 1. For labour, column 6 is the factor.
TEST(PackGridEdit, TypedValuesGoToTheirItemAndOtherCellsAreIgnored) {
    PackCalcState s;
    EXPECT_TRUE(ApplyGridValue(s, 6, 7, "1.25"));
    EXPECT_EQ(s.RFactor[1], 1.25f);
    EXPECT_TRUE(ApplyGridValue(s, 6, 12, "2.5"));
    EXPECT_EQ(cell(s.ZQty, 2, 0), 2.5f);
    EXPECT_TRUE(ApplyGridValue(s, 8, 12, "3"));
    EXPECT_EQ(cell(s.ZQty, 2, 1), 3.f);
    EXPECT_TRUE(ApplyGridValue(s, 7, 14, "1234.5"));
    EXPECT_EQ(cell(s.ZUnitPrice, 4, 0), Money::fromDouble(1234.5));
    EXPECT_TRUE(ApplyGridValue(s, 9, 14, "99"));
    EXPECT_EQ(cell(s.ZUnitPrice, 4, 1), Money::fromInt(99));
    // All four cells of the row are typed before the first check, so a value landing in a
    // neighbour's place would show.
    EXPECT_TRUE(ApplyGridValue(s, 6, 15, "0.5"));
    EXPECT_TRUE(ApplyGridValue(s, 8, 15, "0.7"));
    EXPECT_TRUE(ApplyGridValue(s, 7, 15, "10"));
    EXPECT_TRUE(ApplyGridValue(s, 9, 15, "20"));
    EXPECT_EQ(cell(s.SQty, 1, 0), 0.5f);
    EXPECT_EQ(cell(s.SQty, 1, 1), 0.7f);
    EXPECT_EQ(cell(s.SUnitPrice, 1, 0), Money::fromInt(10));
    EXPECT_EQ(cell(s.SUnitPrice, 1, 1), Money::fromInt(20));
    EXPECT_TRUE(ApplyGridValue(s, 10, 11, "1"));
    EXPECT_EQ(s.ZSupplied[0], "1");

    // Copied after the accepted edits, so the refused cells are compared with a filled record, not
    // a blank one.
    const PackCalcState before = s;
    // A machine premium typed in, the labour prices, heading rows, codes.
    for (auto [col, row] : {std::pair{6, 2}, {7, 6}, {8, 6}, {6, 5}, {6, 10}, {11, 12}, {10, 15}, {7, 3}})
        EXPECT_FALSE(ApplyGridValue(s, col, row, "5")) << col << "," << row;
    EXPECT_EQ(static_cast<const store::PackRecord&>(s), static_cast<const store::PackRecord&>(before));
}

class PackCodeEntry : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        job::state().CurrentJobNo = 1;
        shell::state().CurrentDistrict = 1;
        store::ClearTankaRecordB();
        // AppendTankaB is given no record, only the job files; what it stores is this shared
        // buffer, which must be filled first.
        auto& b = store::state().TankaBufferB;
        b.Code = 3001;
        b.Name = "生コン";
        b.Spec = "18-8-40";
        b.Unit = "m3";
        // Two different prices show which one is taken: the tests expect the second, 16000.
        b.Price = {15000, 16000};
        store::AppendTankaB(job::ShownJobFiles());
        // No price is set here, so the code is found but counts as a zero price.
        store::TankaRecordA a;
        a.Code = 4001;
        a.Name = "無価格";
        a.Unit = "t";
        a.ClassCode = {1, 2, 3};
        store::AppendTankaA(a);
        s.ZRatio = {50, 50, 0, 0, 0};
        // Old code, text and price give each entry something to replace or clear.
        s.ZCode[0] = 77;
        s.ZSpec[0] = "old";
        cell(s.ZUnitPrice, 1, 1) = Money::fromInt(500);
    }
    PackCalcState s;
};

TEST_F(PackCodeEntry, AFoundCodeGivesTheItemItsPriceNameAndUnit) {
    const CodeEntry z = EnterItemCode(job::ShownJobFiles(), s, 11, "3001", 9000);
    EXPECT_TRUE(z.acted && !z.notFound && !z.zeroPrice && !z.refused);
    EXPECT_EQ(s.ZCode[0], 3001);
    EXPECT_EQ(cell(s.ZUnitPrice, 1, 1), Money::fromInt(16000));
    EXPECT_EQ(s.ZSpec[0], "生ｺﾝ18-8-40");  // narrowed as the look-up gives it
    EXPECT_EQ(s.ItemUnit[kGroupZ][1], "m3");

    // Row 3 is machine item 2: index 1 in KCode, but 2 in the price cells, which count items from
    // 1.
    EnterItemCode(job::ShownJobFiles(), s, 3, "3001", 9000);
    EXPECT_EQ(s.KCode[1], 3001);
    EXPECT_EQ(cell(s.KUnitPrice, 2, 1), Money::fromInt(16000));
    EnterItemCode(job::ShownJobFiles(), s, 15, "3001", 9000);
    EXPECT_EQ(s.SCode[0], 3001);
    EXPECT_EQ(cell(s.SUnitPrice, 1, 1), Money::fromInt(16000));
}

// An unknown code is reported twice and kept with no price; a price of 0
// only once; the price's own code is refused and changes nothing; 0 clears
// the item; labour and heading rows take no code.
TEST_F(PackCodeEntry, UnknownZeroOwnAndEmptyCodes) {
    const CodeEntry unknown = EnterItemCode(job::ShownJobFiles(), s, 11, "5555", 9000);
    EXPECT_TRUE(unknown.acted && unknown.notFound && unknown.zeroPrice);
    EXPECT_EQ(s.ZCode[0], 5555);
    EXPECT_EQ(cell(s.ZUnitPrice, 1, 1), Money{});
    EXPECT_EQ(s.ZSpec[0], "");

    const CodeEntry zero = EnterItemCode(job::ShownJobFiles(), s, 12, "4001", 9000);
    EXPECT_TRUE(zero.acted && !zero.notFound && zero.zeroPrice);
    EXPECT_EQ(s.ItemClassCode[kGroupZ][2], std::string("\x01\x02\x03", 3));

    // The unknown code above left 5555 here; a known code is put back before the copy is taken.
    s.ZCode[0] = 77;
    const PackCalcState before = s;
    const CodeEntry own = EnterItemCode(job::ShownJobFiles(), s, 11, "9000", 9000);
    EXPECT_TRUE(own.refused && !own.acted);
    EXPECT_EQ(static_cast<const store::PackRecord&>(s), static_cast<const store::PackRecord&>(before));

    // Set once, before the loop: "0" has a price to clear, while the empty text finds it already
    // cleared and must leave it so.
    cell(s.ZUnitPrice, 1, 1) = Money::fromInt(500);
    for (const char* text : {"0", ""}) {
        s.ZCode[0] = 77;
        const CodeEntry cleared = EnterItemCode(job::ShownJobFiles(), s, 11, text, 9000);
        EXPECT_TRUE(cleared.acted && !cleared.notFound && !cleared.zeroPrice);
        EXPECT_EQ(s.ZCode[0], 0);
        EXPECT_EQ(cell(s.ZUnitPrice, 1, 1), Money{});
        EXPECT_EQ(s.ItemName[kGroupZ][1], "");
    }
    // Rows 1, 5 and 10 are headings; 6 and 9 are the first and last labour rows.
    for (int row : {1, 5, 6, 9, 10}) EXPECT_FALSE(EnterItemCode(job::ShownJobFiles(), s, row, "3001", 9000).acted) << row;
}

}  // namespace
