/*
 * Edits the three coefficient tables of one calculation item in three grids and writes them back
 * to the item's file. editTablesOf names the item, and Form_Load then reads the file into file_,
 * shapes the grids and fills them. Each change in a grid only notes its cell in edited_; save has
 * readGrids carry the noted cells into file_ before the file is written. After a successful save
 * the group's calculation form and the editor close and the menu opens.
 */
#include "calc/forms/calp1_1.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "calc/forms/command_windows.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "platform/text/cp932.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shellui/window_help.h"

namespace calc {

namespace {

// Red is in the low byte of these colours and blue in the high one, so 0xFFFF00 is cyan, not
// yellow.
constexpr ui::GridColor kLightCyan = 0xFFFF00;  // RGB(0, 255, 255)
constexpr ui::GridColor kWhite = 0xFFFFFF;

// A heading's width in half-width columns: full-width headings show whole.
double chars(const std::string& s) { return static_cast<double>(text::byteWidth(s)); }

void numberCell(ui::Grid& g, int col, int row, int decimals) {
    g.setCellType(col, row, ui::CellType::Number);
    g.setTypeNumberDecPlaces(col, row, decimals);
    g.setTypeNumberShowSep(col, row, false);
    g.setLock(col, row, false);
}

}  // namespace

CALP1_1::CALP1_1()
    : ui::Form(shell::form::CALP1_1), ss{ui::Grid(this), ui::Grid(this), ui::Grid(this)}, Command1(this),
      menuBar(this), cancel(menuBar.addItem("中止(&Q)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    Command1.setCaption("登録(&O)");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(&Command1);
    layout->addLayout(top);
    // The stretch factors share out the height left for the grids: of 4605 parts, table 1 gets
    // about 26 percent, table 2 29 and table 3 45.
    layout->addWidget(&ss[0], 1215);
    layout->addWidget(&ss[1], 1335);
    layout->addWidget(&ss[2], 2055);

    Command1.onClick = [this] { save(); };
    cancel.onClick = [this] { Unload(); };
    HELP.onClick = [] { shell::ShowHelpContents(); };
    for (int k = 0; k < 3; ++k) {
        ui::Grid& g = ss[static_cast<std::size_t>(k)];
        g.setEditEnterAction(ui::kEnterStay);
        g.onClick = [&g](int col, int row) {
            // Row 0 and column 0 hold the headings, which are never coloured.
            if (row >= 1 && col >= 1) g.setBackColor(col, row, kLightCyan);
        };
        g.onLeaveCell = [this, k](int col, int row, int newCol, int newRow, bool&) {
            moveHighlight(k, col, row, newCol, newRow);
        };
        // Only the position is kept; the value is read at save, so a cell typed into several times
        // counts once, with its last entry.
        g.onChange = [this, k](int col, int row) { edited_[static_cast<std::size_t>(k)].insert({col, row}); };
    }
    resize(520, 460);
}

void CALP1_1::editTablesOf(const CalcInput& calculation) {
    group_ = calculation.group;
    item_ = calculation.item;
}

void CALP1_1::Form_Load() {
    placeBottomRight();
    std::optional<TablesB> file = LoadItemTablesB(group_, item_);
    if (!file) {
        // The table file cannot be read whole (said so): nothing to edit.
        Unload();
        // Without this return the empty optional would be dereferenced just below.
        return;
    }
    file_ = std::move(*file);
    // Marks left from an earlier opening would make readGrids take the shown, possibly rounded,
    // figures of cells nobody touched in this one.
    for (auto& e : edited_) e.clear();
    setupGrids();
    fillGrids();
    if (ss[0].maxRows() >= 1 && ss[0].maxCols() >= 1) ss[0].setBackColor(1, 1, kLightCyan);
    setCaption(file_.title);
    ui::setMousePointer(0);
    Show();
}

// Gives the grids the size, headings and number cells of the tables in file_. It must run before
// fillGrids, which writes into the cells made here. Rows, Cols and Extra count tables from 1 while
// ss counts from 0, hence k + 1.
void CALP1_1::setupGrids() {
    const HeadedTables& t = file_.tables;
    for (int k = 0; k < 2; ++k) {
        ui::Grid& g = ss[static_cast<std::size_t>(k)];
        const int rows = t.Rows[k + 1], cols = t.Cols[k + 1];
        g.setMaxRows(rows);
        g.setMaxCols(cols);
        // An empty table has no first row whose heading could set the width of column 0.
        if (rows <= 0) continue;
        const auto head = [&](int r, int c) { return k == 0 ? t.h1(r, c) : t.h2(r, c); };
        for (int r = 0; r <= rows; ++r) g.setText(0, r, head(r, 0));
        g.setColWidth(0, chars(head(1, 0)));
        for (int c = 1; c <= cols; ++c) {
            const std::string h = head(0, c);
            g.setText(c, 0, h);
            // Table 1 widens its short headings to three times their length.
            const double len = chars(h);
            // In table 1 a heading two columns wide gets a width of 6, while one of four stays at
            // 4; table 2 keeps the heading's own width.
            g.setColWidth(c, k == 0 && len < 4 ? 3 * len : len);
            for (int r = 1; r <= rows; ++r) numberCell(g, c, r, t.Extra[k + 1]);
        }
    }
    ui::Grid& g = ss[2];
    const int rows = t.Rows[3], cols = t.Cols[3];
    g.setMaxRows(rows);
    g.setMaxCols(cols * t.Planes);
    if (rows < 1 || t.Planes < 1) return;
    // The planes share the grid's rows, so the row headings of plane 1 serve them all.
    for (int r = 0; r <= rows; ++r) g.setText(0, r, t.h3(1, r, 0));
    g.setColWidth(0, chars(t.h3(1, 1, 0)));
    g.setRowHeight(0, ui::GridModel::kStandardRowHeight * 1.8);
    for (int p = 1; p <= t.Planes; ++p)
        for (int c = 1; c <= cols; ++c) {
            // With 5 columns to a plane, column 3 of plane 2 stands in grid column (2 - 1) * 5 + 3
            // = 8. fillGrids uses the same formula and readGrids undoes it, so the three must
            // change together.
            const int col = (p - 1) * cols + c;
            g.setText(col, 0, t.h3(p, 0, c));
            g.setColWidth(col, t.Planes == 1 ? 6 : 8);
            for (int r = 1; r <= rows; ++r) numberCell(g, col, r, t.Extra[3]);
        }
}

// The grids take column before row, the tables row before column, so the indexes swap places in
// each call.
void CALP1_1::fillGrids() {
    const HeadedTables& t = file_.tables;
    for (int r = 1; r <= t.Rows[1]; ++r)
        for (int c = 1; c <= t.Cols[1]; ++c) ss[0].setText(c, r, ui::Grid::numberText(t.v1(r, c)));
    for (int r = 1; r <= t.Rows[2]; ++r)
        for (int c = 1; c <= t.Cols[2]; ++c) ss[1].setText(c, r, ui::Grid::numberText(t.v2(r, c)));
    for (int p = 1; p <= t.Planes; ++p)
        for (int r = 1; r <= t.Rows[3]; ++r)
            for (int c = 1; c <= t.Cols[3]; ++c)
                ss[2].setText((p - 1) * t.Cols[3] + c, r, ui::Grid::numberText(t.v3(p, r, c)));
}

void CALP1_1::readGrids() {
    HeadedTables& t = file_.tables;
    const auto cell = [this](int k, int col, int row) {
        // cut: a Single of the group's table file is written
        return static_cast<float>(vb::Val(ss[static_cast<std::size_t>(k)].getValue(col, row)));
    };
    // Positions outside the table are passed over, so a stray mark cannot write beyond it.
    for (const auto& [c, r] : edited_[0])
        if (r >= 1 && r <= t.Rows[1] && c >= 1 && c <= t.Cols[1]) t.v1(r, c) = cell(0, c, r);
    for (const auto& [c, r] : edited_[1])
        if (r >= 1 && r <= t.Rows[2] && c >= 1 && c <= t.Cols[2]) t.v2(r, c) = cell(1, c, r);
    // The column count is the divisor below and must not be 0.
    if (t.Cols[3] < 1) return;
    for (const auto& [col, r] : edited_[2]) {
        // Grid column 8 with 5 columns to a plane gives 7 / 5 + 1 = 2 for the plane and 7 % 5 + 1
        // = 3 for the column.
        const int p = (col - 1) / t.Cols[3] + 1, c = (col - 1) % t.Cols[3] + 1;
        if (r >= 1 && r <= t.Rows[3] && p >= 1 && p <= t.Planes) t.v3(p, r, c) = cell(2, col, r);
    }
}

void CALP1_1::save() {
    readGrids();
    // A file that could not be written was reported and is kept as it was;
    // the editor stays open with the entries.
    if (!SaveItemTablesB(group_, item_, file_)) return;
    // The calculation form is closed before the menu opens, so that choosing the item again loads
    // the form anew, on the tables just written.
    const GroupDefinition* g = findGroup(group_);
    if (g && !g->formName.empty() && ui::forms().isLoaded(g->formName)) ui::forms().unload(g->formName);
    Unload();
    // The editor is still passed as the opener after its Unload, so the object has to outlive its
    // window's closing.
    shell::OpenListedWindow(CommandWindows(), *this, "Command1", shell::form::CALMENU);
}

void CALP1_1::moveHighlight(int k, int col, int row, int newCol, int newRow) {
    // A move to a heading or out of the cells leaves the present mark standing.
    if (newCol < 1 || newRow < 1) return;
    ui::Grid& g = ss[static_cast<std::size_t>(k)];
    // White goes first, so that a move onto the same cell still ends with it marked.
    if (col >= 1 && row >= 1) g.setBackColor(col, row, kWhite);
    g.setBackColor(newCol, newRow, kLightCyan);
}

}  // namespace calc
