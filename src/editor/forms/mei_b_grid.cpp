// The grid of the sheet window: its columns, the events of the grid, the
// commit of the active cell and the hidden hand-over buttons ENTER(i).
#include <algorithm>

#include "editor/forms/mei_b.h"
#include "editor/forms/sheet_chain_root.h"
#include "editor/forms/sheet_widgets.h"
#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "store/mei_store.h"
#include "store/sheet_compute.h"
#include "store/state.h"

namespace editor {

namespace {

constexpr int kCols = kSheetCols;

// Group 1 asks for the RateBase1 kind; every other group value is taken as RateBase2.
// CommitGridCell passes 2 for column 11 and 1 for column 12.
bool isRateOfGroup(int32_t code, int group) {
    const store::LineKind k = store::ClassifyLine(code);
    return k == (group == 1 ? store::LineKind::RateBase1 : store::LineKind::RateBase2);
}

}  // namespace

// The job's sheet: the change estimate's quantity and amount columns, the
// pipe materials of a pipe work, no working-budget columns.
void MEI_b::LayoutSheetGrid() {
    const job::KojiRecord& k = shownJob();
    // Without a change count the two initial-value columns, 7 and 10, stay in the table with width
    // 0, so the column numbers used by the event handlers hold for both kinds of job.
    const bool change = k.ChangeCount != 0;
    // Kept in the member because growGrid gives the same height to rows added later; it must be
    // set before the columns are laid out below.
    NewRowHeight = 1.8 * ui::GridModel::kStandardRowHeight;
    SheetColumnTable columns = SheetColumns();
    columns[6].header = change ? "変更数量" : "数 量";
    columns[7].header = change ? "当初数量" : "";
    columns[7].width = change ? 13 : 0;
    columns[7].align = ui::HAlign::Right;
    columns[9] = SheetAmountColumn(change ? "変更金額" : "金  額", 14);
    columns[10] = SheetAmountColumn(change ? "当初金額" : "", change ? 14 : 0);
    columns[14].header = "処分費";
    columns[15].width = job::IsPipeWork(k) ? 12 : 0;
    columns[18].width = 0;  // no working-budget columns on a job's sheet
    columns[19].width = 0;
    columns[21].header = "メ　モ";
    LayoutSheetColumns(ss, columns, SheetLineCount(), NewRowHeight);
}

// Beside the buttons of showEntryButtons this also takes away the dewatering button and the search
// panel.
void MEI_b::HideSheetPopups() {
    for (ui::CommandButton* b : {&ComMIZU, &commae, &ComTUGI, &comzapi[0], &comzapi[1], &comzapi[2]})
        b->setVisible(false);
    FrameMJ.setVisible(false);
}

// 前, 次 and the three rate buttons.
void MEI_b::showEntryButtons(bool on) {
    // ComMIZU is left as it is, so callers that move between columns set it themselves.
    for (ui::CommandButton* b : {&commae, &ComTUGI, &comzapi[0], &comzapi[1], &comzapi[2]}) b->setVisible(on);
}

// Sets both the cell that reads and writes address (Col, Row) and the cell the cursor stands in,
// so the two agree for the code that follows.
void MEI_b::moveTo(int col, int row) {
    ss.setCol(col);
    ss.setRow(row);
    ss.setActiveCell(col, row);
}

// The grid follows the line count: a new line adds the entry row below it.
void MEI_b::growGrid() {
    // With 5 lines the grid has 6 rows; a code taken in row 6 makes 6 lines, so row 7 is added and
    // gets its height. Replacing the code of an existing line leaves the count alone and returns
    // at once. If there are fewer lines than before, the rows are cut and the height loop does not
    // run.
    const int before = ss.maxRows();
    if (before == SheetLineCount() + 1) return;
    ss.setMaxRows(SheetLineCount() + 1);
    for (int r = before + 1; r <= ss.maxRows(); ++r) ss.setRowHeight(r, NewRowHeight);
}

void MEI_b::wireGrid() {
    ss.onClick = [this](int c, int r) { gridClick(c, r); };
    ss.onDblClick = [this](int c, int r) { openAction(c, r); };
    // Enter works in two halves: pressed, it commits the cell and may move the cursor; released,
    // it opens what the cell then active stands for.
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) gridEnterDown();
    };
    ss.onKeyUp = [this](int16_t& key, int16_t) {
        if (key == 13) openAction(ss.activeCol(), ss.activeRow());
    };
    ss.onMouseDown = [this](int16_t button, int16_t, float, float) { gridMouseDown(button); };
    ss.onLeaveCell = [this](int c, int r, int c2, int r2, bool&) { gridLeaveCell(c, r, c2, r2); };
    ss.onChange = [this](int c, int r) { gridChange(c, r); };
}

// The dewatering button belongs to the quantity column of sheets opened
// from the indirect-cost window, while the job has dewatering days.
static bool dewaterShown(const job::KojiRecord& job) {
    return JobChainRoot() == ChainRoot::IndirectCost && job.JobDewateringDays[1] > 0;
}

