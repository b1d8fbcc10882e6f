// 一括削除 and 分類設定 of the unit-price list, and the range classification
// they lead to, on small basic masters and sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lists/bulk_actions.h"
#include "master/master_fixture.h"
#include "shell/state.h"
#include "store/class_master.h"

namespace bulk_actions_test {

using namespace lists;

// Runs bulk deletion and range classification against master files in a data area of the test's
// own. Tests write prices and sheet lines through the fixture's helpers, wrap record numbers in a
// PriceList and call the code under test. Outcomes are read back from the records, the raw file
// bytes and the dialogs shown. Where dialogs are expected, their answers have to be queued before
// the call, because the prompts come up while it runs.
class BulkTest : public mastertest::MasterTest {
protected:
    // A list over the records given, as if loaded for from..to.
    static PriceList listOf(std::vector<int32_t> records, int32_t from = 1, int32_t to = 99999) {
        // The bounds are stored as given and do not filter the records, so a test can pair any
        // records with any range. The order of the vector becomes the order of the entries.
        PriceList l;
        l.from = from;
        l.to = to;
        for (int32_t r : records) l.entries.append(r);
        return l;
    }
    // The codes of the prices left in the master, in record order.
    std::vector<int32_t> entriesLeft() {
        std::vector<int32_t> out;
        // Records count from 1 and the last one is included. A deleted price keeps its record with
        // code 0, so it is skipped here rather than shifting the later ones.
        for (int32_t r = 1; r <= store::TankaRecordCountA(); ++r)
            if (codeAt(r) != 0) out.push_back(codeAt(r));
        return out;
    }
    // An empty data area again, for the next case of a table.
    void freshArea() {
        // Ends the running set-up before the directory goes, then builds a new one. The calls stay
        // paired, because GoogleTest's own TearDown at the end of the test closes the last SetUp
        // made here.
        TearDown();
        std::filesystem::remove_all(area.path());
        SetUp();
    }
};

TEST_F(BulkTest, AComposedPriceLosesItsSheetLinesInBothBlocks) {
    price(1500);
    const int32_t c = price(7000, "", "", true);
    line(7000, 1500);                               // line 1
    // Adds 179 lines for sheet 8000, which pushes the next line of sheet 7000 to record 181.
    for (int n = 2; n <= 180; ++n) line(8000, 1500);  // other sheets' lines
    line(7000, 1600);                               // line 181: block 2
    ui::ScriptedDialogs dialogs;
    // Yes confirms the deletion and OK closes the count of deleted prices. No price is kept, so no
    // third dialog comes.
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    const BulkDeleteResult res = BulkDeletePrices(listOf({c}));
    EXPECT_TRUE(res.ran);
    EXPECT_EQ(res.deleted, 1);
    // Comparing with a default record shows that the whole line was blanked, not just its owner
    // code.
    EXPECT_EQ(lineAt(1), store::MeiLineRecordA{});
    EXPECT_EQ(lineAt(181), store::MeiLineRecordA{});
    EXPECT_EQ(lineAt(2).OwnerCode, 8000);
    const std::string comp = componentSlots(), own = ownerSlots();
    for (int32_t n : {1, 181}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(comp.substr(static_cast<std::size_t>(n - 1) * 5, 5), "00000");
        EXPECT_EQ(own.substr(static_cast<std::size_t>(n - 1) * 5, 5), "00000");
    }
    EXPECT_EQ(codeAt(c), 0);
}

TEST_F(BulkTest, ComposedPriceAndThePlainPriceItUsesInEitherOrder) {
    struct Case {
        const char* what;
        bool composedFirst;
        int32_t kept, deleted;
        bool plainLeft;
    } cases[] = {
        {"C first: its sheet goes, then P is free to go", true, 0, 2, false},
        {"P first: P is in use and stays", false, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same codes and expect only their own sheet line, so each needs an
        // empty master.
        freshArea();
        const int32_t p = price(1500);
        const int32_t composed = price(7000, "", "", true);
        line(7000, 1500);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes);
        // The message about kept prices comes between the confirmation and the deleted count, and
        // only when something was kept. Its answer must be queued in that place.
        if (c.kept > 0) dialogs.answer(ui::vbOK);
        dialogs.answer(ui::vbOK);
        // Entries are handled in list order, and that decides the result. With 7000 first, its
        // sheet line goes and 1500 is no longer used when its turn comes, giving 2 deleted. With
        // 1500 first, the line still uses it, so it is kept and not tried again after 7000 is
        // gone.
        const auto res = BulkDeletePrices(listOf(c.composedFirst ? std::vector<int32_t>{composed, p}
                                                                  : std::vector<int32_t>{p, composed}));
        EXPECT_EQ(res.kept, c.kept);
        EXPECT_EQ(res.deleted, c.deleted);
        EXPECT_EQ(codeAt(p) == 1500, c.plainLeft);
        EXPECT_EQ(codeAt(composed), 0);
    }
}

TEST_F(BulkTest, PricesInUseAreCountedAndKept) {
    std::vector<int32_t> recs;
    // The list takes record numbers, which price() returns, not codes.
    for (int32_t code : {1001, 1002, 1003, 1004, 1005}) recs.push_back(price(code));
    // Sheet 9000 uses 1002 and 1004, so 2 of the 5 prices are kept and 3 are deleted.
    line(9000, 1002);
    line(9000, 1004);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbOK);
    const auto res = BulkDeletePrices(listOf(recs));
    // Stops the test here if a dialog is missing, since the checks below index all three calls.
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].prompt, "表示データを削除します。");
    EXPECT_EQ(dialogs.calls()[0].title, "一括削除");
    // The second button of a Yes/No box is No, so pressing Enter by itself deletes nothing.
    EXPECT_EQ(dialogs.calls()[0].style, ui::vbYesNo + ui::vbDefaultButton2);
    EXPECT_EQ(dialogs.calls()[1].prompt, "削除できないデータが2件ありました。");
    EXPECT_EQ(dialogs.calls()[1].title, "他の明細で使用中しています");
    EXPECT_EQ(dialogs.calls()[1].style, ui::vbOKOnly + ui::vbCritical);
    EXPECT_EQ(dialogs.calls()[2].prompt, "3件削除しました。");
    EXPECT_EQ(dialogs.calls()[2].title, "一括削除");
    EXPECT_EQ(dialogs.calls()[2].style, ui::vbOKOnly + ui::vbInformation);
    EXPECT_EQ(res.kept, 2);
    EXPECT_EQ(entriesLeft(), (std::vector<int32_t>{1002, 1004}));
}

