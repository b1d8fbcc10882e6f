// The breakdown window's entry: the grid's mouse and key events, the hidden
// commit buttons ENTER(0..3), the marks of columns 11 and 12, the heading-name
// box with its lists, and the buttons 前, 次, 小計, 行削除, 行挿入 and 削除.
#include <QApplication>

#include <algorithm>
#include <string>

#include "editor/forms/uchi.h"
#include "editor/uchi_commit.h"
#include "editor/uchi_heading_names.h"
#include "editor/uchi_line_ops.h"
#include "editor/uchi_rows.h"
#include "editor/uchi_step_code.h"
#include "maint/dic_db.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid_number.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/keys.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/file_error.h"
#include "store/shokei_names.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

// The number of a cell's value (GridModel::getValue: no separators, every
// digit typed); 0 when it holds none.
double cellNumber(const std::string& value) { return vb::Val(value); }

bool dicInUse() { return maint::dicState().DicDbEnabled != 0; }

}  // namespace

void uchi::wireEntry() {
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) keyDown(key);
    };
    // The release of Enter acts as a double-click on the cell the key-down
    // handling left the cursor on.
    ss.onKeyUp = [this](int16_t& key, int16_t) {
        if (key == 13) cellDblClick(ss.activeCol(), ss.activeRow());
    };
    ss.onClick = [this](int c, int r) { cellClick(c, r); };
    ss.onDblClick = [this](int c, int r) { cellDblClick(c, r); };
    ss.onMouseDown = [this](int16_t button, int16_t, float, float) {
        if (button == 2) mouseDown(button);
    };
    ss.onLeaveCell = [this](int c, int r, int nc, int nr, bool&) { leaveCell(c, r, nc, nr); };
    ss.onGotFocus = [this] { ui::SetImeOpen(&ss, 0); };

    commae.onClick = [this] { stepCode(false); };
    ComTUGI.onClick = [this] { stepCode(true); };
    ComKEI.onClick = [this] { trapFileErrors([this] { headingCycle(); }); };
    Comdel.onClick = [this] { trapFileErrors([this] { deleteRows(); }); };
    Comins.onClick = [this] { trapFileErrors([this] { insertRow(); }); };
    SAKUJO.onClick = [this] { trapFileErrors([this] { deleteAll(); }); };

    imkei.onGotFocus = [this] { imkeiGotFocus(); };
    imkei.onLostFocus = [this] { imkeiLostFocus(); };
    imkei.onKeyPress = [this](int16_t& key) { imkeiKeyPress(key); };
    imkei.onKeyUp = [this](int16_t& key, int16_t) { imkeiKeyUp(key); };
    List1.onClick = [this] {
        imkei.setText(List1.text());
        List1.setVisible(false);
        ENTER[3].setValue(true);
    };
    ListDic.onClick = [this] {
        dicWordPicked_ = true;
        imkei.setText(ListDic.text());
        imkei.setFocus();
    };
}

// ---- commits ----------------------------------------------------------------

void uchi::trapFileErrors(const std::function<void()>& command) {
    // Left after a file error (a full disk) or any other failure part-way
    // (which goes on to the command's guard, to be said there): the rows are
    // shown again as the files hold them, so that the window goes on from
    // what is stored, whichever of a command's writes were made.
    bool done = false;
    try {
        done = shell::TrapFileErrors(command);
    } catch (...) {
        showAsStored();
        throw;
    }
    if (!done) showAsStored();
}

void uchi::showAsStored() {
    shell::TrapFileErrors([this] {
        // The job's work price is the job record's, not the lines': the 経費率
        // cells stay its shares, as the 構成比 cells stay those of the last
        // totals run, instead of going blank (a refused change writes nothing).
        const double workPrice = lines_.WorkPrice;
        lines_ = LoadUchiLines(shownFiles());
        lines_.WorkPrice = workPrice;
        ss.setMaxRows(std::min(lines_.count() + 1, static_cast<int32_t>(kMaxUchiLines)));
        ShowAllUchiRows();
    });
}

// The grid after a commit: grown by the new line's entry row when a line was
// added, the totals and the affected rows shown again.
void uchi::afterCommit(const UchiTotals& t, int32_t before) {
    if (lines_.count() != before) ss.setMaxRows(std::min(lines_.count() + 1, static_cast<int32_t>(kMaxUchiLines)));
    showTotals(t);
    RefreshUchiRows();
}

