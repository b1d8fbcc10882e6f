// 削除 of the basic price forms: a deleted price stays as a free record with
// its slots rewritten; TANKA_MAS refuses a price a sheet uses and frees the
// lines of a composed price's sheet; MEITAN asks again and keeps the lines.
#include <gtest/gtest.h>

#include "master/tanka_delete.h"
#include "master_fixture.h"
#include "shell/state.h"
#include "store/mei_store_a.h"

namespace tanka_delete_test {

using namespace master;
using mastertest::MasterTest;

constexpr int kFirstQuestion = ui::vbYesNo + ui::vbCritical + ui::vbDefaultButton2;

class DeleteTest : public MasterTest {
protected:
    DeleteState editing(int32_t record, int32_t code) {
        DeleteState st;
        st.EditRecordNo = record;
        st.EditCode = code;
        return st;
    }
};

TEST_F(DeleteTest, APlainPriceBecomesAFreeRecordThatNoLookUpFinds) {
    price(1500);
    price(1600, "砂", "細目");
    line(7000, 1500);
    for (PriceForm form : {PriceForm::TANKA_MAS, PriceForm::MEITAN}) {
        SCOPED_TRACE(form == PriceForm::TANKA_MAS ? "TANKA_MAS" : "MEITAN");
        price(1600, "砂", "細目");  // record 3: deleted by the one form, then record 4 by the other
        const int32_t r = store::TankaRecordCountA();
        shell::state().WorkArea = 1;
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes);
        auto st = editing(r, 1600);
        EXPECT_EQ(DeleteTankaPrice(form, st), DeleteOutcome::Deleted);
        EXPECT_EQ(dialogs.last().prompt, "このデータを削除します。");
        EXPECT_EQ(dialogs.last().title, "");
        EXPECT_EQ(dialogs.last().style, kFirstQuestion);
        EXPECT_EQ(st.EditRecordNo, 0);
        EXPECT_EQ(st.EditCode, 0);
        // A deletion leaves the part of the program the user is in alone.
        EXPECT_EQ(shell::state().WorkArea, 1);
        EXPECT_EQ(codeAt(r), 0);
        EXPECT_EQ(store::TankaRecordCountA(), r);  // the file does not shrink
        EXPECT_EQ(area.readText("nM-IXO.mas").substr((r - 1) * 5, 5), "00000");
    }
    EXPECT_EQ(store::FindTankaByCodeA(1600), 2);  // only the first 1600 is left
    EXPECT_EQ(codeAt(1), 1500);
}

TEST_F(DeleteTest, NothingLoadedBeepsAndNoChangesNothing) {
    price(1500);
    line(7000, 1500);
    const std::string before = snapshot();
    {
        ui::ScriptedDialogs dialogs;
        auto st = editing(0, 0);
        EXPECT_EQ(DeleteTankaPrice(PriceForm::TANKA_MAS, st), DeleteOutcome::NothingLoaded);
        EXPECT_EQ(dialogs.beeps(), 1);
        EXPECT_TRUE(dialogs.calls().empty());
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbNo);
        auto st = editing(1, 1500);
        EXPECT_EQ(DeleteTankaPrice(PriceForm::MEITAN, st), DeleteOutcome::Declined);
        EXPECT_EQ(st.EditRecordNo, 1);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DeleteTest, APriceASheetUsesIsRefusedByTheFormAndDeletedByTheDialogAfterYes) {
    price(1500);
    price(2345, "", "", true);
    line(2345, 1500);
    const std::string before = snapshot();
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbOK);
        // The stored code counts, not what the edit state says.
        auto st = editing(1, 9999);
        EXPECT_EQ(DeleteTankaPrice(PriceForm::TANKA_MAS, st), DeleteOutcome::InUse);
        EXPECT_EQ(dialogs.last().prompt, "削除できません。");
        EXPECT_EQ(dialogs.last().title, "No2345 に使用中です");
        EXPECT_EQ(dialogs.last().style, ui::vbOKOnly + ui::vbCritical);
        EXPECT_EQ(st.EditRecordNo, 1);
        EXPECT_EQ(st.EditCode, 1500);
        EXPECT_EQ(snapshot(), before);
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbNo);
        auto st = editing(1, 1500);
        EXPECT_EQ(DeleteTankaPrice(PriceForm::MEITAN, st), DeleteOutcome::Declined);
        EXPECT_EQ(dialogs.last().prompt, "削除を実行しますか？");
        EXPECT_EQ(dialogs.last().title, "明細No2345 に使用中です");
        EXPECT_EQ(dialogs.last().style, ui::vbYesNo + ui::vbDefaultButton2);
        EXPECT_EQ(snapshot(), before);
    }
    {
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes).answer(ui::vbYes);
        auto st = editing(1, 1500);
        EXPECT_EQ(DeleteTankaPrice(PriceForm::MEITAN, st), DeleteOutcome::Deleted);
        EXPECT_EQ(codeAt(1), 0);
        EXPECT_EQ(lineAt(1).ComponentCode, 1500);  // the sheet keeps a line to a missing price
    }
}

TEST_F(DeleteTest, ACompositePriceFreesItsSheetInTheFormButNotInTheDialog) {
    price(1500);
    line(7000, 1500);  // 1
    line(8000, 1500);  // 2: another sheet
    line(7000, -2);    // 3
    line(7000, 1500);  // 4
    for (PriceForm form : {PriceForm::MEITAN, PriceForm::TANKA_MAS}) {
        SCOPED_TRACE(form == PriceForm::TANKA_MAS ? "TANKA_MAS" : "MEITAN");
        price(7000, "", "", true);  // nothing uses 7000 as a component
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbYes);
        auto st = editing(store::TankaRecordCountA(), 7000);
        EXPECT_EQ(DeleteTankaPrice(form, st), DeleteOutcome::Deleted);
        if (form == PriceForm::MEITAN) {
            EXPECT_EQ(ownerSlots().substr(0, 20), "07000080000700007000");
        }
    }
    EXPECT_EQ(lineAt(1), store::MeiLineRecordA{});
    EXPECT_EQ(lineAt(3), store::MeiLineRecordA{});
    EXPECT_EQ(lineAt(4), store::MeiLineRecordA{});
    EXPECT_EQ(lineAt(2).ComponentCode, 1500);
    EXPECT_EQ(componentSlots(), block({"00000", "01500", "00000", "00000"}));
    EXPECT_EQ(ownerSlots(), block({"00000", "08000", "00000", "00000"}));
}

TEST_F(DeleteTest, FreeingASheetKeepsALineOfAnotherSheetBehindAStaleSlot) {
    price(7000, "", "", true);
    line(7000, 1500);  // 1
    line(8000, 1600);  // 2: its owner slot wrongly claims 7000
    damageSlot(store::files::kMeiOwnerIndexA, 2, "07000");
    damageSlot(store::files::kMeiOwnerIndexA, 4, "07000");  // past the last line
    store::ReleaseSheetLinesA(7000);
    EXPECT_EQ(lineAt(1), store::MeiLineRecordA{});
    EXPECT_EQ(lineAt(2).OwnerCode, 8000);
    EXPECT_EQ(lineAt(2).ComponentCode, 1600);
    EXPECT_EQ(componentSlots(), block({"00000", "01600"}));
    EXPECT_EQ(ownerSlots(), block({"00000", "08000"}));
}

}  // namespace
