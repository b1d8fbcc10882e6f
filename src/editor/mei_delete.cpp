#include "editor/mei_delete.h"

#include <string>

#include "platform/vb/interaction.h"
#include "store/mei_store.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace editor {

bool DeleteMeiSheet(const MeiSheet& sheet) {
    const int answer = vb::MsgBox("本明細書を削除します。", vb::vbCritical + vb::vbYesNo + vb::vbDefaultButton2, std::string());
    if (answer != vb::vbYes) return false;
    for (int32_t row = 1; row <= sheet.count(); ++row) {
        const int32_t rec = sheet.recordOf(row);
        if (rec <= 0) continue;
        store::ClearMeiLine();
        store::ReadMeiLine(rec);
        const int32_t owner = store::state().MeiLineBuffer.OwnerCode;
        if (owner != sheet.SheetCode && owner != 0) continue;
        store::ClearMeiLine();
        store::WriteMeiLine(rec);
    }
    store::ClearTankaRecordB();
    store::WriteTankaB(sheet.SheetRecord);
    return true;
}

}  // namespace editor