void uchi::enterClick(int index) {
    const int r = ss.activeRow();
    if (r < 1) return;
    ss.setRow(r);
    const int32_t before = lines_.count();
    switch (index) {
        case 0:
        case 1: {
            const double v = cellNumber(ss.getValue(index == 0 ? 2 : 3, r));
            std::optional<UchiTotals> t;
            if (index == 0) {
                // A code that is no number is refused, never read as part of it or as 0.
                const std::string typed = text::trimBlanks(ss.getValue(2, r));
                if (!typed.empty() && !ui::parseGridNumber(typed)) {
                    ui::beep();
                    showRow(r);
                    return;
                }
                if (!UchiCodeInRange(v)) {
                    ui::beep();
                    return;
                }
                setMoveButtons(false);
                const bool mark = text::rtrimBlanks(ss.getText(11, r)) == "*" ||
                                  text::rtrimBlanks(ss.getText(12, r)) == "*";
                t = CommitUchiCode(lines_, r, v, mark);
            } else {
                if (text::rtrimBlanks(ss.getText(3, r)).empty() && text::rtrimBlanks(ss.getText(2, r)).empty()) {
                    ss.setFocus();
                    return;
                }
                ComKEI.setVisible(false);
                t = CommitUchiAltCode(lines_, r, ss.getText(3, r), v);
            }
            if (lines_.CommitFailed == 1) {
                ui::beep();
                moveTo(index == 0 ? 2 : 3, r);
                return;
            }
            // An empty key stores nothing but moves on like a commit.
            if (t) afterCommit(*t, before);
            if (cellNumber(ss.getValue(2, r)) < 0) {
                imkei.setVisible(true);
                imkei.setFocus();
            } else {
                moveTo(6, r);
                ss.setFocus();
            }
            return;
        }
        case 2: {
            if (r > lines_.count()) return;
            // The write, the totals and the rows in one run over the files.
            const vb::FileRun files;
            const std::optional<UchiTotals> t = CommitUchiQty(lines_, r, cellNumber(ss.getValue(6, r)));
            if (!t) {
                // Refused (said by the commit): the cell shows the stored
                // quantity again and keeps the cursor.
                ui::beep();
                showRow(r);
                moveTo(6, r);
                return;
            }
            UnhighlightUchiRow();
            afterCommit(*t, before);
            moveTo(entryColumn(), std::min(r + 1, ss.maxRows()));
            HighlightUchiRow();
            return;
        }
        default: {
            imkei.setVisible(false);
            List1.setVisible(false);
            if (r > lines_.count()) return;
            const UchiTotals t = CommitUchiHeadingName(lines_, r, imkei.text());
            UnhighlightUchiRow();
            afterCommit(t, before);
            moveTo(entryColumn(), std::min(r + 1, ss.maxRows()));
            HighlightUchiRow();
            ss.setFocus();
            setMoveButtons(true);
            return;
        }
    }
}

// Enter on the active cell (also a click on a column without entry).
void uchi::EnterUchiCell() {
    const int c = ss.activeCol(), r = ss.activeRow();
    ss.setCol(c);
    ss.setRow(r);
    const std::string codeText = text::rtrimBlanks(ss.getValue(2, r));
    const bool noCode = codeText.empty();
    const double code = cellNumber(codeText);
    const bool heading = !noCode && (code == -1 || code == -2 || code == -3);
    auto refuse = [&] {
        ui::beep();
        moveTo(entryColumn(), r);
    };
    switch (c) {
        case 2:
            imkei.setVisible(false);
            ENTER[0].setValue(true);
            return;
        case 3:
            ComKEI.setVisible(false);
            imkei.setVisible(false);
            commae.setVisible(false);
            ComTUGI.setVisible(false);
            ENTER[1].setValue(true);
            return;
        case 4:
            if (heading) {
                setMoveButtons(false);
                ss.setCol(4);
                imkei.setVisible(true);
                imkei.setFocus();
            } else {
                HideUchiEntryPanels();
            }
            return;
        case 6:
            imkei.setVisible(false);
            if (noCode) refuse();
            else if (heading) HideUchiEntryPanels();
            else {
                setMoveButtons(false);
                ENTER[2].setValue(true);
            }
            return;
        case 11:
        case 12:
            imkei.setVisible(false);
            if (noCode || heading || r > lines_.count()) {
                refuse();
                return;
            }
            toggleMark(c, r);
            return;
        default:
            imkei.setVisible(false);
            if (noCode) refuse();
            else HideUchiEntryPanels();
            return;
    }
}

