// 明細表コピー and 基本明細表へｺﾋﾟｰ of the sheet window: the code question,
// the header boxes stored, the copy written (editor/mei_copies.h) and, for
// the job copy, the copy opened one slot deeper.
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/mei_copies.h"
#include "platform/ui/dialogs.h"

namespace editor {

void MEI_b::wireCopies() {
    COPYMEI.onClick = [this] { COPYMEI_Click(); };
    COPYMEIA.onClick = [this] { COPYMEIA_Click(); };
}

void MEI_b::COPYMEI_Click() {
    const std::optional<int32_t> code = AskMeiCopyCode(shownFiles());
    if (!code) return;
    HideSheetPopups();
    SaveSheetHeader();
    const int32_t record = CopyMeiSheetToJob(sheet_, *code);
    HideSheetPopups();
    // The copy opens one slot deeper; from the deepest slot it is only written.
    if (SheetSlot < kMeiBDeepestSlot) {
        const ui::WaitCursor wait;
        OpenMeiSheetB(static_cast<int16_t>(SheetSlot + 1), record, *this, CommandOf(*this, "COPYMEI"));
    }
}

void MEI_b::COPYMEIA_Click() {
    const std::optional<int32_t> code = AskMeiBasicCopyCode();
    if (!code) return;
    HideSheetPopups();
    SaveSheetHeader();
    // The copy is written; opening it in the basic-sheet window waits for
    // that window.
    CopyMeiSheetToBasic(sheet_, *code);
    HideSheetPopups();
}

}  // namespace editor
