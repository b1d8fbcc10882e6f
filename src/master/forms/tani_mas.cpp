/*
 * Edits the list of unit names in a one-column grid and stores it when the window closes.
 * Form_Load fills the grid, the change handler shortens what is typed, and saveGrid writes the
 * rows back. The close command saves before it refreshes an open TANKA_MAS, and Form_Unload saves
 * again for other ways of closing.
 */
#include "master/forms/tani_mas.h"

#include <QVBoxLayout>

#include "master/forms/tanka_mas.h"
#include "master/unit_names.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace master {

tani_mas::tani_mas()
    : ui::Form(shell::form::tani_mas), ss(this), menuBar(this), cancel(menuBar.addItem("閉じる(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("単位マスター");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&ss);
    ss.setMaxCols(1);
    ss.setMaxRows(kUnitGridRows);
    ss.setColsFrozen(0);
    ss.setColWidth(0, 3);
    ss.setColWidth(1, 5);
    ss.setText(0, 0, "No");
    ss.setText(1, 0, "単位");
    ss.setCol(1);
    for (int r = 1; r <= kUnitGridRows; ++r) {
        ss.setRow(r);
        ss.setCellType(ui::CellType::Edit);
        ss.setTypeMaxEditLen(kUnitCellBytes);
    }
    // A typed unit keeps what fits the 4-byte unit field of a price.
    ss.onChange = [this](int c, int r) {
        if (c != 1 || r < 1) return;
        const std::string cell = ss.getText(1, r);
        const std::string fitted = FitUnitCell(cell);
        // Written back just when the text was shortened, so a cell that already fits does not set
        // off another change.
        if (fitted != cell) ss.setText(1, r, fitted);
    };
    cancel.onClick = [this] {
        // Saved first, so that the price window refreshes its list after the new units are stored.
        saveGrid();
        if (ui::Form* f = ui::forms().find(shell::form::TANKA_MAS); f && f->isLoaded())
            if (auto* t = dynamic_cast<TANKA_MAS*>(f)) t->RefreshUnitList();
        Unload();
    };
    setCloseAction([this] { cancel.click(); });
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 6008); };
    resize(220, 480);
}

void tani_mas::Form_Load() {
    placeCentred();
    const std::vector<std::string> rows = LoadUnitGrid();
    // Row 0 holds the headings, so grid row 1 shows rows[0]. LoadUnitGrid has to return at least
    // kUnitGridRows entries.
    for (int r = 1; r <= kUnitGridRows; ++r) ss.setText(1, r, rows[static_cast<std::size_t>(r - 1)]);
    Show();
    ss.setActiveCell(1, 1);
}

void tani_mas::saveGrid() {
    std::vector<std::string> rows;
    rows.reserve(kUnitGridRows);
    for (int r = 1; r <= kUnitGridRows; ++r) rows.push_back(ss.getText(1, r));
    SaveUnitGrid(rows);
}

// Whatever closes the window, the grid reaches the file.
void tani_mas::Form_Unload(int16_t&) { saveGrid(); }

}  // namespace master
