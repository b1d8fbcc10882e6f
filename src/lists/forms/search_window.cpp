/*
 * Shared workings of the price search windows. A derived window supplies showRow, and the code
 * here draws, marks and refreshes the rows through it. RowRecords and RowCodes run parallel to the
 * grid rows. Hand-overs start from the active row's code, or from a record the caller names, and
 * pass the stored pick request on to the next window.
 */
#include "lists/forms/search_window.h"

#include <QTimer>
#include <QVBoxLayout>

#include "lists/forms/command_windows.h"
#include "lists/forms/mei_copy.h"
#include "lists/forms/pick_hand_over.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"

namespace lists {

SearchWindow::SearchWindow(const char* name) : ui::Form(name), ss1(this), menuBar(this) {
    setCaption("検索中．．．");
    // One placeholder element makes grid row n element n, and gives an empty list a RowCount() of
    // 0.
    RowRecords.assign(1, 0);
    RowCodes.assign(1, 0);
}

void SearchWindow::layOut(ui::MenuItem& cancel) {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setMenuBar(&menuBar);
    top->addWidget(&ss1, 1);
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
}

void SearchWindow::wirePicks(bool onHeaderToo) {
    ss1.onDblClick = [this, onHeaderToo](int, int row) {
        if (onHeaderToo || row != 0) SendPickToCaller();
    };
    ss1.onKeyDown = [this](int16_t& key, int16_t) {
        if (key == 13) SendPickToCaller();
    };
    ss1.onMouseDown = [this](int16_t button, int16_t, float, float) {
        if (button == 2) SendPickToCaller();
    };
}

void SearchWindow::wireRowRefresh() {
    ss1.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        if (newRow < 1) return;
        if (row >= 1 && row <= RowCount() && RowRecords[static_cast<std::size_t>(row)] != 0) {
            // White comes before yellow: when the cursor moves within one row, both calls paint
            // that row and the yellow mark must win.
            paintRow(row, kWhite);
            showRow(row);
        }
        paintRow(newRow, kYellow);
    };
}

void SearchWindow::paintRow(int row, int qb) {
    if (row < 1 || row > ss1.maxRows()) return;
    ss1.setBackColor(-1, row, static_cast<ui::GridColor>(ui::qbColor(qb)));
}

void SearchWindow::clearRows() {
    RowRecords.assign(1, 0);
    RowCodes.assign(1, 0);
}

void SearchWindow::showAllRows() {
    {
        ui::WaitCursor wait;
        ui::GridFill fill(ss1);
        for (int row = 1; row <= RowCount(); ++row) showRow(row);
    }
    // The block above has ended the grid fill by now. With no rows, paintRow ignores row 1.
    ss1.setActiveCell(1, 1);
    paintRow(1, kYellow);
}

int32_t SearchWindow::activeCode() const {
    const int row = ss1.activeRow();
    if (row < 1 || row > RowCount()) return 0;
    const double v = vb::Val(ss1.getValue(0, row));
    // The upper bound keeps the rounded value within int32_t: 2147483647.4 still gives 2147483647,
    // while 2147483647.5 would round past it. Empty, negative or oversized text gives 0, the same
    // answer as no active row.
    return v > 0 && v < 2147483647.5 ? vb::CLng(v) : 0;  // cut: a code read from a cell, a whole number
}

void SearchWindow::handCopy(int32_t code) const {
    const shell::PickRequest r = request();
    HandCodeTo(r.copyTo, std::to_string(code), false, r.sheetSlot);
}

bool SearchWindow::viewsSheets() {
    return shell::state().WorkArea != 0;
}

void SearchWindow::openViewer(const char* viewer, int32_t record) const {
    auto& forms = ui::forms();
    ui::Form& window = shell::ListedWindow(CommandWindows(), formName(), "MCOPY", viewer);
    // An open viewer is unloaded first, and the record and the request are handed over before
    // Load, so that loading starts with both in place.
    if (forms.isLoaded(viewer)) forms.unload(viewer);
    forms.get<SheetViewer>(viewer).takeSheetRecord(record);
    shell::HandPickRequest(viewer, request());
    window.Load();
}

void SearchWindow::copyComposedPrice(const char* viewer, int32_t record) const {
    if (!viewsSheets()) {
        ui::beep();
        return;
    }
    openViewer(viewer, record);
    // The viewer's actual type decides which cast succeeds. isLoaded() leaves out a viewer that is
    // not loaded once openViewer has returned.
    if (auto* b = dynamic_cast<MEIcopyB*>(ui::forms().find(viewer)); b && b->isLoaded()) b->copySheet();
    if (auto* x = dynamic_cast<MEIcopyX*>(ui::forms().find(viewer)); x && x->isLoaded()) x->copySheet();
}

void SearchWindow::openWhereUsed(int32_t code) {
    auto& forms = ui::forms();
    // The unload must come before the hand-over: tanka_B2 forgets its queried code when it
    // unloads, and its Form_Load would then find nothing to list.
    if (forms.isLoaded(shell::form::tanka_B2)) forms.unload(shell::form::tanka_B2);
    shell::HandQueriedCode(shell::form::tanka_B2, code);
    shell::OpenListedWindow(CommandWindows(), *this, "SIYOUMEI", shell::form::tanka_B2);
}

void SearchWindow::closeSoon() {
    // A handler the event loop runs: what it raises goes to the program's handler.
    QTimer::singleShot(0, this, [this] { ui::runGuarded([this] { runCloseAction(); }); });
}

}  // namespace lists
