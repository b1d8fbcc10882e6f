// 明細削除 of the sheet window: the sheet and its lines are deleted
// (editor/mei_delete.h) and the window closes like 閉じる. Its header is not
// stored on the way out: the freed record stays free.
#include "editor/forms/mei_b.h"
#include "editor/mei_delete.h"

namespace editor {

void MEI_b::wireDeleteCommand() {
    MEISAKUJO.onClick = [this] {
        if (!DeleteMeiSheet(sheet_)) return;
        HideSheetPopups();
        CloseSheetChain();
    };
}

}  // namespace editor
