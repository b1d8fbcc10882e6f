// The list of the job's prices as TANKA_DB shows and writes it: which prices
// it lists, what the columns show, and what a confirmed cell or a print flag
// writes to the price.
#include <gtest/gtest.h>

#include "job/koji_store.h"
#include "job/state.h"
#include "master/tanka_list.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/dates.h"
#include "store/store_fixture.h"
#include "store/tanka_store_b.h"

namespace tanka_list_test {

using namespace master;

// Each test works on the prices of job 1 in the fixture's data area. Prices are appended through
// the store, the list functions are called directly with no window open, and the result is read
// back from the record or from the raw file.
class TankaListTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The job has to be chosen before a test calls `price()` or `rdm()`:
        // `job::ShownJobFiles()` supplies the files for every store call, and `rdm()` reads the
        // file of job 1 by its fixed name.
        job::state().CurrentJobNo = 1;
    }
    // Returns the new record's number. Numbers count from 1 in the order of the calls, so tests
    // may also write 1 or 3 directly.
    int32_t price(int32_t code, double p = 0, bool composed = false, const std::string& code2 = "") {
        store::TankaRecordB r;
        r.Code = code;
        r.Name = "名前" + std::to_string(code);
        r.Price[1] = p;
        r.MeisaiMark = composed ? "+" : "";
        r.Code2 = code2;
        // A fixed past month, so that a write which renews the month can be told from one which
        // keeps it.
        r.RegYearMonth = 201906;
        return store::AppendTankaB(job::ShownJobFiles(), r);
    }
    std::string rdm() { return area.readText("n0000001.RDM"); }
    static float thisMonth() {
        // Same form as the stored month: June 2019 gives 2019 * 100 + 6 = 201906. A float holds
        // whole numbers of this size exactly, so comparing with `EXPECT_EQ` is sound.
        const vb::Ymd t = vb::today();
        return static_cast<float>(t.year * 100 + t.month);
    }
};

TEST_F(TankaListTest, ListsStoredPricesInCodeOrderWithTheirColumns) {
    price(2005, 1234.5, true);
    // Code 0 marks a free record. It takes up record 2 but must not be listed, which leaves two
    // entries: 2001 from record 3, then 2005 from record 1.
    price(0);
    price(2001, 1234);
    const std::vector<TankaListEntry> list = LoadTankaList(job::ShownJobFiles());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].code, 2001);
    EXPECT_EQ(list[0].record, 3);
    EXPECT_EQ(list[1].record, 1);
    const auto sheet = TankaListRowTexts(store::GetTankaB(job::ShownJobFiles(), 1));
    EXPECT_EQ(sheet[0], " 2005");
    EXPECT_EQ(sheet[kListSheet], "*");
    EXPECT_EQ(sheet[kListName1], "名前2005");
    EXPECT_EQ(sheet[kListMonth], "2019/ 6");
    EXPECT_EQ(sheet[kListSheetPrint], "*");
    EXPECT_TRUE(HasFraction(1234.5));
    EXPECT_FALSE(HasFraction(1234));
    EXPECT_EQ(TankaListRowTexts(store::GetTankaB(job::ShownJobFiles(), 3))[kListSheetPrint], "");  // a plain price has no flag
}

TEST_F(TankaListTest, AConfirmedCellWritesItsFieldAndTheMonth) {
    const int32_t plain = price(2001, 1000);
    const int32_t sheet = price(2002, 3000, true);
    price(2100, 0, false, "A1");
    // The rows run in order on the same records, so each one starts from what the row before it
    // stored. `changed` is true only for the 1,200 row; storing 0 over 1200 counts as written but
    // not as a price change.
    struct Case {
        int32_t record;
        int col;
        const char* typed;
        bool written, changed;
        const char* shown;
    } cases[] = {
        {plain, kListPrice, "1,200", true, true, "1200"},
        {plain, kListPrice, "0", true, false, "0"},
        {plain, kListPrice, "", true, false, "0"},
        {plain, kListName1, "新しい名前", true, false, "新しい名前"},
        {plain, kListUnit, "ｍ３", true, false, "ｍ３"},
        {plain, kListKind, " 3 ", true, false, "3"},
        {plain, kListKind, "0", true, false, ""},
        {plain, kListKind, "7", true, false, "7"},
        {plain, kListCode2, "B2", true, false, "B2"},
        {plain, kListCode2, "B2", true, false, "B2"},  // its own code 2 again
        {sheet, kListKind, "3", true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.typed);
        ui::ScriptedDialogs dialogs;
        const ListCellResult r = SaveTankaListCell(job::ShownJobFiles(), c.record, c.col, c.typed);
        EXPECT_EQ(r.written, c.written);
        EXPECT_EQ(r.priceChanged, c.changed);
        EXPECT_EQ(r.cellText, c.shown);
        // The month is renewed even where the typed value is not taken, as with kind 3 on the
        // sheet price, whose only row this is.
        EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), c.record).RegYearMonth, thisMonth());
        EXPECT_TRUE(dialogs.calls().empty());
    }
    const store::TankaRecordB p = store::GetTankaB(job::ShownJobFiles(), plain);
    EXPECT_EQ(p.Price[1], 0);
    EXPECT_EQ(text::rtrimBlanks(p.Name), "新しい名前");
    EXPECT_EQ(text::rtrimBlanks(p.PriceKind), "");  // 7 left the kind as it was
    // Finding the price by its new code 2 shows that the look-up follows the cell write, not just
    // the record.
    EXPECT_EQ(store::LookupTankaByCode2B(job::ShownJobFiles(), "B2").record, plain);
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaB(job::ShownJobFiles(), sheet).PriceKind), "");
}

