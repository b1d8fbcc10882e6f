/*
 * Edits one basic price in a dialog opened by a request, then returns its code to the window that
 * asked or opens the price's sheet. ENTER looks the code up and either shows the stored price or
 * starts a new one; EditCode, EditRecordNo and IsNewPrice carry that result to storing, sheet
 * opening and deletion. Both ways of storing check the codes first and save through
 * SaveTankaEntry. The request must outlast them, because unloading forgets it.
 */
#include "master/forms/meitan.h"

#include <cmath>

#include "master/code_return.h"
#include "master/forms/command_windows.h"
#include "master/forms/requested_window.h"
#include "master/tanka_delete.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/vb/math.h"
#include "shell/code_receiver.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

// The help page of the basic prices, which this dialog edits as TANKA_MAS does.
constexpr int kPriceHelp = 6001;

}  // namespace

MEITAN::MEITAN()
    : TankaFormBase(shell::form::MEITAN, PriceForm::MEITAN), cancel(menuBar.addItem("閉じる(&Q)")),
      COPY(menuBar.addItem("直前文字貼付(&C)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("基本単価(A)");
    TANKACAL.setCaption("単価計算(&K)");
    ComBUN.setCaption("分類設定(&B)");
    LastEntry.assign(12, std::string());

    imText1.onKeyPress = [this](int16_t& key) {
        if (key != 13) return;
        const double v = imText1.number();
        // Key 13 is Enter. For whole numbers the test takes kLowestUserCode and kHighestCode
        // themselves; other input only beeps and is not remembered.
        if (!imText1.text().empty() && v > kLowestUserCode - 1 && v <= kHighestCode)
            remember(imText1.text());
        else
            ui::beep();
    };
    for (ui::ImText* box : {&imText5, &imText8})
        box->onKeyPress = [this, box](int16_t& key) {
            if (key != 13) return;
            if (text::trimBlanks(box->text()).empty())
                ui::beep();
            else
                remember(box->text());
        };
    ComPUT.onClick = [this] { storePrice(); };
    ComMEI.onClick = [this] { openSheet(); };
    ComCANCEL.onClick = [this] { Unload(); };
    TANKACAL.onClick = [this] {
        if (refuseComposedCalculation()) return;
        startCalculation(false, shell::CalcTaker::BasicPriceDialog);
    };
    ComCUT.onClick = [this] { deletePrice(); };
    cancel.onClick = [this] { ComCANCEL.click(); };
    // The close box, the menu item and ComCANCEL all end in the one Unload.
    setCloseAction([this] { cancel.click(); });
    COPY.onClick = [this] { pasteLastEntry(); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kPriceHelp); };
    ComBUN.onClick = [this] {
        const std::array<uint8_t, 3> c = ClassOfBox(imText7.text());
        // Both the taker of the class and the three-byte key from the box are handed over before
        // the search window opens.
        shell::HandPickRequest(shell::form::BUN_SENTAKU, {.classTo = shell::ClassTaker::PriceDialog});
        shell::HandSearch(shell::form::BUN_SENTAKU, {.classKey = std::string(c.begin(), c.end())});
        shell::OpenListedCompanion(CommandWindows(), *this, "ComBUN", shell::form::BUN_SENTAKU, ui::OpenerMode::Keep);
    };
}

void MEITAN::Form_Load() {
    // Comes first: without a request the dialog would not know whom to serve.
    requireRequest();
    ListDic.setVisible(false);
    calculation_.reset();
    resize(640, 520);
    placeBottomRight();
    ENTER.setVisible(false);
    TANKACAL.setVisible(false);
    resetChoices();
    CSCHK1.setValue(1);
    CSCHK2.setValue(0);
    CSCHK2.setVisible(false);
    List1.setVisible(false);
    IsNewPrice = 0;
    fillUnitList();
    Show();
    imText2.setFocus();
}

void MEITAN::Form_QueryUnload(int16_t&, int) {
    // A calculation opened for this price goes with it: its OK would have
    // nowhere to put the price.
    for (const char* name : {shell::form::BUN_SENTAKU, shell::form::CALMENU})
        ui::forms().unload(name);
}

void MEITAN::Form_Unload(int16_t&) { forgetRequest(); }

