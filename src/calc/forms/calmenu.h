#pragma once
// CALMENU "単価・歩掛計算": the door to every productivity calculation. The
// groups of SENTAKU.mas on the left, the items of the chosen group on the
// right; opening a calculation writes the choice into CalcSel (forgetting
// the answers when the choice changed), opens the group's calculation form
// and hides the menu. The request its opener handed (where the result goes)
// is handed on to that form; everything else the form needs from the opener
// passes through the shared state untouched.
#include "calc/menu_list.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "shell/calc_request.h"

namespace calc {

class CALMENU : public ui::Form, public shell::CalcRequestTaker {
public:
    CALMENU();

    ui::Grid ss1, ss2;
    ui::MenuBar menuBar;
    ui::MenuItem &JOKEN, &cancel, &HELP;

    // The groups and items read at load.
    const MenuList& list() const { return list_; }
    // Opens the calculation of the active group and item.
    void openCalculation();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    void listItems(int group);
    void paintName(ui::Grid& grid, int row, bool active);
    void chooseGroup(int row);

    MenuList list_;
};

}  // namespace calc
