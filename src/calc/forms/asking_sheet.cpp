#include "calc/forms/asking_sheet.h"

#include <algorithm>
#include <memory>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_entry.h"
#include "editor/mei_mas_rules.h"
#include "job/koji_store.h"
#include "platform/ui/form_registry.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace calc {

namespace {

constexpr int16_t kDeepestWindow = 9;

int32_t slotRecord(bool job, int16_t slot) {
    const auto at = static_cast<std::size_t>(slot);
    return job ? editor::meiBSlots().MeiBSheetRecords[at] : store::state().SheetSlotRecordA[at];
}

int32_t slotCode(bool job, int16_t slot) {
    const auto at = static_cast<std::size_t>(slot);
    return job ? editor::meiBSlots().MeiBSheetCodes[at] : store::state().SheetSlotCodeA[at];
}

bool slotLoaded(bool job, int16_t slot) {
    return job ? editor::meiBSlots().loaded(slot) != nullptr : editor::meiMasSlots().loaded(slot) != nullptr;
}

}  // namespace

AskingSheet AskingSheetOf(bool job, int16_t slot, int32_t record) {
    AskingSheet sheet;
    sheet.job = job;
    if (job) sheet.files = job::ShownJobFiles();
    sheet.slot = slot;
    if (slot < 1 || slot > kDeepestWindow + 1) return sheet;
    const bool hasWindow = slot <= kDeepestWindow;
    sheet.record = record > 0 ? record : hasWindow ? slotRecord(job, slot) : 0;
    if (sheet.record <= 0) return sheet;
    sheet.shown = hasWindow && slotRecord(job, slot) == sheet.record && slotLoaded(job, slot);
    for (int16_t n = 1; n < slot; ++n) sheet.open.push_back(slotCode(job, n));
    sheet.open.push_back(job ? store::GetTankaB(sheet.files, sheet.record).Code : store::GetTankaA(sheet.record).Code);
    return sheet;
}

void StoreIntoAskingSheet(const AskingSheet& sheet, const MadeSheet& made) {
    if (sheet.shown) {
        if (sheet.job)
            editor::meiBSlots().unloadFrom(sheet.slot);
        else
            editor::meiMasSlots().unloadFrom(sheet.slot);
    }
    shell::TrapFileErrors([&] {
        const std::unique_ptr<SheetRecords> records =
            sheet.job ? JobSheetRecords(sheet.files, sheet.record) : BasicSheetRecords(sheet.record);
        StoreMadeSheet(*records, made);
    });
}

void ShowAskingSheetAgain(const AskingSheet& sheet) {
    const auto above = static_cast<int16_t>(std::min<int>(sheet.slot - 1, kDeepestWindow));
    if (sheet.shown) {
        if (sheet.job) {
            const char* main = shell::state().WorkArea == 2 ? shell::form::KANSETU : shell::form::uchi;
            ui::Form* opener = above < 1 ? ui::forms().find(main)
                                         : static_cast<ui::Form*>(editor::meiBSlots().loaded(above));
            if (opener) editor::OpenMeiSheetB(sheet.slot, sheet.record, *opener);
        } else {
            editor::OpenMeiMasSheet(sheet.slot, sheet.record,
                                    above < 1 ? nullptr : static_cast<ui::Form*>(editor::meiMasSlots().loaded(above)));
        }
        return;
    }
    // No window shows the sheet: it is priced where it stands, and the sheet
    // above it takes the new price of its line.
    const std::vector<int32_t> around(sheet.open.begin(), sheet.open.end() - 1);
    shell::TrapFileErrors([&] {
        if (sheet.job) {
            editor::MeiSheet s = editor::LoadMeiSheet(sheet.files, sheet.record, around);
            editor::RecomputeMeiSheet(s);
            if (editor::MEI_b* w = above >= 1 ? editor::meiBSlots().loaded(above) : nullptr) {
                w->ComputeMeiTotals();
                w->ShowAllMeiRows();
            }
        } else {
            editor::MeiMasSheet s = editor::LoadMeiMasSheet(sheet.record, around);
            editor::RecalcMeiSheetA(s);
            if (editor::MEI_MAS* w = above >= 1 ? editor::meiMasSlots().loaded(above) : nullptr) {
                w->RecalcMeiSheetA();
                w->RefreshSheetRows();
            }
        }
    });
}

}  // namespace calc
