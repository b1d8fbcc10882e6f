#pragma once
// CALMENU "単価・歩掛計算": the door to every productivity calculation. The
// groups of SENTAKU.mas on the left, the items of the chosen group on the
// right. The menu is opened for a request and only so, and opens on the
// calculation its opener put in it (the group and item it preselects;
// nothing chosen when it carries none); opening a calculation writes the
// choice into that request (forgetting the answers when the choice
// changed), hands it on to the group's calculation form and hides the menu.
// The form hands its calculation back when it closes, so the menu opens the
// same item on its answers again.
#include "calc/calculation.h"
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
    // Opens the calculation of the active group and item; an item that can
    // never make a price is refused with its reason instead.
    void openCalculation();
    // The calculation the menu opens its forms on: its request's, or none
    // chosen (also while the menu is closed).
    Calculation opening() const;
    // A calculation form that closes hands back its calculation: its item,
    // the answers and the figures it left, for the menu to open on again.
    void takeBack(const Calculation& calculation);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    void listItems(int group);
    void paintName(ui::Grid& grid, int row, bool active);
    void chooseGroup(int row);
    // The request with `calculation` to open on.
    void openOn(Calculation calculation);

    MenuList list_;
};

}  // namespace calc
