// The grid of the basic sheet window: its columns, its events, the commit of
// the active cell through the hidden buttons ENTER(i), the line buttons
// (前, 次, rate lines, insert, delete) and opening what a line names.
#include <algorithm>
#include <cmath>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/price_form_open.h"
#include "editor/forms/sheet_widgets.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "store/mei_store_a.h"
#include "store/sheet_compute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace editor {

namespace {

// Also the bound of the loops that blank a whole row, which run from column 1 through this one.
constexpr int kCols = kSheetCols;

// Ties column 11 to RateBase2 and any other column, here 12, to RateBase1. CommitGridCell uses it
// so that a rate line cannot be marked in the column of its own kind, while it can still be marked
// in the other one.
bool isRateOf(int32_t code, int column) {
    const store::LineKind k = store::ClassifyLine(code);
    return k == (column == 11 ? store::LineKind::RateBase2 : store::LineKind::RateBase1);
}

}  // namespace

// The basic sheet: one amount column, the cost columns all shown.
void MEI_MAS::LayoutSheetGrid() {
    // Kept in a member because insertLine gives the same height to the row it adds.
    StdRowHeight = 1.8 * ui::GridModel::kStandardRowHeight;
    SheetColumnTable columns = SheetColumns();
    columns[10] = SheetAmountColumn("金  額", 14);
    columns[14].header = "処分費等";
    columns[21].header = "メモ";
    LayoutSheetColumns(ss, columns, LineCount(), StdRowHeight);
}

// Enter works in two halves: key down commits the active cell, and key up then acts like a
// double-click on whichever cell is active by then. Where the commit left the cursor therefore
// decides whether the release opens anything: in a typed column it does nothing.
void MEI_MAS::wireGrid() {
    ss.onClick = [this](int c, int r) { gridClick(c, r); };
    ss.onDblClick = [this](int c, int r) { gridDblClick(c, r); };
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) gridEnterDown();
    };
    ss.onKeyUp = [this](int16_t& key, int16_t) {
        if (key == 13) gridDblClick(ss.activeCol(), ss.activeRow());
    };
    ss.onMouseDown = [this](int16_t button, int16_t, float, float) { gridMouseDown(button); };
    ss.onLeaveCell = [this](int c, int r, int c2, int r2, bool&) { gridLeaveCell(c, r, c2, r2); };
    ss.onChange = [this](int c, int r) { gridChange(c, r); };
    // The rate buttons are handed the commit button of the code column, so a rate code enters the
    // sheet as a code and not as a separate kind of entry.
    for (int i = 0; i < 3; ++i) comzapi[i].onClick = [this, i] { TypeRateCode(ss, ENTER[0], i); };
    commae.onClick = [this] { stepLine(false); };
    ComTUGI.onClick = [this] { stepLine(true); };
    Comins.onClick = [this] { insertLine(); };
    Comdel.onClick = [this] { deleteLines(); };
    Comdel.onGotFocus = [this] { HideEntryAids(); };
    CommandZAPI.onClick = [this] { FrameZAPI.setVisible(true); };
    Command9.onClick = [this] { FrameZAPI.setVisible(false); };
}

// Index 0 is column 11 and index 1 is column 12. The marks are read from the cells as shown, so
// they have to be taken before a refresh redraws the row.
std::array<bool, 2> MEI_MAS::rowMarks(int r) { return {ss.getText(11, r) == "*", ss.getText(12, r) == "*"}; }

void MEI_MAS::gridClick(int c, int r) {
    if (r == 0) return;
    ss.setCol(c);
    ss.setRow(r);
    if (r > LineCount()) {
        // A click anywhere below the lines lands on the single entry row: with 20 lines, a click
        // on row 27 goes to row 21. The condition groups as (c == 2 or CodeKind == 0), giving
        // column 2, and otherwise column 3.
        moveTo(c == 2 || store::state().CodeKind == 0 ? 2 : 3, LineCount() + 1);
        showEntryButtons(true);
        return;
    }
    // The typed columns only get their buttons here and wait for Enter. Any other column is
    // committed at once, which is how one click in column 11 or 12 toggles its mark.
    switch (c) {
    case 2: showEntryButtons(true); break;
    case 3:
    case 6:
    case 13: showEntryButtons(false); break;
    default: CommitGridCell(); break;
    }
}

// Double-click, Enter released and the right button: opens what the line
// names; nothing in the typed columns.
void MEI_MAS::gridDblClick(int c, int r) {
    if (r < 1) return;
    if (c == 2 || c == 3 || c == 6 || c == 13) return;
    openLineAt(c, r);
}

