#pragma once
// The table of the job detail-sheet windows: ten slots (0..9) of MEI_b
// windows, the top sheet opened from the breakdown in slot 1 and each sheet
// opened from a line of slot k in slot k + 1. Every form that opens, fills
// or closes sheet windows goes through it.
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/form.h"
#include "shellui/command_windows.h"

namespace ui {
class Grid;
}

namespace editor {

class MEI_b;

inline constexpr int16_t kMeiBSlots = 10;  // slots 0..9
inline constexpr int16_t kMeiBDeepestSlot = 9;

struct MeiBSlots {
    // One window per slot, made on first use and kept: an unloaded window
    // stays in its slot and is loaded again when the slot is reused.
    std::array<std::unique_ptr<MEI_b>, kMeiBSlots> MeiBInstances;
    // Slot of the sheet window activated last; 0 = none in use.
    int16_t CurMeiBIndex = 0;
    // The window the top sheet was opened over (the breakdown or the
    // indirect-cost window), which the chain goes back to
    // (editor/forms/sheet_chain_root.h).
    QPointer<ui::Form> TopOpener;

    // The window of a slot, made when the slot has none yet.
    MEI_b& instance(int16_t slot);
    // The window of a slot when it exists and is loaded, else nullptr.
    MEI_b* loaded(int16_t slot) const;
    // Unloads the windows of slots 9 down to `from`, the deepest first.
    void unloadFrom(int16_t from);
    // The .RDM record of the sheet the loaded window of a slot shows (0: no
    // window loaded there), and the codes of the sheets shown above a slot.
    int32_t sheetRecord(int16_t slot) const;
    std::vector<int32_t> codesAbove(int16_t slot) const;
    // True while any sheet window is open.
    bool anyLoaded() const;

    // Destroys every window and clears the table (tests).
    void reset();
};

MeiBSlots& meiBSlots();

// Opens the job sheet whose header is .RDM record `sheetRecord` in `slot`
// (1..9): windows already open in that slot or deeper are unloaded first,
// the window of the slot is handed the opening (its slot and the header
// read) and shown over `opener`, as command `by` opens it: refused
// (shell::UnlistedCommandWindow) before anything closes unless its table
// names MEI_b for it. A top sheet (slot 1) disables its opener until the
// sheet chain is closed again; a nested sheet leaves its parent sheet as it
// is. Returns the window; nothing opens (nullptr) for a slot outside 1..9 or
// a header that is no composed price.
MEI_b* OpenMeiSheetB(int16_t slot, int32_t sheetRecord, ui::Form& opener, const shell::ListedCommand& by);

// The same for 歩掛計算新規明細: the window opens the calculation menu for
// its own sheet as it loads. True when the menu opened.
bool OpenMeiSheetBForCalculation(int16_t slot, int32_t sheetRecord, ui::Form& opener, const shell::ListedCommand& by);

// After 歩掛計算新規明細 opened a new sheet whose window opened the
// calculation menu as it loaded: that window came to the front over the menu
// as it showed, so the menu is brought to the front again, keeping the
// request it was opened for. Nothing when the menu is not open.
void BringCalcMenuToFront();

// The cursor of a window a closing sheet window returns to (a parent sheet,
// the breakdown): the active row stays; the quantity column when the row's
// code is a price, else the code column.
void PlaceReturnCursor(ui::Grid& grid);

}  // namespace editor