TEST_F(TankaListTest, RefusedCellsWriteNothing) {
    price(2001, 1000);
    const int32_t sheet = price(2002, 3000, true);
    price(2100, 0, false, "A1");
    const std::string before = rdm();
    {
        ui::ScriptedDialogs dialogs;
        const ListCellResult r = SaveTankaListCell(job::ShownJobFiles(), sheet, kListPrice, "5000");
        EXPECT_TRUE(r.refused);
        // A refused cell gets the stored price back as its text, so the typed 5000 does not stay
        // on show.
        EXPECT_EQ(r.cellText, "3000");
        EXPECT_EQ(dialogs.beeps(), 1);
        EXPECT_TRUE(SaveTankaListCell(job::ShownJobFiles(), sheet, kListBudget, "5000").refused);
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        // Record 1 is price 2001, while A1 belongs to 2100. The cell falls back to the record's
        // own code 2, which is blank.
        const ListCellResult r = SaveTankaListCell(job::ShownJobFiles(), 1, kListCode2, "A1");
        EXPECT_TRUE(r.duplicate);
        EXPECT_EQ(r.cellText, "");
        // Both name fields are padded to 30 columns, and the second is blank here. The title pads
        // the code 2 to 10.
        EXPECT_EQ(dialogs.last().prompt, "No.2100:" + text::fitText("名前2100", 30) + std::string(30, ' '));
        EXPECT_EQ(dialogs.last().title, "A1        コード２が重複しています。");
    }
    // Must come before the budget part below, which does change the file.
    EXPECT_EQ(rdm(), before);
    // A sheet price whose budget is entered by hand takes it.
    store::TankaRecordB p = store::GetTankaB(job::ShownJobFiles(), sheet);
    p.BudgetManual = "1";
    store::WriteTankaB(job::ShownJobFiles(), sheet, p);
    EXPECT_TRUE(SaveTankaListCell(job::ShownJobFiles(), sheet, kListBudget, "5000").written);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), sheet).BudgetPrice[1], 5000);
}

TEST_F(TankaListTest, PrintFlagsFlipOnlyForSheetPricesAndKeepTheMonth) {
    const int32_t plain = price(2001);
    const int32_t sheet = price(2002, 0, true);
    const int32_t other = price(2003, 0, true);
    EXPECT_EQ(ToggleSheetPrint(job::ShownJobFiles(), plain), std::nullopt);
    // `NoPrint` is the inverse of what the column shows: "1" stored gives an empty cell, blank
    // gives "*". A new sheet price starts as printed, so the first flip turns it off.
    EXPECT_EQ(ToggleSheetPrint(job::ShownJobFiles(), sheet), "");
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaB(job::ShownJobFiles(), sheet).NoPrint), "1");
    EXPECT_EQ(ToggleSheetPrint(job::ShownJobFiles(), sheet), "*");
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaB(job::ShownJobFiles(), sheet).NoPrint), "");
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), sheet).RegYearMonth, 201906);
    // Only the records passed in are considered, and the plain price among them is skipped, so the
    // result names just the sheet price.
    EXPECT_EQ(SetSheetPrint(job::ShownJobFiles(), {plain, sheet}, false), std::vector<int32_t>{sheet});
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaB(job::ShownJobFiles(), sheet).NoPrint), "1");
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaB(job::ShownJobFiles(), other).NoPrint), "");  // not shown, not changed
}

}  // namespace
