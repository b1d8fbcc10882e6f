#pragma once
// Deleting the job detail sheet shown in a sheet window (明細削除).
#include "editor/mei_entry.h"

namespace editor {

// Where a sheet of the job uses the code, asks first and No keeps it. Then
// asks "本明細書を削除します。" (No the default). On Yes every line of the
// sheet is cleared in place with its index slots, and so is the sheet's
// header in the .RDM (code 0): the records stay as free records. Lines of
// other sheets and breakdown lines that use the code are left as they are
// (store::DeleteJobSheet).
// True when the sheet was deleted: the window then closes itself.
bool DeleteMeiSheet(const MeiSheet& sheet);

}  // namespace editor
