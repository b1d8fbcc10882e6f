// The detail-sheet window's way to the rate-line names window KOUMOKUZ, and
// the redraw of the open sheets after the names changed.
#include "editor/forms/mei_b_names.h"

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace editor {

void MEI_b::wireNameCommands() {
    // 諸雑費等項目名参照: the names window opens beside the sheet, which stays
    // as it is; only the pop-up buttons and the search panel go away.
    KOUMOUKU.onClick = [this] {
        HideSheetPopups();
        shell::OpenListedWindow(CommandWindows(), *this, "KOUMOUKU", shell::form::KOUMOKUZ);
    };
    KOUMOUKU.setEnabled(true);
}

void RedrawOpenSheets() {
    for (int16_t s = 1; s <= kMeiBDeepestSlot; ++s)
        if (MEI_b* m = meiBSlots().loaded(s)) m->ShowAllMeiRows();
}

}  // namespace editor
