#pragma once
// CALP1_1: the coefficient editor of an item whose table file is in layout
// 2. Its three headed tables stand in three grids, table 3's planes side by
// side; 登録 writes the file anew and goes back to the calculation menu, the
// item to be opened again on the new tables. Only the cells the user edited
// are taken from the grids: the others keep the value read, to the last
// digit, whatever the grid shows of it. It edits the tables of the item of
// the calculation form that opens it (editTablesOf), nobody else's.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "calc/item_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace calc {

class CALP1_1 : public ui::Form {
public:
    CALP1_1();

    std::array<ui::Grid, 3> ss;
    ui::CommandButton Command1;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &HELP;

    // The item whose tables the editor opens on: the calculation of the form
    // that opens it. Handed before the editor loads.
    void editTablesOf(const CalcInput& calculation);

protected:
    void Form_Load() override;

private:
    void setupGrids();
    void fillGrids();
    void readGrids();
    void save();
    void moveHighlight(int k, int col, int row, int newCol, int newRow);

    int16_t group_ = 0, item_ = 0;
    TablesB file_;  // the table file as read, its own title written back with it
    std::array<std::set<std::pair<int, int>>, 3> edited_;  // (col, row) typed into
};

}  // namespace calc
