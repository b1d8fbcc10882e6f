/*
 * Stores each option as soon as it is switched: the toggles write their setting out, two of them
 * also changing the job state in memory, and the rounding choice goes into the sheet's header
 * before a recompute.
 */
#include "editor/mei_options.h"

#include "job/job_settings.h"
#include "job/state.h"
#include "platform/vb/interaction.h"
#include "store/sheet_recompute.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

bool ToggleCodePrint(bool checked) {
    int16_t& off = job::state().CodePrintOff;
    off = checked ? 1 : 0;
    job::WritePrnCodeSetting(off);
    return !checked;
}

bool ToggleCalcBasisPrint(bool checked) {
    store::WriteCalcBasisFlag(checked ? 1 : 0);
    return !checked;
}

bool ToggleFileAMessage(bool checked) {
    // Set before the write, since WriteShowaSetting is handed no value.
    job::state().ShowFileAMessage = checked ? 0 : 1;
    job::WriteShowaSetting();
    return !checked;
}

void StoreSozappiOption(MeiSheet& sheet, SozappiChoice choice) {
    store::TankaRecordB h = store::GetTankaB(sheet.Files, sheet.SheetRecord);
    h.ZappiMode = choice == SozappiChoice::ThreeDigits ? "2" : choice == SozappiChoice::FourDigits ? "1" : " ";
    // Element 0 is skipped, so the vector must hold it even when there are no lines.
    const std::vector<int32_t> recs(sheet.SheetLineRecs.begin() + 1, sheet.SheetLineRecs.end());
    // Tested on the changed copy, so a refusal leaves the stored header untouched.
    if (const std::string past = SheetChangePastBound(sheet, h, store::JobLineFiguresOf(sheet.Files, recs));
        !past.empty()) {
        vb::MsgBox(past, vb::vbOKOnly, kMeiTitle);
        return;
    }
    store::WriteTankaB(sheet.Files, sheet.SheetRecord, h);
    RecomputeMeiSheet(sheet);
}

}  // namespace editor