void uchi::toggleMark(int col, int row) {
    if (col == 11) HideUchiEntryPanels();
    const bool shown = text::rtrimBlanks(ss.getText(col, row)) == "*";
    const MarkToggle t = ToggleUchiMark(lines_, row, col, shown);
    ss.setText(col, row, t.marked ? "*" : "");
    if (t.totals) {
        showTotals(*t.totals);
        RefreshUchiRows();
    }
}

// ---- grid events ------------------------------------------------------------

void uchi::cellClick(int col, int row) {
    if (row < 1) return;
    List1.setVisible(false);
    ss.setCol(col);
    ss.setRow(row);
    if (row > lines_.count()) {
        const int target = store::state().CodeKind > 0 && col != 2 ? 3 : 2;
        moveTo(target, std::min(lines_.count() + 1, ss.maxRows()));
        if (lines_.count() + 1 == ss.maxRows()) setMoveButtons(true);
        return;
    }
    if (col == 2 || col == 3) setMoveButtons(true);
    else if (col == 6) setMoveButtons(false);
    else EnterUchiCell();
}

void uchi::cellDblClick(int col, int row) {
    if (col == 2 || col == 3 || col == 6 || row < 1) return;
    if (row > lines_.count()) {
        moveTo(entryColumn(), std::min(lines_.count() + 1, ss.maxRows()));
        CreateSheetB("ss");
        return;
    }
    if (lines_.recordOf(row) <= 0) {
        ui::beep();
        return;
    }
    const int32_t code = store::GetUchiLine(shownFiles(), lines_.recordOf(row)).line.Code;
    if (code < 0) ui::beep();
    else if (code == 0) CreateSheetB("ss");
    else {
        ss.setRow(row);
        OpenLineSource("ss");
    }
}

void uchi::keyDown(int16_t&) {
    const int r = ss.activeRow();
    if (r > lines_.count() + 1) {
        moveTo(2, lines_.count() + 1);
        return;
    }
    if (ss.activeCol() == 2 && cellNumber(ss.getValue(2, r)) == 0) {
        ui::beep();
        return;
    }
    EnterUchiCell();
    setMoveButtons(ss.activeCol() == 2 || ss.activeCol() == 3);
}

void uchi::mouseDown(int16_t) {
    const int r = ss.activeRow();
    if (r > lines_.count()) {
        moveTo(entryColumn(), std::min(lines_.count() + 1, ss.maxRows()));
        return;
    }
    if (lines_.recordOf(r) <= 0) {
        ui::beep();
        return;
    }
    if (store::GetUchiLine(shownFiles(), lines_.recordOf(r)).line.Code <= 0) {
        ui::beep();
        return;
    }
    ss.setRow(r);
    OpenLineSource("ss");
}

// An edit that was not committed is discarded when the cursor leaves its row's
// cell: the stored code and quantity come back.
void uchi::leaveCell(int col, int row, int newCol, int newRow) {
    if (newRow < 1 || row < 1) return;
    ss.setBackColor(-1, row, ui::qbColor(15));
    ss.setBackColor(-1, newRow, ui::qbColor(14));
    // The line commands read the current row: it follows the cursor.
    ss.setRow(newRow);
    ss.setCol(-1);
    if (row > lines_.count()) {
        for (int c : {2, 3, 6}) ss.setText(c, row, "");
    } else if (lines_.recordOf(row) > 0) {
        const UchiRowView v = ShowUchiRow(lines_, totals_.Rows, row);
        for (int c : {2, 3, 6}) {
            const UchiCell& cell = v.cells[static_cast<std::size_t>(c)];
            ss.setText(c, row, cell.kind == UchiCell::Kind::Text     ? cell.text
                               : cell.kind == UchiCell::Kind::Number ? ui::GridModel::numberText(cell.number)
                                                                     : std::string());
        }
    }
    (void)col;
    setMoveButtons(newCol == 2 || newCol == 3);
    imkei.setVisible(false);
}

// ---- 前, 次 and 小計 -----------------------------------------------------------

void uchi::stepCode(bool forward) {
    const int r = ss.activeRow();
    if (r < 1) return;
    ss.setCol(2);
    ss.setRow(r);
    const int32_t before = lines_.count();
    switch (StepUchiCode(lines_, cellNumber(ss.getValue(2, r)), forward)) {
        case StepOutcome::Ignored: return;
        case StepOutcome::Refused:
            ui::beep();
            ss.setFocus();
            return;
        case StepOutcome::Found: break;
    }
    ss.setText(2, r, std::to_string(lines_.LineCode));
    const bool mark = text::rtrimBlanks(ss.getText(11, r)) == "*" || text::rtrimBlanks(ss.getText(12, r)) == "*";
    const std::optional<UchiTotals> t = CommitUchiCode(lines_, r, lines_.LineCode, mark);
    if (!t) {
        ui::beep();
        return;
    }
    afterCommit(*t, before);
    ss.setFocus();
}

