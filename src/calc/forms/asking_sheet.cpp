/*
 * Remembers which price sheet asked for a calculation, stores the made sheet into its records and
 * brings the windows up to date. The job flag chooses at each step between the job's files with
 * their MEI_b windows and the basic master with its MEI_MAS windows. AskingSheetOf must run while
 * the windows still stand, because the other two work from the slot, record and codes it copied.
 * StoreIntoAskingSheet unloads the window that shows the sheet, and ShowAskingSheetAgain opens it
 * anew.
 */
#include "calc/forms/asking_sheet.h"

#include <algorithm>
#include <memory>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_entry.h"
#include "editor/mei_mas_rules.h"
#include "job/koji_store.h"
#include "shell/file_error.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace calc {

namespace {

// Slots 1 to 9 can have a window. Slot 10 is still accepted as a sheet below the deepest window,
// known only by its record.
constexpr int16_t kDeepestWindow = 9;

// The sheet the window of a slot shows (0: no window there).
int32_t slotRecord(bool job, int16_t slot) {
    return job ? editor::meiBSlots().sheetRecord(slot) : editor::meiMasSlots().sheetRecord(slot);
}

std::vector<int32_t> codesAbove(bool job, int16_t slot) {
    return job ? editor::meiBSlots().codesAbove(slot) : editor::meiMasSlots().codesAbove(slot);
}

}  // namespace

AskingSheet AskingSheetOf(bool job, int16_t slot, int32_t record) {
    AskingSheet sheet;
    sheet.job = job;
    if (job) sheet.files = job::ShownJobFiles();
    sheet.slot = slot;
    if (slot < 1 || slot > kDeepestWindow + 1) return sheet;
    const bool hasWindow = slot <= kDeepestWindow;
    // A record passed in wins over the one in the window, so slot 10 without a record ends with 0
    // and counts as no sheet.
    sheet.record = record > 0 ? record : hasWindow ? slotRecord(job, slot) : 0;
    if (sheet.record <= 0) return sheet;
    // If the slot's window shows some other record, the sheet counts as not shown and that window
    // is not unloaded.
    sheet.shown = hasWindow && slotRecord(job, slot) == sheet.record;
    sheet.open = codesAbove(job, slot);
    // The sheet's own code goes last; ShowAskingSheetAgain drops that last entry to get the codes
    // around the sheet, so it needs a list that is not empty.
    sheet.open.push_back(job ? store::GetTankaB(sheet.files, sheet.record).Code : store::GetTankaA(sheet.record).Code);
    return sheet;
}

void StoreIntoAskingSheet(const AskingSheet& sheet, const MadeSheet& made) {
    // The window goes before the records are rewritten, so it is not left open on the old rows.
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

void ShowAskingSheetAgain(const AskingSheet& sheet, const shell::ListedCommand& by) {
    // Slot 1 gives 0, no window above, and slot 10 gives 9.
    const auto above = static_cast<int16_t>(std::min<int>(sheet.slot - 1, kDeepestWindow));
    if (sheet.shown) {
        // A top sheet opens again over the window the chain goes back to.
        if (sheet.job) {
            ui::Form* opener = above < 1 ? editor::meiBSlots().TopOpener.data()
                                         : static_cast<ui::Form*>(editor::meiBSlots().loaded(above));
            if (opener) editor::OpenMeiSheetB(sheet.slot, sheet.record, *opener, by);
        } else {
            editor::OpenMeiMasSheet(sheet.slot, sheet.record,
                                    above < 1 ? editor::meiMasSlots().TopOpener.data()
                                              : static_cast<ui::Form*>(editor::meiMasSlots().loaded(above)),
                                    by);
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
            // The window above adds up only after the recompute, or it would total the line's old
            // price. Without a loaded window there, only the sheet itself is recomputed.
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
