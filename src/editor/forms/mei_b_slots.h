#pragma once
// The table of the job detail-sheet windows: ten slots (0..9) of MEI_b
// windows, the top sheet opened from the breakdown in slot 1 and each sheet
// opened from a line of slot k in slot k + 1. Every form that opens, fills
// or closes sheet windows goes through it.
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/ui/form.h"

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
    // The slot of the window about to be opened (the window takes it as its
    // own when it loads); after a close, the closed window's slot minus 1.
    int16_t MeiBReturnIndex = 0;
    std::array<int32_t, kMeiBSlots> MeiBSheetRecords{};  // .RDM record of each slot's sheet
    std::array<int32_t, kMeiBSlots> MeiBSheetCodes{};    // code of each slot's sheet
    // Slot of the sheet window activated last; 0 = none in use.
    int16_t CurMeiBIndex = 0;
    // 1 while 歩掛計算新規明細 makes and opens a new sheet: the new window
    // takes it (back to 0) and starts its own calculation command once it
    // has loaded, so that the new sheet, not the command's window, takes the
    // result. Still 1 afterwards: no window opened the new sheet.
    int16_t CalcAfterNewSheet = 0;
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

    // Destroys every window and clears the table (tests).
    void reset();
};

MeiBSlots& meiBSlots();

// Opens the job sheet whose header is .RDM record `sheetRecord` in `slot`
// (1..9): the header is read into TankaBufferB, the table entries of the
// slot are set, windows already open in that slot or deeper are unloaded
// first, and the window is shown over `opener`. A top sheet (slot 1)
// disables its opener until the sheet chain is closed again; a nested sheet
// leaves its parent sheet as it is. Returns the window; nothing opens
// (nullptr) for a slot outside 1..9 or a header that is no composed price.
MEI_b* OpenMeiSheetB(int16_t slot, int32_t sheetRecord, ui::Form& opener);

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
