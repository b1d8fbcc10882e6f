/*
 * Fills a one-column grid from the stored subtotal names when the window loads and hands the whole
 * column back to the store when it unloads; in between, edits live only in the cells.
 */
#include "editor/forms/shokei.h"

#include <QVBoxLayout>

#include "platform/ui/screen.h"
#include "shell/form_names.h"
#include "shellui/window_help.h"
#include "store/shokei_names.h"

namespace editor {

namespace {
// The name field of a record holds 24 bytes; the save cuts what is longer.
constexpr int kNameLength = 24;
}  // namespace

SHOKEI::SHOKEI()
    : ui::Form(shell::form::SHOKEI), ss(this), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("小計項目名");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&ss);
    cancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });
    HELP.onClick = [] { shell::ShowHelpContents(); };

    ss.setMaxCols(1);
    ss.setMaxRows(store::kShokeiRows);
    ss.setColsFrozen(0);
    ss.setColWidth(0, 3);
    ss.setColWidth(1, 42);
    ss.setText(0, 0, "No");
    ss.setText(1, 0, "項目名");
    // The cell type and length limit below go to the current cell, so column 1 is selected here
    // and each row in turn inside the loop.
    ss.setCol(1);
    for (int r = 1; r <= store::kShokeiRows; ++r) {
        ss.setRow(r);
        ss.setCellType(ui::CellType::Edit);
        ss.setTypeMaxEditLen(kNameLength);
    }
    resize(420, 480);
}

void SHOKEI::Form_Load() {
    placeBy([this] { Move(ui::screenWidthTwips() - Width(), 0); });
    const std::vector<std::string> rows = store::LoadShokeiNames();
    // Row 0 holds the headings, so row 1 shows rows[0] and row 99 shows rows[98]. The index is
    // unchecked: the loaded list must hold at least kShokeiRows names.
    for (int r = 1; r <= store::kShokeiRows; ++r) ss.setText(1, r, rows[static_cast<std::size_t>(r - 1)]);
    Show();
    ss.setActiveCell(1, 1);
}

void SHOKEI::Form_Unload(int16_t&) {
    std::vector<std::string> rows;
    rows.reserve(store::kShokeiRows);
    // Empty rows are kept too, since a name's place in the list is its row; skipping one would
    // move every later name up.
    for (int r = 1; r <= store::kShokeiRows; ++r) rows.push_back(ss.getText(1, r));
    store::SaveShokeiNames(rows);
}

}  // namespace editor
