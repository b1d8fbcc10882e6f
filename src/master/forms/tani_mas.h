#pragma once
// tani_mas "単位マスター": the unit names of tani.MAS in a grid of 300 rows.
// The file is written whenever the window unloads; 閉じる also refreshes the
// unit list of TANKA_MAS.
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace master {

class tani_mas : public ui::Form {
public:
    tani_mas();

    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &HELP;

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    void saveGrid();
};

}  // namespace master