void MEI_b::gridClick(int c, int r) {
    if (r == 0) return;
    ss.setCol(c);
    ss.setRow(r);
    if (r > SheetLineCount()) {
        // The entry row takes only a code, so a click anywhere in it lands in a code column. With
        // 5 lines, a click on column 8 of row 6 goes to column 2 when CodeKind is 0 and to column
        // 3 when it is 1; a click on column 2 stays there.
        moveTo(c == 2 || store::state().CodeKind < 1 ? 2 : 3, SheetLineCount() + 1);
        ComMIZU.setVisible(false);
        showEntryButtons(true);
        return;
    }
    // Typed columns only get their buttons on a click. Any other column is handled as Enter would
    // handle it, so columns 11 and 12 switch the line's base flag by a click.
    switch (c) {
    case 2:
    case 3: showEntryButtons(true); break;
    case 6:
        showEntryButtons(false);
        ComMIZU.setVisible(dewaterShown(shownJob()));
        break;
    case 13: showEntryButtons(false); break;
    default: CommitGridCell(); break;
    }
}

// Double-click, and Enter released: opens what the cell stands for.
void MEI_b::openAction(int c, int r) {
    if (r < 1) return;
    ss.setCol(c);
    ss.setRow(r);
    // The typed columns open nothing. This also matters for Enter: a code commit moves the cursor
    // to column 6 and a quantity commit to a code column, and the release of the same key then
    // arrives here and must not open a window.
    if (c == 2 || c == 3 || c == 6 || c == 13) return;
    if (c == 1) {
        if (ss.getText(1, r) == "+A") {
            Frame1.setVisible(true);
            Command5.setFocus();
        }
        return;
    }
    if (r > SheetLineCount()) {
        moveTo(c, SheetLineCount() + 1);
        if (SINKIMEIB.enabled()) SINKIMEIB.click();
        return;
    }
    if (sheet_.recordOf(r) <= 0) {
        ui::beep();
        return;
    }
    // A negative code has no price to open and beeps, 0 starts a new sheet on the row, and a
    // positive code opens its price.
    const double code = vb::Val(ss.getValue(2, r));
    if (code < 0)
        ui::beep();
    else if (code == 0) {
        if (SINKIMEIB.enabled()) SINKIMEIB.click();
    } else
        OpenLinePrice("ss");
}

void MEI_b::gridEnterDown() {
    if (!SheetEnterGoesOn(ss, SheetLineCount())) return;
    CommitGridCell();
    // Read after the commit, which may have moved the cursor; the buttons follow the new column.
    const int now = ss.activeCol();
    showEntryButtons(now == 2 || now == 3);
}

void MEI_b::gridMouseDown(int16_t button) {
    if (button != 2) return;
    // The row acted on is the active one, as the handler gets no pointer position. Unlike
    // openAction, a line with code 0 only beeps here and no new sheet is started.
    const int c = ss.activeCol(), r = ss.activeRow();
    if (r < 1) return;
    ss.setCol(c);
    ss.setRow(r);
    if (r > SheetLineCount()) {
        moveTo(c == 2 || store::state().CodeKind < 1 ? 2 : 3, SheetLineCount() + 1);
        return;
    }
    if (sheet_.recordOf(r) <= 0) {
        ui::beep();
        return;
    }
    if (vb::Val(ss.getValue(2, r)) > 0)
        OpenLinePrice("ss");
    else
        ui::beep();
}

void MEI_b::gridLeaveCell(int, int r, int c2, int r2) {
    if (r2 < 1) return;
    Frame1.setVisible(false);
    // The highlight calls take no row and work on the grid's current one, so Row is set to the row
    // left before the first call and to the new row before the second.
    ss.setRow(r);
    UnhighlightMeiRow();
    ss.setRow(r2);
    HighlightMeiRow();
    // What was typed in the row left and not committed is thrown away.
    if (r > SheetLineCount()) {
        if (r <= ss.maxRows())
            for (int c : {2, 3, 6}) ss.setText(c, r, "");
    } else if (const int32_t rec = sheet_.recordOf(r); rec > 0) {
        // The stored code and quantity are written back on every move, even within the same row.
        // An entry must therefore be committed before the cursor leaves its cell, or it is lost.
        const store::MeiLineRecord line = store::GetMeiLine(shownFiles(), rec);
        ss.setText(2, r, ui::GridModel::numberText(line.ComponentCode));
        ss.setText(6, r, ui::GridModel::numberText(line.Quantity[1]));
    }
    if (c2 == 2 || c2 == 3) {
        showEntryButtons(true);
    } else {
        showEntryButtons(false);
        ComMIZU.setVisible(c2 == 6 && dewaterShown(shownJob()));
    }
}

// A note is stored as it is typed; the entry row has no line to take it.
void MEI_b::gridChange(int, int) {
    SheetNoteTyped(ss, SheetLineCount(),
                   [this](int r, const std::string& note) { return CommitMeiNote(sheet_, r, note); });
}

