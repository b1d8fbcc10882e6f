// Detail-sheet lines of the basic master and of a job: the cross indexes
// mirror the lines slot by slot, listings follow the owner index in record
// order, and the where-used checks read the component index.
#include <gtest/gtest.h>

#include "platform/ui/scripted_dialogs.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store_fixture.h"
#include "support/area_job.h"

namespace mei_store_test {

using namespace store;
using storetest::StoreTest;

// The helpers fill the shared record buffers in state() and then call the store, because the store
// functions here take their input from those buffers and not from arguments.
class MeiStoreATest : public StoreTest {
protected:
    int32_t price(int32_t code) {
        ClearTankaRecordA();
        state().TankaBufferA.Code = code;
        return AppendTankaA();
    }
    // Clearing first keeps fields of the previous line out of this one. The result is the record
    // number of the new line, counted from 1.
    int32_t lineA(int32_t owner, int32_t component, double qty = 1) {
        ClearMeiLineA();
        state().MeiLineBufferA.OwnerCode = owner;
        state().MeiLineBufferA.ComponentCode = component;
        state().MeiLineBufferA.Quantity = qty;
        return AppendMeiLineA();
    }
    std::vector<int32_t> listOf(int32_t sheet) {
        // ListSheetLinesA takes the sheet code from this buffer and can leave a component's code
        // in it, so the code is set again for each listing.
        state().TankaBufferA.Code = sheet;
        ListSheetLinesA();
        return state().SheetLineRecsA;
    }
};

// Line records 1, 3, 4 and 5 belong to sheet 7000; record 2 belongs to 8000 and is skipped. Beside
// each listed line stands the record of its component's price: 600 is price record 3 and 500 is
// record 1, while the rate line -2 and the unknown code 999 give 0.
TEST_F(MeiStoreATest, LinesListInRecordOrderWithTheirPriceRecords) {
    price(500);   // record 1
    price(7000);  // record 2: the sheet
    price(600);   // record 3
    lineA(7000, 600);
    lineA(8000, 500);
    lineA(7000, -2, 5);   // a rate line
    lineA(7000, 999);     // a code not in the master
    lineA(7000, 500);
    state().TankaBufferA.Code = 7000;
    EXPECT_EQ(ListSheetLinesA(), 4);
    EXPECT_EQ(state().SheetLineRecsA, (std::vector<int32_t>{1, 3, 4, 5}));
    EXPECT_EQ(state().SheetLinePriceRecsA, (std::vector<int32_t>{3, 0, 0, 1}));
    EXPECT_EQ(state().TankaBufferA.Code, 500);  // the last component found
    // Each line record has five characters, filled with zeros on the left. The code -2 keeps just
    // its sign and four zeros, so a slot does not tell one rate code from another.
    EXPECT_EQ(area.readText("nMEIXo.MAS").substr(0, 25), "0060000500-00000099900500");
    EXPECT_EQ(area.readText("nMEIXm.MAS").substr(0, 25), "0700008000070000700007000");
}

TEST_F(MeiStoreATest, ADeletedLineIsNoLongerListedOrUsed) {
    lineA(7000, 600);
    lineA(7000, 601);
    ClearMeiLineA();
    WriteMeiLineA(1);
    EXPECT_EQ(area.readText("nMEIXo.MAS").substr(0, 5), "00000");
    EXPECT_EQ(area.readText("nMEIXm.MAS").substr(0, 5), "00000");
    EXPECT_EQ(listOf(7000), (std::vector<int32_t>{2}));
    EXPECT_FALSE(FindCodeUseA(600).found);
    EXPECT_EQ(lineA(7000, 602), 3);  // appended, record 1 is not reused
}

TEST_F(MeiStoreATest, LinesAcrossTheFirstBlockBoundary) {
    for (int i = 1; i <= 179; ++i) lineA(1, 2);
    lineA(7000, 600);  // 180: last slot of block 1
    lineA(7000, 601);  // 181: first slot of block 2, which is created
    // Two blocks of 900 characters, each with 180 slots of 5. Record 181 starts at offset 900, and
    // the other 895 characters of the new block are zeros.
    EXPECT_EQ(area.readText("nMEIXm.MAS").size(), 1800u);
    EXPECT_EQ(area.readText("nMEIXm.MAS").substr(900), "07000" + std::string(895, '0'));
    EXPECT_EQ(listOf(7000), (std::vector<int32_t>{180, 181}));
}

TEST_F(MeiStoreATest, ACodeAcrossTwoSlotsIsNotAUse) {
    lineA(1, 1234);
    lineA(2, 56789);  // slots "01234" "56789": 12345 occurs at position 2
    // A plain text search would hit here, since the slots together read 0123456789. A match has to
    // start on a slot boundary: offset 0, 5, 10 and so on.
    EXPECT_FALSE(FindCodeUseA(12345).found);
    lineA(3, 12345);
    const auto use = FindCodeUseA(12345);
    EXPECT_TRUE(use.found);
    EXPECT_EQ(use.owner, 3);
}

TEST_F(MeiStoreATest, RateLinesAreNeverFoundByAPositiveCode) {
    lineA(7000, -4);
    EXPECT_EQ(area.readText("nMEIXo.MAS").substr(0, 5), "-0000");
    EXPECT_FALSE(FindCodeUseA(4).found);
}

TEST_F(MeiStoreATest, EmptyAreaListsNothing) {
    EXPECT_EQ(listOf(7000), std::vector<int32_t>{});
    EXPECT_FALSE(FindCodeUseA(7000).found);
}

class MeiStoreTest : public StoreTest {
protected:
    int32_t line(int32_t owner, int32_t component) {
        ClearMeiLine();
        state().MeiLineBuffer.OwnerCode = owner;
        state().MeiLineBuffer.ComponentCode = component;
        // A job line holds a pair, the initial quantity and then the current one, where a basic
        // line has a single number.
        state().MeiLineBuffer.Quantity = {1, 2};
        return AppendMeiLine(testsupport::areaJob("n0000001"));
    }
};

TEST_F(MeiStoreTest, JobLinesAndTheOtherJob) {
    line(2000, 120);
    line(2001, 121);
    line(2000, 0);  // a deleted line still indexed under its sheet
    const std::string lines = area.readText("n0000001.REI");
    ASSERT_EQ(lines.size(), 3u * 76);
    // The third slot holds 02000 although the component of that line is 0. The owner index alone
    // would list record 3, so the listing must also look at the component.
    EXPECT_EQ(area.readText("n0000001.REM").substr(0, 15), "020000200102000");
    state().TankaBufferB.Code = 2000;
    EXPECT_EQ(ListSheetLines(testsupport::areaJob("n0000001")), (std::vector<int32_t>{1}));

    // A job without sheets.
    EXPECT_EQ(ListSheetLines(testsupport::areaJob("n0000002")), std::vector<int32_t>{});
    for (const char* ext : {".REI", ".REO", ".REM"})
        EXPECT_EQ(area.readText(std::string("n0000002") + ext), "") << ext;  // created empty
}

// The result's keep is false when the code is unused or the user answers Yes, and true when the
// user answers No.
TEST_F(MeiStoreTest, CheckBeforeDeletingAPriceInUse) {
    ui::ScriptedDialogs dialogs;
    EXPECT_FALSE(CheckCodeInUse(testsupport::areaJob("n0000001"), 120).keep);  // used nowhere: nothing asked
    EXPECT_TRUE(dialogs.calls().empty());

    line(35, 120);
    line(36, 120);
    dialogs.answer(ui::vbNo);
    const auto no = CheckCodeInUse(testsupport::areaJob("n0000001"), 120);
    EXPECT_TRUE(no.keep);
    // Sheets 35 and 36 both use 120; the first one found is reported, here and in the dialog
    // title.
    EXPECT_EQ(no.owner, 35);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().prompt, "削除を実行していいですか？");
    EXPECT_EQ(dialogs.last().title, "120は明細No35 に使用中です");
    EXPECT_EQ(dialogs.last().buttons, ui::vbYesNo);
    // The second button of a Yes/No box is No, so pressing Enter without choosing keeps the price.
    EXPECT_EQ(dialogs.last().defaultButton, ui::vbDefaultButton2);

    dialogs.answer(ui::vbYes);
    EXPECT_FALSE(CheckCodeInUse(testsupport::areaJob("n0000001"), 120).keep);
}

}  // namespace