// Calls openLineAt without the column test of gridDblClick, so the right button acts in the typed
// columns as well. It takes the active cell and ignores the pointer position it is given.
void MEI_MAS::gridMouseDown(int16_t button) {
    if (button != 2) return;
    const int c = ss.activeCol(), r = ss.activeRow();
    if (r < 1) return;
    openLineAt(c, r);
}

// Below the last line: the cursor goes to the entry row's code column;
// on a line with a code: its sheet or price opens; otherwise a beep.
void MEI_MAS::openLineAt(int c, int r) {
    ss.setCol(c);
    ss.setRow(r);
    if (r > LineCount()) {
        moveTo(c == 2 || store::state().CodeKind == 0 ? 2 : 3, LineCount() + 1);
        return;
    }
    // Both conditions are needed: the row must have a stored line, and its code must be positive.
    // Codes below zero can be entered too, and such a line only beeps.
    if (sheet_.recordOf(r) > 0 && vb::Val(ss.getValue(2, r)) > 0)
        OpenLineTarget("ss");
    else
        ui::beep();
}

void MEI_MAS::gridEnterDown() {
    if (!SheetEnterGoesOn(ss, LineCount())) return;
    CommitGridCell();
    // Read again after the commit, which may have moved the cursor to another column.
    const int now = ss.activeCol();
    showEntryButtons(now == 2 || now == 3);
}

// Here r is the row being left and r2 the row entered. The highlight calls take no row, so the
// grid's current row is set before each of them. Since uncommitted text is lost here, code that
// fills a cell must move the cursor first and write afterwards.
void MEI_MAS::gridLeaveCell(int, int r, int c2, int r2) {
    if (r2 < 1) return;
    ss.setRow(r);
    ClearRowHighlight();
    ss.setRow(r2);
    HighlightRow();
    // What was typed into the row left and not committed is thrown away.
    if (r > LineCount()) {
        if (r <= ss.maxRows())
            for (int c : {2, 3, 6}) ss.setText(c, r, "");
    } else if (const int32_t rec = sheet_.recordOf(r); rec > 0) {
        const store::MeiLineRecordA line = store::GetMeiLineA(rec);
        ss.setText(2, r, ui::GridModel::numberText(line.ComponentCode));
        ss.setText(6, r, ui::GridModel::numberText(line.Quantity));
    }
    showEntryButtons(c2 == 2 || c2 == 3);
}

// A note is stored as it is typed; the entry row has no line to take it.
void MEI_MAS::gridChange(int, int) {
    SheetNoteTyped(ss, LineCount(),
                   [this](int r, const std::string& note) { return CommitMeiMasNote(sheet_, r, note); });
}

// Dispatches on the active column. A case that returns has dealt with the cell; a case that breaks
// has nothing to commit and falls through to the last line, which sends the cursor to the code
// column of the same row.
void MEI_MAS::CommitGridCell() {
    const int c = ss.activeCol(), r = ss.activeRow();
    if (r < 1) return;
    ss.setCol(c);
    ss.setRow(r);
    const std::string codeText = text::trimBlanks(ss.getValue(2, r));
    const auto code = static_cast<int32_t>(vb::Val(codeText));  // cut: a typed code, a whole number
    switch (c) {
    case 2: ENTER[0].setValue(true); return;
    case 3:
        commae.setVisible(false);
        ComTUGI.setVisible(false);
        ENTER[1].setValue(true);
        return;
    case 6:
        // A quantity needs a code to belong to, so a row without one sends the cursor back to the
        // code column.
        if (codeText.empty()) break;
        showEntryButtons(false);
        ENTER[2].setValue(true);
        return;
    case 11:
    case 12:
        // No mark is toggled on a row without a code, on a row without a stored line, or on a rate
        // line in its own column. For example, a RateBase2 line is turned away in column 11 but
        // accepted in column 12.
        if (codeText.empty() || isRateOf(code, c) || sheet_.recordOf(r) <= 0) break;
        HideEntryAids();
        if (ToggleMeiMasBase(sheet_, r, c)) {
            showTotals();
            RefreshSheetRows();
        }
        moveTo(c, r);
        return;
    case 13:
        showEntryButtons(false);
        ENTER[3].setValue(true);
        return;
    default:
        if (!codeText.empty()) {
            HideEntryAids();
            return;
        }
        break;
    }
    moveTo(codeColumn(), r);
}

