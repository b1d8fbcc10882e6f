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
        const int32_t owner = store::GetMeiLine(rec).OwnerCode;
        if (owner != sheet.SheetCode && owner != 0) continue;
        store::WriteMeiLine(rec, store::MeiLineRecord{});
    }
    store::WriteTankaB(sheet.SheetRecord, store::TankaRecordB{});
    return true;
}

}  // namespace editor
