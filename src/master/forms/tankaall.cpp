/*
 * Edits one price record's 28 district prices and secondary-product prices in a grid where the row
 * number is the district number. The opener hands over the record number before loading, and
 * Form_Load reads the record, fills the rows and decides whether they may be edited. The grid
 * callbacks keep the difference column, the highlight and GridChanged up to date while the user
 * types. close() stores both price columns together if something changed, refreshes the opener's
 * row, enables the windows below and unloads.
 */
#include "master/forms/tankaall.h"

#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <string>

#include "master/district_prices.h"
#include "master/forms/tankatei.h"
#include "master/tanka_correction.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_number.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {
constexpr ui::GridColor kWhite = 0xFFFFFF;
constexpr ui::GridColor kRowCyan = 0xFFFF00;
constexpr ui::GridColor kCellYellow = 0x00FFFF;

// Null when the correction form is not registered or not loaded, so callers need a fallback: the
// district becomes 1, decimals stay hidden and no row is refreshed on closing.
TANKATEI* CorrectionForm() {
    ui::Form* f = ui::forms().find(shell::form::TANKATEI);
    return f && f->isLoaded() ? dynamic_cast<TANKATEI*>(f) : nullptr;
}
}  // namespace

tankaall::tankaall()
    : ui::Form(shell::form::tankaall), ss(this), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&ss);
    ss.setMaxCols(4);
    ss.setMaxRows(28);
    ss.setColsFrozen(1);
    ss.setEditEnterAction(ui::kEnterDown);
    ss.setRowHeadersShow(false);
    const char* headings[4] = {"地区", "単  価", "二次製品", "差"};
    const int widths[4] = {20, 12, 12, 10};
    for (int c = 1; c <= 4; ++c) {
        ss.setText(c, 0, headings[c - 1]);
        ss.setColWidth(c, widths[c - 1]);
        ss.setCol(c);
        ss.setRow(-1);
        if (c == 1) {
            ss.setCellType(ui::CellType::Edit);
        } else {
            // The limits leave room for two decimals although none are shown yet; Form_Load picks
            // 0 or 2 places once it can ask the opener.
            ss.setCellType(ui::CellType::Number);
            ss.setTypeNumberMin("-9999999999.99");
            ss.setTypeNumberMax("9999999999.99");
            ss.setTypeNumberShowSep(true);
            ss.setTypeNumberDecPlaces(0);
            ss.setTypeHAlign(ui::HAlign::Right);
        }
        ss.setLock(c == 1 || c == 4);
    }
    ss.setColWidth(0, 0);
    ss.setProtect(true);
    ss.onChange = [this](int col, int row) {
        GridChanged = 1;
        if (col == 2 || col == 3) showDifference(row);
    };
    // The old row is whitened before the new one is coloured, so on a move within one row the
    // former yellow cell turns cyan again. A new row below 1 is no data row, and the colours stay.
    ss.onLeaveCell = [this](int, int row, int newCol, int newRow, bool&) {
        if (newRow < 1) return;
        if (row >= 1) {
            ss.setRow(row);
            ss.setCol(-1);
            ss.setBackColor(kWhite);
        }
        ss.setRow(newRow);
        ss.setCol(-1);
        ss.setBackColor(kRowCyan);
        ss.setCol(newCol);
        ss.setBackColor(kCellYellow);
    };
    cancel.onClick = [this] { close(); };
    setCloseAction([this] { cancel.click(); });
    resize(ui::pixelsFromTwips(6000), ui::pixelsFromTwips(7400));
}

// The result serves as a grid row and as an index into Price, so a value outside 1 to 28 becomes
// 1: 0 and 29 give 1, 13 stays 13.
int tankaall::shownDistrict() const {
    const TANKATEI* t = CorrectionForm();
    const int v = t ? vb::CInt(t->imText1.number()) : 1;  // cut: a typed district, a whole number
    return v >= 1 && v <= 28 ? v : 1;
}

void tankaall::showDifference(int row) {
    const std::optional<double> d =
        DistrictPriceDifference(CellNumber(ss.getValue(2, row)), CellNumber(ss.getValue(3, row)));
    ss.setText(4, row, d ? ui::gridNumberValue(*d) : std::string());
}