// Works on the active cell and chooses by its column: codes and quantities go through the ENTER
// buttons, the base flags are switched here, and on a row without a code the cursor is sent to the
// code column.
void MEI_b::CommitGridCell() {
    const int c = ss.activeCol(), r = ss.activeRow();
    if (r < 1) return;
    ss.setCol(c);
    ss.setRow(r);
    const std::string codeText = text::trimBlanks(ss.getValue(2, r));
    const int32_t code = static_cast<int32_t>(vb::Val(codeText));  // cut: a typed code, a whole number
    bool toCodeColumn = false;
    switch (c) {
    case 2: ENTER[0].setValue(true); return;
    case 3:
        commae.setVisible(false);
        ComTUGI.setVisible(false);
        ENTER[1].setValue(true);
        return;
    case 6:
        // A quantity needs a line to belong to, so a row without a code asks for the code first.
        if (codeText.empty()) {
            toCodeColumn = true;
            break;
        }
        showEntryButtons(false);
        ENTER[2].setValue(true);
        return;
    case 11:
    case 12: {
        const int group = c == 11 ? 2 : 1;
        // A rate line cannot be part of the base of its own group. It can still be switched in the
        // other group's column.
        if (codeText.empty() || isRateOfGroup(code, group)) {
            toCodeColumn = true;
            break;
        }
        HideSheetPopups();
        // Prices and rows are shown again only when the flag was really changed.
        if (ToggleMeiBaseFlag(sheet_, r, group)) {
            showTotals();
            RefreshMeiRows();
        }
        ss.setCol(c);
        ss.setRow(r);
        return;
    }
    case 13:
        showEntryButtons(false);
        ENTER[3].setValue(true);
        return;
    default:
        if (!codeText.empty()) {
            HideSheetPopups();
            return;
        }
        toCodeColumn = true;
        break;
    }
    if (toCodeColumn) moveTo(codeColumn(), r);
}

// ---- hand-over buttons --------------------------------------------------------

// After a code typed into column `col` of row r: a refused code beeps and
// stays in its cell, a taken one shows the line and moves on to its quantity.
void MEI_b::finishCodeEntry(bool committed, int col, int r) {
    if (!committed) {
        ui::beep();
        moveTo(col, r);
        return;
    }
    growGrid();
    showTotals();
    RefreshMeiRows();
    moveTo(6, r);
    ss.setFocus();
}

// The buttons carry no row, so whoever presses one gets the active row handled; the value is read
// from the cell, which must be filled before the press.
void MEI_b::enterClick(int index) {
    const int r = ss.activeRow();
    if (r < 1) return;
    ss.setRow(r);
    switch (index) {
    case 0: {
        ss.setCol(2);
        const double v = vb::Val(ss.getValue(2, r));
        // Both ends are allowed: 99999 and -210 pass, 100000 and -211 beep and leave the sheet as
        // it was. An empty cell reads as 0, passes this test and is left to CommitMeiCode.
        if (v > 99999 || v < -210) {
            ui::beep();
            ss.setFocus();
            return;
        }
        ComMIZU.setVisible(false);
        showEntryButtons(false);
        finishCodeEntry(CommitMeiCode(sheet_, r, v), 2, r);
        return;
    }
    case 1: {
        ss.setCol(3);
        // The key is handed on both as text and as a number. A blank one is refused here, before
        // it could be read as 0.
        const std::string key = ss.getValue(3, r);
        if (text::trimBlanks(key).empty()) {
            ui::beep();
            ss.setFocus();
            return;
        }
        ComMIZU.setVisible(false);
        for (auto& b : comzapi) b.setVisible(false);
        finishCodeEntry(CommitMeiAltCode(sheet_, r, key, vb::Val(key)), 3, r);
        return;
    }
    case 2: {
        ComMIZU.setVisible(false);
        ss.setCol(6);
        if (CommitMeiQty(sheet_, r, vb::Val(ss.getValue(6, r)))) {
            UnhighlightMeiRow();
            showTotals();
            RefreshMeiRows();
        }
        // The cursor goes on to the next row's code whether or not the quantity was taken. With 5
        // lines, row 5 leads to the entry row 6, and row 6 stays on itself because it is the last
        // row.
        const int next = std::min(r + 1, ss.maxRows());
        moveTo(codeColumn(), next);
        HighlightMeiRow();
        ss.activateCurrentCell();
        return;
    }
    default: return;
    }
}

// ENTER[0] is handed over so that a rate code takes the same path as a code typed in column 2.
void MEI_b::rateButton(int index) { TypeRateCode(ss, ENTER[0], index); }

void MEI_b::dewaterButton() {
    const int r = ss.activeRow();
    if (r < 1) return;
    // The days are written into the quantity cell first because ENTER[2] reads its value from
    // there: 12 days become the text 12 and are then stored like a typed quantity.
    ss.setText(6, r, ui::GridModel::numberText(shownJob().JobDewateringDays[1]));
    ENTER[2].setValue(true);
}

}  // namespace editor
