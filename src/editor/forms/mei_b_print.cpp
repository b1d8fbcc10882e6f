// The print and preview commands of a sheet window: the sheet's header is
// saved, and a request with its lines in row order, its own record, the rate
// bases and the rounding residual of the last recomputation, the job's prices
// and the print form goes to the detail-sheet print.
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "store/uchi_store.h"

namespace editor {

void MEI_b::printSheet(int16_t direct, int16_t changeForm) {
    HideSheetPopups();
    SaveSheetHeader();
    shell::PrintRequest h;
    h.PrintRecordList = sheet_.SheetLineRecs;
    h.PrintSheetRecord = sheet_.SheetRecord;
    h.UseTankaB = 1;
    h.ChangePrintMode = changeForm;
    h.CalcBasisPrintFlag = store::ReadCalcBasisFlag();
    const MeiTotals& t = sheet_.Totals;
    h.setRateBases({t.group1.price, t.group1.niji, t.group1.initial},
                   {t.group2.price, t.group2.niji, t.group2.initial});
    h.Residual = t.residual;
    MeiBSlots& table = meiBSlots();
    auto setWindows = [&](bool on) {
        for (int16_t s = 1; s <= table.CurMeiBIndex; ++s)
            if (MEI_b* w = table.loaded(s)) w->setEnabled(on);
    };
    if (direct == 1) {
        setWindows(false);
        ui::forms().unload(shell::form::BUN_SENTAKU);
    }
    h.DirectPrint = direct;
    shell::runPrint(shell::kMeiPrintJob, h);
    if (direct == 1) {
        setWindows(true);
        ss.setFocus();
    }
}

void MEI_b::wirePrintCommands() {
    const bool job = shell::hasPrint(shell::kMeiPrintJob);
    for (ui::MenuItem* m : {&MEIPRINT, &MEIVIEW, &MEIPRINTHEN, &MEIVIEWHEN}) m->setEnabled(job);
    MEIPRINT.onClick = [this] { printSheet(1, 0); };
    MEIVIEW.onClick = [this] { printSheet(0, 0); };
    MEIPRINTHEN.onClick = [this] { printSheet(1, 1); };
    MEIVIEWHEN.onClick = [this] { printSheet(0, 1); };
}

}  // namespace editor
