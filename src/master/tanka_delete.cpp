/*
 * Deletes one basic unit price after asking, taking the record number from the form's edit state
 * and returning how the attempt ended. The questions and the where-used test come first, so an
 * early return leaves the stored price as it was. Only after them are sheet lines released and the
 * record cleared.
 */
#include "master/tanka_delete.h"

#include "platform/vb/interaction.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

// The stored code of record r.
int32_t readStoredCode(int32_t r) { return store::GetTankaA(r).Code; }

}  // namespace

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
        // This must precede the delete: the composed mark is read from the record that
        // DeleteTankaA clears, and EditCode still names the sheet to release.
        if (store::GetTankaA(st.EditRecordNo).MeisaiMark == "+") store::ReleaseSheetLinesA(st.EditCode);
    }
    store::DeleteTankaA(st.EditRecordNo);  // the cleared record, then its six slots

    st.EditRecordNo = 0;
    st.EditCode = 0;
    return DeleteOutcome::Deleted;
}

}  // namespace master