// ---- the hidden commit buttons -------------------------------------------------------

void MEI_MAS::finishEntry(MasEntry result, int col, int r) {
    if (result != MasEntry::Written) {
        if (result == MasEntry::Refused) ui::beep();
        moveTo(col, r);
        return;
    }
    growGrid();
    showTotals();
    RefreshSheetRows();
    moveTo(6, r);
    ss.setFocus();
}

void MEI_MAS::enterClick(int index) {
    const int r = ss.activeRow();
    if (r < 1) return;
    ss.setRow(r);
    switch (index) {
    case 0: {
        ss.setCol(2);
        const double v = vb::Val(ss.getValue(2, r));
        // Both ends are allowed: -210 and 99999 pass, 100000 beeps. The cursor stays in the row on
        // a beep, so the typed text remains to be corrected; leaving the row would discard it.
        if (v < -210 || v > 99999) {
            ui::beep();
            ss.setFocus();
            return;
        }
        showEntryButtons(false);
        finishEntry(CommitMeiMasCode(sheet_, r, v, rowMarks(r)), 2, r);
        return;
    }
    case 1: {
        ss.setCol(3);
        const std::string key = ss.getValue(3, r);
        // Trimming serves only this test; the key is committed exactly as typed.
        if (text::trimBlanks(key).empty()) {
            ui::beep();
            ss.setFocus();
            return;
        }
        for (auto& b : comzapi) b.setVisible(false);
        finishEntry(CommitMeiMasAltCode(sheet_, r, key, rowMarks(r)), 3, r);
        return;
    }
    case 2: {
        ss.setCol(6);
        // A refused quantity beeps, yet the cursor goes on to the next row all the same, and
        // gridLeaveCell then puts the stored quantity back into the row left.
        if (CommitMeiMasQty(sheet_, r, vb::Val(ss.getValue(6, r)))) {
            ClearRowHighlight();
            showTotals();
            RefreshSheetRows();
        } else {
            ui::beep();
        }
        // On the last row of the grid the cursor stays where it is.
        const int next = std::min(r + 1, ss.maxRows());
        moveTo(codeColumn(), next);
        HighlightRow();
        moveTo(codeColumn(), next);
        return;
    }
    default: return;
    }
}

void MEI_MAS::takePriceCode(const std::string& code) {
    // A sheet must not become a component of itself, so its own code is refused before anything is
    // written into the grid.
    if (std::nearbyint(vb::Val(code)) == ownSheetCode()) {  // cut: a typed code, a whole number
        ui::beep();
        return;
    }
    TakeCodeIntoActiveRow(ss, commae, ComTUGI, ENTER[0], code);
    for (auto& b : comzapi) b.setVisible(false);
}

// ---- line buttons ----------------------------------------------------------------------

void MEI_MAS::stepLine(bool next) {
    const int r = ss.activeRow();
    if (r < 1) return;
    ss.setRow(r);
    ss.setCol(2);
    const MasStep step = StepMeiMasCode(sheet_, vb::Val(ss.getValue(2, r)), next);
    // The beep and the code are independent: a step can beep and still yield a code, while code 0
    // means there is nothing to commit.
    if (step.beep) ui::beep();
    if (step.code == 0) {
        ss.setFocus();
        return;
    }
    ss.setText(2, r, std::to_string(step.code));
    // Commits directly and not through ENTER(0), because finishEntry would move the cursor to the
    // quantity. Here it stays in column 2, ready for the next step.
    const MasEntry result = CommitMeiMasCode(sheet_, r, step.code, rowMarks(r));
    if (result == MasEntry::Written) {
        growGrid();
        showTotals();
        RefreshSheetRows();
    } else if (result == MasEntry::Refused) {
        ui::beep();
    }
    moveTo(2, r);
    ss.setFocus();
}

void MEI_MAS::insertLine() {
    const int r = ss.activeRow();
    if (r < 1 || r > LineCount()) return;
    // The store changes first, so a refusal leaves the grid untouched. LineCount() is read again
    // afterwards, and the grid keeps one entry row below the lines.
    if (!InsertMeiMasLine(sheet_, r)) {
        ui::beep();  // the sheet already holds its 300 lines
        return;
    }
    ClearRowHighlight();
    ss.insertRows(r, 1);
    ss.setMaxRows(LineCount() + 1);
    ss.setRowHeight(r, StdRowHeight);
    RefreshSheetRows();
    for (int c = 1; c <= kCols; ++c) ss.setText(c, r, "");
    resumeEntryAt(r);
}

