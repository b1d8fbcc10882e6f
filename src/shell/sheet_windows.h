#pragma once
// The job detail-sheet windows as windows below the sheet editor reach them
// (the indirect-cost window opening a piled-up item's sheet). The editor
// fills in the two operations when it registers its windows; until then
// they are empty and the commands that need them stay disabled.
#include <cstdint>
#include <functional>

namespace ui {
class Form;
}

namespace shell {

struct SheetWindows {
    // Closes every sheet window, the deepest first; no sheet is in use after.
    std::function<void()> closeAll;
    // Opens the sheet of the job price at .RDM record `sheetRecord` as the
    // top sheet (slot 1) over `opener`, which stays disabled until the sheet
    // chain closes. False when nothing opened (no composed price there).
    std::function<bool(int32_t sheetRecord, ui::Form& opener)> openTop;

    bool installed() const { return closeAll && openTop; }
};

SheetWindows& sheetWindows();

}  // namespace shell
