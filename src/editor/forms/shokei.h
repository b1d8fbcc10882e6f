#pragma once
// SHOKEI "小計項目名": the subtotal item names of SHOKEI.MAS, one name per
// row of a 99-row grid. Opened modeless from the breakdown; every row is
// written back when the window is unloaded (閉じる or the close box).
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace editor {

class SHOKEI : public ui::Form {
public:
    SHOKEI();

    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;  // 閉じる(&Q)
    ui::MenuItem& HELP;    // ヘルプ(&H)

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;
};

}  // namespace editor
