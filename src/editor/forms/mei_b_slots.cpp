#include "editor/forms/mei_b_slots.h"

#include "editor/forms/mei_b.h"
#include "editor/forms/sheet_slots.h"
#include "platform/ui/form.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace editor {

MEI_b& MeiBSlots::instance(int16_t slot) { return SlotWindow(MeiBInstances, slot); }

MEI_b* MeiBSlots::loaded(int16_t slot) const { return LoadedSlotWindow(MeiBInstances, slot); }

void MeiBSlots::unloadFrom(int16_t from) { UnloadSlotsFrom(MeiBInstances, from); }

void MeiBSlots::reset() {
    for (auto& w : MeiBInstances) w.reset();
    MeiBReturnIndex = 0;
    MeiBSheetRecords.fill(0);
    MeiBSheetCodes.fill(0);
    CurMeiBIndex = 0;
    CalcAfterNewSheet = 0;
}

MeiBSlots& meiBSlots() {
    static MeiBSlots table;
    return table;
}

MEI_b* OpenMeiSheetB(int16_t slot, int32_t sheetRecord, ui::Form& opener) {
    if (slot < 1 || slot > kMeiBDeepestSlot || sheetRecord < 1) return nullptr;
    MeiBSlots& t = meiBSlots();
    t.unloadFrom(slot);
    store::BlankTankaStringsB();
    store::ReadTankaB(MEI_b::shownFiles(), sheetRecord);
    const store::TankaRecordB& h = store::state().TankaBufferB;
    if (h.Code < 1 || h.MeisaiMark != "+") return nullptr;
    t.MeiBReturnIndex = slot;
    t.MeiBSheetRecords[static_cast<std::size_t>(slot)] = sheetRecord;
    t.MeiBSheetCodes[static_cast<std::size_t>(slot)] = h.Code;
    MEI_b& w = t.instance(slot);
    opener.showCompanion(w, slot == 1 ? ui::OpenerMode::Disable : ui::OpenerMode::Keep);
    return &w;
}

}  // namespace editor
