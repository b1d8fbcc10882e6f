/*
 * Draws the complete result of a where-used scan in one grid, without pages. Form_Load and reload
 * run ScanWhereUsedMaster, which replaces Uses, and FillUseList then sizes and fills the grid from
 * it. Grid row r stands for Uses.entries.records[r], so a new scan has to be followed by a new
 * fill before rows are used. A pick takes the code from the grid cell, not from the record.
 */
#include "lists/forms/tanka_d2.h"

#include <algorithm>
#include <array>
#include <string>

#include "lists/forms/list_grid_columns.h"
#include "lists/list_columns.h"
#include "master/forms/tanka_mas.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/keys.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace lists {

namespace {

constexpr const char* kTitle = "使用明細一覧";
constexpr int kWhereUsedCodeCol = 2;

}  // namespace

tanka_d2::tanka_d2()
    : BasicPriceListForm(shell::form::tanka_d2, kTitle,
                         {"コード順", "種別名順(&N)", "分類順(&B)", "登録順(&R)", "コード２順", "コード３順"}),
      PRINTMENU(menuBar.addItem("印刷(&P)")),
      dprint(PRINTMENU.addItem("一覧表印刷(&P)")),
      dprintV(PRINTMENU.addItem("プレビュー(&D)")),
      FONT(PRINTMENU.addItem("フォント(&F)")) {
    buildLayout({});
    wireList();
    // The code is read when the item is clicked, so the printout gets what the box holds then,
    // which may differ from the code at loading.
    dprint.onClick = [this] { printListed(1, code()); };
    dprintV.onClick = [this] { printListed(0, code()); };
}

// Text and number come from the same box of TANKA_MAS: codeText() goes into the caption, code()
// into the scan and the printing. Asking isLoaded first keeps both from fetching a form that is
// not open; they give "" and 0 instead.
std::string tanka_d2::codeText() const {
    if (!ui::forms().isLoaded(shell::form::TANKA_MAS)) return {};
    return ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS).imText1.text();
}

int32_t tanka_d2::code() const {
    if (!ui::forms().isLoaded(shell::form::TANKA_MAS)) return 0;
    return static_cast<int32_t>(ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS).imText1.number());
}

void tanka_d2::SetupUseGrid() {
    ui::applyColumns(ss, GridColumnsOf(kWhereUsedColumns));
    ss.setMaxRows(0);
}

void tanka_d2::Form_Load() {
    Uses = WhereUsedList{};
    const int d = shell::state().CurrentDistrict;
    // A district name is looked up only for 1 to 28; with 0 or 29 the title is followed by two
    // blanks and nothing else. This caption lasts until the scan below sets its own.
    setCaption(std::string(kTitle) + "  " + (d >= 1 && d <= 28 ? store::state().DistrictNames[d] : std::string()));
    SetupUseGrid();
    openOnWholeRange();
    ScanWhereUsedMaster();
    if (Uses.entries.count() > 0) {
        FillUseList();
        return;
    }
    ui::beep();
    ui::msgBox("該当データはありません", ui::vbOKOnly);
    // Sent only after the message has been answered, so the keys do not go to the message box. The
    // grid still has no rows at this point.
    ui::SendKeyPress(ui::kKeyAlt, ui::kKeyQ);
}

void tanka_d2::ScanWhereUsedMaster() {
    ui::WaitCursor hourglass;
    const std::string code = codeText();
    // The local text named code hides the member function, hence this->code().
    Uses = ScanWhereUsed(this->code(), RangeFrom, RangeTo);
    setCaption(WhereUsedCaption(code, Uses.entries.count()));
}

void tanka_d2::FillUseList() {
    unmarkActiveRow();
    {
        ui::WaitCursor hourglass;
        ui::GridFill fill(ss);
        ss.setMaxRows(Uses.entries.count());
        int longestName = 0, longestSpec = 0;
        for (int row = 1; row <= ss.maxRows(); ++row) {
            // Element 0 of records is unused, so the row number is the index without subtracting
            // 1, unlike the page of tanka_d.
            const store::TankaRecordA p = store::GetTankaA(Uses.entries.records[static_cast<std::size_t>(row)]);
            longestName = std::max(longestName, text::byteWidth(text::rtrimBlanks(p.Name)));
            longestSpec = std::max(longestSpec, text::byteWidth(text::rtrimBlanks(p.Spec)));
            ShowUseRow(row);
        }
        // The columns fit the longest text without its trailing blanks: names of 10 and 14 bytes
        // give a width of 14. If no row has a name, the name column still gets 6, while the
        // specification column may go to 0.
        ss.setColWidth(kNameCol, longestName == 0 ? 6 : longestName);
        ss.setColWidth(kSpecCol, longestSpec);
    }
    markFirstRow();
}

// The row must lie in 1 to Uses.entries.count(). It serves both as the index of the record and as
// the position passed on for the row's texts. The grid has one column fewer than kPriceListCols,
// which sets the size of cells.
void tanka_d2::ShowUseRow(int row) {
    const store::TankaRecordA p = store::GetTankaA(Uses.entries.records[static_cast<std::size_t>(row)]);
    const auto texts = WhereUsedRowTexts(row, p, shell::state().CurrentDistrict);
    std::array<ui::GridCellView, kPriceListCols - 1> cells;
    for (std::size_t c = 0; c < texts.size(); ++c) cells[c].text = texts[c];
    ss.writeRow(row, cells, 0);
}

void tanka_d2::PickUseRow() {
    const int row = ss.activeRow();
    // Without an active row nothing is handed over.
    if (row >= 1) handToEditor(ss.getValue(kWhereUsedCodeCol, row));
}

}  // namespace lists
