#pragma once
// KOJI_KEN, the job search (工事検索): the orderers and routes of the two
// masters, one row per code, marked with "*" by a click or by Space, Enter or
// "*" on the current row; 検索開始 opens the job
// list, which lists the jobs of the marked orderers and routes. The marks
// live only in the grids.
#include "lists/job_list.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace lists {

class KOJI_KEN : public ui::Form {
public:
    KOJI_KEN();

    ui::Grid ssHachu;  // element 0 of the grid pair: the orderers
    ui::Grid ssRosen;  // element 1: the routes
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &KENSTART, &HELP;

    // The grid of element `index` (0 orderers, 1 routes).
    ui::Grid& grid(int index) { return index == 0 ? ssHachu : ssRosen; }
    // A click (or Space, Enter, "*") on a row of grid `index` toggles that
    // row's mark.
    void toggleMark(int index, int row);
    // The marked rows of both grids, as the job list's search reads them.
    SearchMarks marks() const;

protected:
    void Form_Load() override;

private:
    void fillGrid(int index);
};

}  // namespace lists
