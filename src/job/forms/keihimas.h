#pragma once
// KEIHIMAS: the work-type master 31KOSHU.MAS as a grid, one row per work
// type, its name and the six coefficients of one half (共通仮設費 or
// 現場管理費). The grid is stored whenever the half is switched and when the
// form closes; the coefficients of the other half stay as they are in the
// file. Closing brings the indirect-cost window and its statement back.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace job {

class KEIHIMAS : public ui::Form {
public:
    KEIHIMAS();

    ui::Label Label1;
    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem& CANCEL;
    ui::MenuItem& KIRIKAE;
    ui::MenuItem& KASETU;
    ui::MenuItem& GENBA;
    ui::MenuItem& HELP;

    int Half = 0;  // 0 共通仮設費, 1 現場管理費

    void ShowHalf(int half);
    // Writes the grid's half of every work type; false (nothing written, the
    // refusal said) when a row's lower limit is above its upper one.
    bool StoreGrid();

protected:
    void Form_Load() override;
};

}  // namespace job