void MEITAN::enterClicked() {
    // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. IsOwnSheetCode rounds the same
    // way, so both see the same code.
    EditCode = vb::CLng(std::nearbyint(imText1.number()));  // cut: a typed code, a whole number
    if (EditCode <= 0) {
        EditCode = 0;
        ui::beep();
        return;
    }
    // A record number above 0 means the code is stored; otherwise the code starts a new price.
    EditRecordNo = master::TankaRecordOf(EditCode);
    bool composed = false;
    if (EditRecordNo > 0) {
        IsNewPrice = 0;
        const store::TankaRecordA price = store::GetTankaA(EditRecordNo);
        showPrice(price, shell::state().CurrentDistrict);
        // The dialog shows 全地区 as stored for a composed price too.
        CSCHK1.setValue(price.AllDistricts == "1" ? 1 : 0);
        composed = price.MeisaiMark == "+";
    } else {
        shell::state().NextBasicCode = EditCode;
        IsNewPrice = 1;
        // Clears what an earlier price left in shown_, so that it cannot carry over into the new
        // one.
        shown_ = store::TankaRecordA{};
    }
    imText1.setText(std::to_string(EditCode));
    ComPUT.setVisible(true);
    ComBUN.setVisible(true);
    if (IsNewPrice == 1) {
        startNewPrice();
    } else {
        // A composed price gets its amount from its parts, so the calculation is not offered.
        TANKACAL.setVisible(!composed);
        focusAfterLoad(composed);
    }
    ENTER.setVisible(false);
}

void MEITAN::storePrice() {
    if (!codesUnique()) return;
    auto& sh = shell::state();
    if (IsNewPrice == 0) {
        if (!changeStoredCode()) return;
    } else {
        // Every new price moves the code counter to its own code.
        sh.NextBasicCode = EditCode;
        store::SaveTankaCodeCounter();
    }
    // Record 0 asks for a new record; the number that comes back is kept for later saves.
    EditRecordNo = SaveTankaEntry(IsNewPrice == 1 ? 0 : EditRecordNo, EditCode, entry(), sh.CurrentDistrict);
    // The price now has a record. If the dialog stays open below, the next store updates that
    // record instead of adding another.
    IsNewPrice = 0;

    shell::PriceCodeReceiver* target = RequestedReceiver(request());
    // No window waits for the code: storing was all there was to do.
    if (!target) {
        Unload();
        return;
    }
    if (IsOwnSheetCode(target->ownSheetCode(), imText1.number())) {
        // A sheet never takes its own code; the price is stored all the same.
        ui::beep();
        return;
    }
    // A receiver need not be a form, hence the cast. It is enabled before it takes the code.
    if (auto* window = dynamic_cast<ui::Form*>(target)) window->setEnabled(true);
    target->takePriceCode(imText1.text());
    Unload();
}

void MEITAN::openSheet() {
    if (!codesUnique()) return;
    auto& sh = shell::state();
    if (IsNewPrice == 0) {
        if (!changeStoredCode()) return;
    }
    // Index 1 is the choice for a price with a sheet; with another choice no sheet is opened.
    if (CSOpt1.listIndex() != 1) {
        ui::msgBox("この単価は明細表ではありません。", ui::vbOKOnly, std::string("明細表作成"));
        return;
    }
    if (IsNewPrice == 1) {
        sh.NextBasicCode = EditCode;
        store::SaveTankaCodeCounter();
    }
    EditRecordNo = SaveTankaEntry(IsNewPrice == 1 ? 0 : EditRecordNo, EditCode, entry(), sh.CurrentDistrict);
    IsNewPrice = 0;
    // A sheet needs both a record and a code to belong to.
    if (EditRecordNo == 0 || EditCode == 0) return;
    ui::forms().unload(shell::form::BUN_SENTAKU);
    // The sheet opens below the basic sheet that asked, or at the top over
    // the breakdown or job sheet that asked.
    const bool belowSheet = request().pickTo == shell::CodeTaker::BasicSheet;
    // A request from basic sheet 3 gives slot 4; one from the breakdown or a job sheet gives slot
    // 1.
    const auto slot = static_cast<int16_t>(belowSheet ? request().sheetSlot + 1 : 1);
    const int32_t record = EditRecordNo;
    // Slot, record and window are taken out before Unload, since Form_Unload forgets the request
    // they come from.
    ui::Form* under = RequestedWindow(request());
    Unload();
    // Slot 9 is the deepest: a request from basic sheet 9 gives 10, and the dialog closes with the
    // price stored but no sheet opened.
    if (under != nullptr && slot <= 9) shell::jobWindowLinks().openBasicSheet(slot, record, *under);
}

void MEITAN::deletePrice() {
    DeleteState st{EditCode, EditRecordNo};
    // Any other outcome leaves the price and the dialog as they are.
    if (DeleteTankaPrice(PriceForm::MEITAN, st) != DeleteOutcome::Deleted) return;
    // Code and record are reset so that nothing later refers to the deleted price; the dialog
    // stays open for another code.
    EditCode = 0;
    EditRecordNo = 0;
    clearForm(true);
    ComPUT.setVisible(false);
    ComBUN.setVisible(false);
    imText1.setFocus();
}

}  // namespace master