void tankaall::Form_Load() {
    GridChanged = 0;
    closing_ = false;
    fitColumns();
    placeBy([this] { Move(ui::screenWidthTwips() * 0.98 - Width(), ui::screenHeightTwips() * 0.92 - Height()); });
    const TANKATEI* opener = CorrectionForm();
    // Two places are shown if the user switched decimals on, or if the correction form met a price
    // with decimals while filling its rows.
    const bool decimals = opener && (opener->ShoON.checked() || opener->RowsHaveDecimals > 0);
    for (int c = 2; c <= 4; ++c) {
        ss.setCol(c);
        ss.setRow(-1);
        ss.setTypeNumberDecPlaces(decimals ? 2 : 0);
    }
    // A price that cannot be read opens no window: the error goes to the
    // handler of the command that opened it.
    const store::TankaRecordA t = store::GetTankaA(record_);
    setCaption(DistrictPriceCaption(t));
    for (int i = 1; i <= 28; ++i) {
        ss.setText(1, i, text::rtrimBlanks(store::state().DistrictNames[i]));
        ss.setText(2, i, ui::gridNumberValue(t.Price[i]));
        ss.setText(3, i, ui::gridNumberValue(t.NijiPrice[i]));
        const std::optional<double> d = DistrictPriceDifference(t.Price[i], t.NijiPrice[i]);
        ss.setText(4, i, d ? ui::gridNumberValue(*d) : std::string());
    }
    editable_ = DistrictPricesEditable(t);
    ss.setCol(-1);
    ss.setRow(-1);
    // Everything is locked first and columns 2 and 3 are opened afterwards, so the name and
    // difference columns stay locked whatever kind of price it is.
    ss.setLock(true);
    if (editable_) {
        for (int c : {2, 3}) {
            ss.setCol(c);
            ss.setRow(-1);
            ss.setLock(false);
        }
    }
    const int v = shownDistrict();
    Show();
    ss.setActiveCell(2, v);
    ss.setRow(v);
    ss.setCol(-1);
    ss.setBackColor(kRowCyan);
    ss.setCol(2);
    ss.setBackColor(kCellYellow);
}

void tankaall::fitColumns() {
    // As wide as the four columns with the grid's frame and scroll bar, so
    // that the difference column is in sight without scrolling.
    QTableView& v = *ss.view();
    int columns = 0;
    for (int c = 0; c < 4; ++c) columns += v.columnWidth(c);
    // Columns, scroll bar, both frame edges and 2 spare pixels: 400 + 17 + 2 * 1 + 2 gives 421.
    // The window is widened to this but not narrowed.
    const int inner = columns + v.verticalScrollBar()->sizeHint().width() + 2 * v.frameWidth() + 2;
    if (width() < inner) resize(inner, height());
}

void tankaall::close() {
    // Stops a second pass while the first is still storing or unloading; Form_Load clears the flag
    // for the next opening.
    if (closing_) return;
    closing_ = true;
    if (editable_ && GridChanged == 1) {
        DistrictCells prices, secondary;
        for (int i = 1; i <= 28; ++i) {
            // Grid rows count from 1 and these arrays from 0, so district 28 goes to index 27.
            prices[static_cast<std::size_t>(i - 1)] = ss.getValue(2, i);
            secondary[static_cast<std::size_t>(i - 1)] = ss.getValue(3, i);
        }
        store::TankaRecordA saved;
        shell::TrapFileErrors(
            [&] { saved = SaveDistrictPrices(record_, prices, secondary, store::CurrentYearMonth()); });
        // The opener made the clicked row active before loading this window, so the active row is
        // the one whose price was edited here.
        if (TANKATEI* t = CorrectionForm(); t && t->ss.activeRow() >= 1)
            t->ss.setText(tcol::Price, t->ss.activeRow(), ui::gridNumberValue(saved.Price[shownDistrict()]));
    }
    // Enabled again, the windows below have their controls' focus again,
    // and closing gives the keys back to the correction form's grid, where
    // this window was opened from (ui::Form).
    for (const char* name : {shell::form::TANKATEI, shell::form::BUN_SENTAKU, shell::form::TANKA_MAS})
        if (ui::Form* f = ui::forms().find(name)) f->setEnabled(true);
    Unload();
}

}  // namespace master