void uchi::headingCycle() {
    const int r = ss.activeRow();
    if (r < 1) return;
    const HeadingStep step = NextHeadingStep(cellNumber(ss.getValue(2, r)));
    if (!step.commit) {
        ss.setText(2, r, std::to_string(step.code));
        ss.setFocus();
        return;
    }
    commae.setVisible(false);
    ComTUGI.setVisible(false);
    moveTo(2, r);
    ss.setText(2, r, std::to_string(step.code));
    ENTER[0].setValue(true);
}

// ---- structure ----------------------------------------------------------------

// The grid follows the row map again, the cursor on the entry column of `row`.
void uchi::redrawAll(int row) {
    ss.setMaxRows(std::min(lines_.count() + 1, static_cast<int32_t>(kMaxUchiLines)));
    RefreshUchiRows();
    ShowAllUchiRows();
    moveTo(entryColumn(), std::min(std::max(row, 1), ss.maxRows()));
    HighlightUchiRow();
    HideUchiEntryPanels();
    ss.setFocus();
    setMoveButtons(true);
}

void uchi::deleteRows() {
    const int first = ss.selBlockRow(), last = ss.selBlockRow2();
    if (first < 1) return;
    const std::optional<UchiTotals> t = DeleteUchiRows(lines_, first, last, cellNumber(ss.getValue(2, first)));
    if (!t) return;
    showTotals(*t);
    redrawAll(first);
}

void uchi::insertRow() {
    const int r = ss.activeRow();
    switch (InsertUchiRow(lines_, r)) {
        case InsertResult::Inserted:
            totals_.Rows.insertRowAt(r);
            UnhighlightUchiRow();
            redrawAll(r);
            break;
        case InsertResult::Full: ui::beep(); break;
        case InsertResult::NotOnALine: break;
    }
}

void uchi::deleteAll() {
    const std::optional<UchiTotals> t = DeleteWholeBreakdown(lines_);
    if (!t) return;
    HideUchiEntryPanels();
    ss.setMaxRows(1);
    ss.clearRange(-1, -1, -1, -1);
    showTotals(*t);
    moveTo(2, 1);
    HighlightUchiRow();
}

// ---- heading-name box -------------------------------------------------------

void uchi::FillShokeiNameList() {
    List1.clear();
    for (const std::string& n : store::ListShokeiNames()) List1.addItem(n);
    List1.setVisible(true);
}

void uchi::imkeiGotFocus() {
    imkei.paintFocused(true);
    if (dicWordPicked_) return;
    FillShokeiNameList();
    const int r = ss.activeRow();
    ss.setCol(4);
    ss.setRow(r);
    imkei.setText(HeadingBoxText(ss.getText(4, r)));
}

void uchi::imkeiKeyPress(int16_t& key) {
    if (key == 27) {
        if (!lastBoxText_.empty()) imkei.setText(lastBoxText_);
        return;
    }
    if (key != 13) return;
    key = 0;
    const std::string w = text::trimBlanks(imkei.text());
    if (!w.empty()) lastBoxText_ = w;
    List1.setVisible(false);
    ENTER[3].setValue(true);
    ss.setFocus();
    if (dicInUse()) {
        ListDic.setVisible(false);
        if (dicDb_.isOpen()) AddHeadingWord(dicDb_, w);
    }
}

void uchi::imkeiKeyUp(int16_t key) {
    if (!dicInUse() || !dicDb_.isOpen()) return;
    const std::string w = text::trimBlanks(imkei.text());
    if (w.empty()) {
        ListDic.clear();
        ListDic.setVisible(false);
        return;
    }
    if (!((key >= 8 && key <= 31) || key >= 46)) return;
    const HeadingWords found = FindHeadingWords(dicDb_, w);
    if (!found.ok) return;  // a failing query keeps what the list shows
    ListDic.clear();
    if (found.words.empty()) return;
    for (const std::string& word : found.words) ListDic.addItem(word);
    ListDic.setVisible(true);
}

void uchi::imkeiLostFocus() {
    imkei.paintFocused(false);
    if (maint::dicState().DicDbEnabled != 1) return;
    // A click into the word list takes the focus on its way to the pick.
    if (QApplication::focusWidget() == &ListDic) return;
    dicWordPicked_ = false;
    ListDic.setVisible(false);
}

}  // namespace editor
