/*
 * Keeps the table of nested sheet windows, one per slot, and opens a sheet into a slot. Both open
 * functions go through openSheet, which closes the slot and those below it, reads the unit price,
 * hands it to the window and shows that window over its opener. The one table is shared by all
 * callers through meiBSlots().
 */
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/command_windows.h"

#include "editor/forms/mei_b.h"
#include "editor/forms/sheet_slots.h"
#include "platform/ui/form.h"
#include "shell/form_names.h"
#include "store/tanka_store_b.h"

namespace editor {

MEI_b& MeiBSlots::instance(int16_t slot) { return SlotWindow(MeiBInstances, slot); }

MEI_b* MeiBSlots::loaded(int16_t slot) const { return LoadedSlotWindow(MeiBInstances, slot); }

void MeiBSlots::unloadFrom(int16_t from) { UnloadSlotsFrom(MeiBInstances, from); }

int32_t MeiBSlots::sheetRecord(int16_t slot) const { return SlotSheetRecord(MeiBInstances, slot); }

std::vector<int32_t> MeiBSlots::codesAbove(int16_t slot) const { return SlotCodesAbove(MeiBInstances, slot); }

bool MeiBSlots::anyLoaded() const { return AnySlotLoaded(MeiBInstances); }

void MeiBSlots::reset() {
    for (auto& w : MeiBInstances) w.reset();
    CurMeiBIndex = 0;
    TopOpener = nullptr;
}

MeiBSlots& meiBSlots() {
    static MeiBSlots table;
    return table;
}

namespace {

MEI_b* openSheet(int16_t slot, int32_t sheetRecord, ui::Form& opener, const shell::ListedCommand& by,
                 bool startCalculation) {
    shell::RequireListed(by, shell::form::MEI_b);
    if (slot < 1 || slot > kMeiBDeepestSlot || sheetRecord < 1) return nullptr;
    MeiBSlots& t = meiBSlots();
    // This happens before the record is checked, so a record that turns out not to be a sheet
    // still leaves these slots closed.
    t.unloadFrom(slot);
    const store::TankaRecordB h = store::GetTankaB(MEI_b::shownFiles(), sheetRecord);
    if (h.Code < 1 || h.MeisaiMark != "+") return nullptr;
    MEI_b& w = t.instance(slot);
    w.takeOpening({slot, sheetRecord, h, startCalculation});
    if (slot == 1) t.TopOpener = &opener;
    // The first sheet disables its opener; a deeper one leaves the sheet above it usable.
    opener.showCompanion(w, slot == 1 ? ui::OpenerMode::Disable : ui::OpenerMode::Keep);
    return &w;
}

}  // namespace

MEI_b* OpenMeiSheetB(int16_t slot, int32_t sheetRecord, ui::Form& opener, const shell::ListedCommand& by) {
    return openSheet(slot, sheetRecord, opener, by, false);
}

// False covers both a sheet that did not open and one that opened without its calculation.
bool OpenMeiSheetBForCalculation(int16_t slot, int32_t sheetRecord, ui::Form& opener, const shell::ListedCommand& by) {
    const MEI_b* w = openSheet(slot, sheetRecord, opener, by, true);
    return w != nullptr && w->openedCalculation();
}

}  // namespace editor
