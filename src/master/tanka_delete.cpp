#include "master/tanka_delete.h"

#include "platform/vb/interaction.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

// The stored code of record r.
int32_t readStoredCode(int32_t r) { return store::GetTankaA(r).Code; }

}  // namespace

void ReleaseSheetLinesA(int32_t code) {
    store::SlotIndex owners(shell::dataFile(store::files::kMeiOwnerIndexA), store::kCodeSlots);
    store::SlotIndex components(shell::dataFile(store::files::kMeiComponentIndexA), store::kCodeSlots);
    const int32_t lineCount = store::MeiLineCountA();
    const std::string freed = store::codeSlotText(0);
    for (int32_t n : owners.findAll(store::codeSlotText(code))) {
        if (n > lineCount) {
            // No line behind the slot: only the slots are freed.
            owners.writeSlot(n, freed);
            components.writeSlot(n, freed);
            continue;
        }
        const store::MeiLineRecordA line = store::GetMeiLineA(n);
        if (line.OwnerCode == 0 || line.OwnerCode == code) {
            store::WriteMeiLineA(n, store::MeiLineRecordA{});  // the free line and its "00000" slots
        } else {
            // A line of another sheet behind a stale slot keeps its place in
            // that sheet: its slots are made to mirror it again.
            store::WriteMeiIndexSlotsA(n, line);
        }
    }
}

DeleteOutcome DeleteTankaPrice(PriceForm form, DeleteState& st) {
    if (st.EditRecordNo == 0) {
        vb::Beep();
        return DeleteOutcome::NothingLoaded;
    }
    if (vb::MsgBox("このデータを削除します。", vb::vbYesNo + vb::vbCritical + vb::vbDefaultButton2,
                   std::string()) != vb::vbYes) {
        return DeleteOutcome::Declined;
    }

    st.EditCode = readStoredCode(st.EditRecordNo);
    const store::CodeUse use = store::FindCodeUseA(st.EditCode);
    if (use.found) {
        const std::string owner = std::to_string(use.owner);
        if (form == PriceForm::TANKA_MAS) {
            vb::MsgBox("削除できません。", vb::vbOKOnly + vb::vbCritical, "No" + owner + " に使用中です");
            return DeleteOutcome::InUse;
        }
        if (vb::MsgBox("削除を実行しますか？", vb::vbYesNo + vb::vbDefaultButton2,
                       "明細No" + owner + " に使用中です") != vb::vbYes) {
            return DeleteOutcome::Declined;
        }
    }

    if (form == PriceForm::TANKA_MAS) {
        if (store::GetTankaA(st.EditRecordNo).MeisaiMark == "+") ReleaseSheetLinesA(st.EditCode);
    }
    store::DeleteTankaA(st.EditRecordNo);  // the cleared record, then its six slots

    st.EditRecordNo = 0;
    st.EditCode = 0;
    if (form == PriceForm::TANKA_MAS) shell::state().CallerMode = -1;
    return DeleteOutcome::Deleted;
}

}  // namespace master