TEST_F(BulkTest, HundredListedIsRefusedAndNoAnswerChangesNothing) {
    std::vector<int32_t> recs;
    // Exactly 100 prices, the smallest count that is refused. The first is composed and gets a
    // sheet line below, so the file comparison covers sheet data too.
    for (int32_t code = 1001; code <= 1100; ++code) recs.push_back(price(code, "", "", code == 1001));
    line(1001, 1002);
    const auto before = areaFiles();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        EXPECT_FALSE(BulkDeletePrices(listOf(recs)).ran);
        EXPECT_EQ(dialogs.beeps(), 1);
        EXPECT_EQ(dialogs.last().prompt, "１００件以上のデータを一括で削除できません。");
        EXPECT_EQ(areaFiles(), before);
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        EXPECT_FALSE(BeginBulkClassification(listOf(recs)));  // no range for the class picker
        EXPECT_EQ(dialogs.last().prompt, "１００件以上のデータを一括で分類設定できません。");
    }
    recs.pop_back();  // 99 entries are taken; No leaves them all
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbNo);
    EXPECT_FALSE(BulkDeletePrices(listOf(recs)).ran);
    EXPECT_EQ(areaFiles(), before);
}

TEST_F(BulkTest, RangeClassificationWritesTheRecordAndItsClassSlot) {
    for (int32_t code = 1001; code <= 1101; ++code) price(code);  // records 1..101
    const std::array<uint8_t, 3> large{29, 0, 0};
    // Code 1001 is record 1, so codes 1100 and 1101 are records 100 and 101. The return value
    // counts the prices filed.
    EXPECT_EQ(store::SetClassForCodeRange(1100, 1101, large), 2);
    const std::string data = area.readText("nM-DATA.mas");
    for (int32_t r : {100, 101}) {
        SCOPED_TRACE(r);
        // Records are 769 bytes long with the class at offset 572, so record 100 has it at 99 *
        // 769 + 572 = 76703. The explicit length 3 is needed because the literal contains zero
        // bytes.
        EXPECT_EQ(data.substr(static_cast<std::size_t>(r - 1) * 769 + 572, 3), std::string("\x1d\0\0", 3));
    }
    EXPECT_EQ(data.substr(98 * 769 + 572, 3), std::string(3, '\0'));  // record 99: outside
    const std::string ix = area.readText("nM-IXR.mas");
    // A class slot is three bytes, so record 100 starts at 99 * 3 = 297 and record 101 at 300, on
    // either side of the block edge.
    EXPECT_EQ(ix.substr(297, 3), std::string("\x1d\0\0", 3));  // bytes 298-300 of block 1
    EXPECT_EQ(ix.substr(300, 3), std::string("\x1d\0\0", 3));  // bytes 1-3 of block 2
    EXPECT_EQ(store::ClassNumbersText(large), "29-  -  ");
}

TEST_F(BulkTest, AStoppedClassificationKeepsThePricesDoneSoFar) {
    for (int32_t code = 1001; code <= 1200; ++code) price(code);  // two code-index blocks
    // Returning true from the callback stops the run. When 100 is reported here, records 1 to 180
    // are already written and 181 is not.
    store::SetClassForCodeRange(1, 99999, {5, 1, 0}, [](int percent) { return percent == 100; });
    EXPECT_EQ(store::GetTankaA(180).ClassCode, (std::array<uint8_t, 3>{5, 1, 0}));
    EXPECT_EQ(store::GetTankaA(181).ClassCode, (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(BulkTest, ClassificationFilesTheListedRangeNotAFirstCodeOnlyConfirmed) {
    for (int32_t code = 1001; code <= 1010; ++code) price(code);
    // The list shows 1003..1006; the user then confirmed 1001 as the first
    // code without confirming a last one, so the list still shows 1003..1006.
    const PriceList shown = listOf({3, 4, 5, 6}, 1003, 1006);
    const auto range = BeginBulkClassification(shown);
    // The range is optional and is dereferenced next, so a refusal has to end the test here.
    ASSERT_TRUE(range);
    store::SetClassForCodeRange(range->from, range->to, {7, 0, 0});
    for (int32_t r = 1; r <= 10; ++r) {
        SCOPED_TRACE(r);
        const bool listed = r >= 3 && r <= 6;
        // Records 3 to 6 hold 1003 to 1006. Had the range started at the confirmed 1001, records 1
        // and 2 would carry class 7 as well.
        EXPECT_EQ(store::GetTankaA(r).ClassCode[0], listed ? 7 : 0);
    }
    EXPECT_EQ(ClassificationRangeCaption(1003, 1006), "    出力範囲：1003  ～  1006");
    EXPECT_EQ(ClassRangeLabel(1003, 1006), "設定範囲： 1003  ～   1006");
}

}  // namespace
