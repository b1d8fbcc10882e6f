#pragma once
// KOUMOKUK "積上項目名登録": the names of the free piled-up items 3, 4 and 5 of
// the indirect-cost window. ＯＫ stores them and writes the 14 names into the
// window's items table; 閉じる stores nothing. Either way the indirect-cost
// window comes back with its statement.
#include <array>
#include <memory>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"

namespace job {

class KOUMOKUK : public ui::Form {
public:
    KOUMOKUK();

    std::array<std::unique_ptr<ui::ImText>, 3> imText1;  // items 3, 4, 5
    ui::CommandButton Command1;                          // ＯＫ(&O)
    ui::MenuBar menuBar;
    ui::MenuItem& CANCEL;
    ui::MenuItem& HELP;

protected:
    void Form_Load() override;

private:
    void backToKansetu(bool names);
};

}  // namespace job
