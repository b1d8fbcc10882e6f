// The productivity calculation opened from a job sheet: 歩掛計算 reruns the
// calculation the sheet's header holds and opens the calculation menu on
// it for this sheet; 歩掛計算新規明細 makes a new sheet on the active row
// whose window opens the menu for itself once it has loaded (the new sheet,
// not this one, takes the result); 施工ﾊﾟｯｹｰｼﾞ計算 makes a new job price of
// the sheet by the package window.
#include "calc/rerun.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/price_form_open.h"
#include "editor/mei_new.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace editor {

void MEI_b::wireCalcCommands() {
    calc.onClick = [this] { OpenCalculation("calc"); };
    // 施工ﾊﾟｯｹｰｼﾞ計算: a package price is a new job price of this sheet. Its
    // code is asked for as 臨時単価作成 asks it, and the job price dialog
    // opens on it for this sheet with the package window over it: 決定 fills
    // the dialog, 登録 stores the price with its calculation and the code comes
    // into the active row. (The package window alone has no price to store
    // its calculation under.) The price dialogs and the calculation menu
    // close first.
    Command7.onClick = [this] {
        for (const char* name : {shell::form::MEITAN, shell::form::MEITANB, shell::form::CALMENU})
            if (ui::forms().isLoaded(name)) vb::trySkip([name] { ui::forms().unload(name); });
        FrameMJ.setVisible(false);
        const int32_t code = AskNewCode(shownFiles(), NewCodeFor::JobPrice);
        if (code == 0) return;
        leaveForOtherWindow();
        OpenJobPackageCalculation(*this, "Command7", searchRequest(), code);
    };
    Command2.onClick = [this] { OpenCalculation("Command2"); };
    Command3.onClick = [this] {
        switch (NewSheetAtRow("Command3", true)) {
        case LineSheet::ShownWithCalculation:
            // The new sheet's window opened the menu for itself as it loaded
            // and came to the front over it.
            BringCalcMenuToFront();
            return;
        case LineSheet::BelowDeepest:
            // The new sheet was made below the deepest window, which no
            // window shows: the calculation opens for it all the same and
            // stores into it.
            if (sheet_.LineTankaRec > 0)
                openCalculationOf("Command3", sheet_.LineTankaRec,
                                  {shell::CalcTaker::JobSheet, static_cast<int16_t>(SheetSlot + 1), sheet_.LineTankaRec});
            return;
        case LineSheet::None:
        case LineSheet::Shown: return;
        }
    };
}

void MEI_b::OpenCalculation(const char* command) { openCalculationOf(command, sheet_.SheetRecord, calcRequest()); }

void MEI_b::openCalculationOf(const char* command, int32_t record, const shell::CalcRequest& request) {
    leaveForOtherWindow();
    const store::TankaRecordB header = store::GetTankaB(shownFiles(), record);
    // The menu opens on the stored answers (the rerun's validity is not
    // looked at). A calculation the price holds that cannot be found is
    // refused (said by the rerun): no menu opens on it, nothing is stored.
    const std::optional<shell::CalcRequest> onStored =
        calc::RequestOnStored(request, header.Code, calc::StoredCalculationOf(header));
    if (!onStored) return;
    if (ui::forms().isLoaded(shell::form::BUN_SENTAKU)) ui::forms().unload(shell::form::BUN_SENTAKU);
    shell::OpenCalcMenuFor(CommandWindows(), *this, command, shell::form::CALMENU, *onStored);
}

shell::CalcRequest MEI_b::calcRequest() const { return {shell::CalcTaker::JobSheet, SheetSlot, sheet_.SheetRecord}; }

void BringCalcMenuToFront() {
    if (ui::forms().isLoaded(shell::form::CALMENU))
        ui::forms().open(shell::form::CALMENU);
}

}  // namespace editor