void MEI_MAS::deleteLines() {
    int first = ss.selBlockRow(), last = ss.selBlockRow2();
    if (first < 1) first = last = ss.activeRow();
    if (first < 1 || first > LineCount()) return;
    if (last < 1) last = first;
    // Keeps the entry row out of the deletion: with 20 lines, a block from 18 to 25 is cut to 18
    // to 20.
    last = std::min(last, LineCount());
    // The code in the first row decides whether the question is asked. Its default button is No,
    // and any answer but Yes leaves everything as it was.
    if (vb::Val(ss.getValue(2, first)) != 0) {
        std::string question = std::to_string(first) + "行";
        if (last != first) question += "～" + std::to_string(last) + "行";
        question += "を削除します";
        if (ui::msgBox(question, ui::vbYesNo | ui::vbDefaultButton2, std::string()) != ui::vbYes) return;
    }
    if (!DeleteMeiMasLines(sheet_, first, last)) return;
    ss.deleteRows(first, last - first + 1);
    ss.setMaxRows(LineCount() + 1);
    for (int c = 1; c <= kCols; ++c) ss.setText(c, LineCount() + 1, "");
    showTotals();
    RefreshSheetRows();
    // After 18 to 20 of 20 lines are deleted, 17 remain and the cursor goes to row 18, now the
    // entry row.
    resumeEntryAt(std::min(first, LineCount() + 1));
}

// After lines were inserted or deleted: row r highlighted, the entry aids
// hidden and the cursor in its code cell, the entry buttons shown.
void MEI_MAS::resumeEntryAt(int r) {
    ss.setRow(r);
    HighlightRow();
    HideEntryAids();
    moveTo(codeColumn(), r);
    ss.setFocus();
    showEntryButtons(true);
}

// ---- opening what a line names ---------------------------------------------------------

void MEI_MAS::OpenLineTarget(const char* command) {
    const int r = ss.activeRow();
    const int32_t rec = sheet_.recordOf(r);
    if (rec <= 0) return;
    // Stored in sheet_ because OpenLinePrice passes this field to the dialog and does not read the
    // line again.
    sheet_.EntryCode = store::GetMeiLineA(rec).ComponentCode;
    if (sheet_.EntryCode <= 0) return;
    // A line whose price is registered nowhere opens the price dialog with
    // its code only.
    const int32_t priceRec = sheet_.priceOf(r);
    // The record number is tested first so that GetTankaA is not called without a price. A price
    // marked "+" has a sheet of its own; any other opens in the price dialog.
    if (priceRec >= 1 && store::GetTankaA(priceRec).MeisaiMark == "+")
        OpenLineSheet(command);
    else
        OpenLinePrice(command);
}

void MEI_MAS::OpenLineSheet(const char* command) {
    const int r = ss.activeRow();
    if (r > LineCount() || sheet_.recordOf(r) <= 0) return;
    // Runs before the checks below, so the slots from the next one on are unloaded even when no
    // new sheet opens.
    meiMasSlots().unloadFrom(static_cast<int16_t>(OwnSlot + 1));
    sheet_.EntryCode = store::GetMeiLineA(sheet_.recordOf(r)).ComponentCode;
    sheet_.EntryPriceRecord = sheet_.priceOf(r);
    if (sheet_.EntryPriceRecord < 1 || store::GetTankaA(sheet_.EntryPriceRecord).MeisaiMark != "+") return;
    showEntryButtons(false);
    if (OwnSlot >= kMeiMasDeepestSlot) return;  // the deepest window opens no further sheet
    OpenMeiMasSheet(static_cast<int16_t>(OwnSlot + 1), sheet_.EntryPriceRecord, this, CommandOf(*this, command));
}

void MEI_MAS::OpenLinePrice(const char* command) {
    const int r = ss.activeRow();
    ui::forms().unload(shell::form::BUN_SENTAKU);
    std::optional<PriceFormPrefill> prefill;
    // A row without a positive code, or one whose name starts with 未登録, gives no prefill, and the
    // dialog then receives the code alone.
    if (vb::Val(ss.getValue(2, r)) > 0 && ss.getText(4, r).rfind("未登録", 0) != 0) {
        prefill = SheetRowPrefill(ss.getText(4, r), ss.getText(5, r), ss.getText(22, r));
        // The dialog's class box takes the line's class as well.
    }
    OpenBasicPriceDialog(*this, command, searchRequest(), sheet_.EntryCode, prefill);
}

}  // namespace editor
