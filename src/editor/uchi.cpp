/*
 * Runs the breakdown window: it loads the job's lines, draws them in the grid and turns keys into
 * commits. Enter in a cell goes to enterCell, which presses a hidden ENTER button; enterClick then
 * reads the cell's text, calls the commit function for that column and redraws rows and totals
 * from lines_. The grid is only a view of lines_, with one empty row below the last line for a new
 * entry, so its row count must be set again whenever lines are added or removed.
 */
#include "editor/uchi.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "editor/state.h"
#include "editor/uchi_commit.h"
#include "editor/uchi_line_ops.h"
#include "editor/uchi_rows.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "store/state.h"

namespace editor {

namespace {

constexpr int kCols = 23;

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Reads a cell leniently: "1,234" gives 1234, "12abc" gives 12, and an empty, unreadable or
// overflowing text gives 0. Callers that must tell an empty cell from a typed 0 have to test the
// text itself.
double cellNumber(const std::string& text) {
    try {
        std::string t;
        for (char c : text)
            if (c != ',' && c != ' ') t += c;
        return t.empty() ? 0.0 : std::stod(t);
    } catch (...) {
        return 0.0;
    }
}

// A negative decimals leaves the format to the grid; otherwise the places are fixed, so 1.5 with 2
// decimals becomes "1.50".
std::string numberCell(double v, int decimals) {
    if (decimals < 0) return ui::GridModel::numberText(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Red sits in the low byte: r 255, g 128, b 0 gives 255 + 32768 = 33023.
ui::GridColor colourOf(const Rgb& c) { return c.r | (c.g << 8) | (c.b << 16); }

}  // namespace

// cancel and SSEND are references to items of menuBar, so menuBar must stay declared before them
// in the class.
uchi::uchi()
    : ui::Form("uchi"), ss(this), cancel(menuBar.addItem("閉じる(&Q)")), SSEND(menuBar.addItem("終了(&X)")) {
    setCaption("内　訳　表");
    menuBar.setParent(this);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(&menuBar);
    auto* head = new QHBoxLayout;
    for (ui::Label* l : {&LabelCODE, &LabelKNM1, &LabelKNM2, &LabHENKO}) {
        l->setParent(this);
        head->addWidget(l);
    }
    outer->addLayout(head);
    auto* middle = new QHBoxLayout;
    middle->addWidget(&ss);
    auto* side = new QVBoxLayout;
    for (auto [b, c] : {std::pair{&Comdel, "行削除"}, std::pair{&Comins, "行挿入"}}) {
        b->setParent(this);
        b->setCaption(c);
        side->addWidget(b);
    }
    side->addStretch();
    middle->addLayout(side);
    outer->addLayout(middle);
    auto* totals = new QHBoxLayout;
    for (ui::Label* l : {&Labelkei[1], &Labelkei[0], &LabelNIJI[1], &LabelNIJI[0], &LabelJIKO[1], &LabelJIKO[0],
                         &Labelkei[2], &Labelkz, &Labelkei[3], &Label1TAISHOU, &LabelNISU}) {
        l->setParent(this);
        totals->addWidget(l);
    }
    Labelkz.setCaption("管材費");
    outer->addLayout(totals);
    for (int i = 0; i < 4; ++i) {
        ENTER[i].setParent(this);
        ENTER[i].setCaption("確定");
        ENTER[i].setVisible(false);
        ENTER[i].onClick = [this, i] { enterClick(i); };
    }
    cancel.onClick = [this] { closeToJob(); };
    Comdel.onClick = [this] { deleteRows(); };
    Comins.onClick = [this] { insertRow(); };
    SSEND.onClick = [] { ui::forms().unloadAll(); };
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) enterCell();
    };
}

int uchi::entryColumn() { return store::state().CodeKind == 1 ? 3 : 2; }

// firstShow_ is set until the end, so an activation raised by show() does not redraw a half-filled
// window; closing is disabled for the same stretch. The lines are loaded before setupGrid, which
// sizes the grid from their count.
void uchi::Form_Load() {
    firstShow_ = true;
    cancel.setEnabled(false);
    const job::KojiRecord& k = job::state().JobRecordBuffer;
    LabelCODE.setCaption(std::to_string(k.JobNo));
    LabelKNM1.setCaption(rtrim(k.JobName1));
    LabelKNM2.setCaption(rtrim(k.JobName2));
    LabHENKO.setVisible(k.ChangeCount != 0);
    if (k.ChangeCount != 0) LabHENKO.setCaption("第" + std::to_string(k.ChangeCount) + "回変更");
    // The index 0 labels hold the figures before the change, so they appear only for a job with a
    // change count above or below 0.
    for (ui::Label* l : {&Labelkei[0], &LabelNIJI[0], &LabelJIKO[0]}) l->setVisible(k.ChangeCount != 0);
    const bool pipe = k.WorkType >= 23;
    Labelkz.setVisible(pipe);
    Labelkei[3].setVisible(pipe);
    lines_ = LoadUchiLines();
    setupGrid();
    show();
    showTotals(ComputeUchiTotals(lines_));
    showAllRows();
    cancel.setEnabled(true);
    firstShow_ = false;
    // The cursor starts on the empty entry row, such as row 6 after 5 lines, or on the last line
    // when the breakdown is full.
    moveTo(entryColumn(), lines_.count() < kMaxUchiLines ? lines_.count() + 1 : kMaxUchiLines);
    ss.setFocus();
}

// Coming back to the window reads the job record again and recomputes totals and rows from it.
// lines_ itself is not reloaded.
void uchi::Form_Activate() {
    if (firstShow_ || job::state().CurrentJobRecord <= 0) return;
    job::ClearJobRecord();
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    showTotals(ComputeUchiTotals(lines_));
    showAllRows();
}

void uchi::setupGrid() {
    ss.setMaxCols(kCols);
    // One row more than there are lines, capped at kMaxUchiLines, so a full breakdown has no entry
    // row.
    ss.setMaxRows(std::min(lines_.count() + 1, static_cast<int32_t>(kMaxUchiLines)));
    ss.setEditEnterAction(ui::kEnterStay);
    // Width 0 hides column 14 for work types below 23, by the same test that hides the pipe
    // material labels in Form_Load.
    ss.setColWidth(14, job::state().JobRecordBuffer.WorkType >= 23 ? 10 : 0);
}

void uchi::showRow(int32_t row) {
    if (row < 1 || row > ss.maxRows()) return;
    // The entry row has no line behind it, so it is cleared and never looked up in lines_.
    if (row > lines_.count()) {
        ss.clearRange(1, row, kCols, row);
        return;
    }
    const UchiRowView v = ShowUchiRow(lines_, row);
    for (int c = 1; c <= kCols; ++c) {
        const UchiCell& cell = v.cells[static_cast<std::size_t>(c)];
        // setForeColor takes no cell of its own and colours the one chosen by setCol and setRow,
        // so these come first.
        ss.setCol(c);
        ss.setRow(row);
        ss.setForeColor(cell.palette >= 0 ? ui::qbColor(cell.palette) : colourOf(v.textColour));
        switch (cell.kind) {
            case UchiCell::Kind::Empty: ss.setText(c, row, ""); break;
            case UchiCell::Kind::Text: ss.setText(c, row, cell.text); break;
            case UchiCell::Kind::Number: ss.setText(c, row, numberCell(cell.number, cell.decimals)); break;
        }
    }
    if (v.unregistered) ui::beep();
}

void uchi::showAllRows() {
    for (int32_t r = 1; r <= ss.maxRows(); ++r) showRow(r);
}

void uchi::showTotals(const UchiTotalLabels& t) {
    Labelkei[1].setCaption(t.DirectCost1);
    Labelkei[0].setCaption(t.DirectCost0);
    LabelNIJI[1].setCaption(t.Niji1);
    LabelNIJI[0].setCaption(t.Niji0);
    LabelJIKO[1].setCaption(t.Jikko1);
    LabelJIKO[0].setCaption(t.Jikko0);
    Labelkei[2].setCaption(t.Shobun);
    Labelkei[3].setCaption(t.Kanzai);
    Label1TAISHOU.setCaption(t.DewaterTarget);
    LabelNISU.setCaption(t.DewaterDays);
}

// Sets the grid's working cell and its active cell together; the commits read the active row, so
// the two must not drift apart.
void uchi::moveTo(int col, int row) {
    ss.setCol(col);
    ss.setRow(row);
    ss.setActiveCell(col, row);
}

// After a commit the grid may have grown by the new line's entry row.
void uchi::enterClick(int index) {
    // The row to commit is the active one, so the cursor must still be on the typed cell when the
    // hidden button is pressed.
    const int r = ss.activeRow();
    if (r < 1) return;
    ss.setRow(r);
    // Taken before the commit: a larger count afterwards means the entry row became a line and the
    // grid needs a new one below it.
    const int32_t before = lines_.count();
    auto redraw = [&](const UchiTotalLabels& t) {
        if (lines_.count() != before)
            ss.setMaxRows(std::min(lines_.count() + 1, static_cast<int32_t>(kMaxUchiLines)));
        showTotals(t);
        showAllRows();
    };
    switch (index) {
        case 0:
        case 1: {
            const double v = cellNumber(ss.getText(index == 0 ? 2 : 3, r));
            if (index == 0 && (v > 99999 || v < -3)) {
                ui::beep();
                return;
            }
            std::optional<UchiTotalLabels> t;
            if (index == 0) {
                // A row showing "*" in column 11 or 12 may not become a heading; CommitUchiCode
                // refuses a heading code when this is true.
                const bool mark = rtrim(ss.getText(11, r)) == "*" || rtrim(ss.getText(12, r)) == "*";
                t = CommitUchiCode(lines_, r, v, mark);
            } else {
                if (rtrim(ss.getText(3, r)).empty()) {
                    ss.setFocus();
                    return;
                }
                t = CommitUchiAltCode(lines_, r, ss.getText(3, r), v);
            }
            // Both tests are needed: a commit can return nothing without setting CommitFailed, and
            // *t below needs a value. The cursor returns to the column that was typed in.
            if (lines_.CommitFailed == 1 || !t) {
                if (lines_.CommitFailed == 1 && index == 0) ui::beep();
                moveTo(index == 0 ? 2 : 3, r);
                return;
            }
            redraw(*t);
            moveTo(6, r);
            ss.setFocus();
            return;
        }
        case 2: {
            // A quantity belongs to an existing line, and the entry row has none yet.
            if (r > lines_.count()) return;
            redraw(CommitUchiQty(lines_, r, cellNumber(ss.getText(6, r))));
            moveTo(entryColumn(), std::min(r + 1, ss.maxRows()));
            return;
        }
        default: return;  // heading names come with the name box, not built yet
    }
}

// Enter in the grid: the code, alternative-code and quantity columns commit.
void uchi::enterCell() {
    const int c = ss.activeCol(), r = ss.activeRow();
    // Keeps lines contiguous: with 5 lines, Enter on row 8 only moves the cursor to row 6.
    if (r > lines_.count() + 1) {
        moveTo(2, lines_.count() + 1);
        return;
    }
    if (c == 2 && cellNumber(ss.getText(2, r)) == 0) {
        ui::beep();
        return;
    }
    // Setting the value presses the hidden button, which runs enterClick with that index.
    if (c == 2) ENTER[0].setValue(true);
    else if (c == 3) ENTER[1].setValue(true);
    else if (c == 6) {
        // A quantity needs a code in the row first. On a heading row Enter does nothing, as no
        // quantity is committed there.
        if (rtrim(ss.getText(2, r)).empty()) {
            ui::beep();
            moveTo(entryColumn(), r);
        } else if (!isHeadingCode(static_cast<int32_t>(cellNumber(ss.getText(2, r))))) {
            ENTER[2].setValue(true);
        }
    }
}

void uchi::closeToJob() {
    if (!ui::forms().has("KTOROKU")) return;
    ui::forms().openMain("KTOROKU");
}

// The grid follows the row map again, the cursor on the entry column of `row`.
void uchi::redrawAll(int row) {
    ss.setMaxRows(std::min(lines_.count() + 1, static_cast<int32_t>(kMaxUchiLines)));
    showAllRows();
    // The row is held within the grid: in a grid of 6 rows, 9 becomes 6 and 0 becomes 1.
    moveTo(entryColumn(), std::min(std::max(row, 1), ss.maxRows()));
    ss.setFocus();
}

void uchi::deleteRows() {
    const int first = ss.selBlockRow(), last = ss.selBlockRow2();
    if (first < 1) return;
    // An empty result means nothing to redraw, so grid, totals and cursor stay as they are.
    const std::optional<UchiTotalLabels> t = DeleteUchiRows(lines_, first, last, cellNumber(ss.getText(2, first)));
    if (!t) return;
    showTotals(*t);
    redrawAll(first);
}

// InsertUchiRow returns no totals, so only the rows are redrawn and the total labels keep their
// text.
void uchi::insertRow() {
    const int r = ss.activeRow();
    switch (InsertUchiRow(lines_, r)) {
        case InsertResult::Inserted: redrawAll(r); break;
        case InsertResult::Full: ui::beep(); break;
        case InsertResult::NotOnALine: break;
    }
}

}  // namespace editor
