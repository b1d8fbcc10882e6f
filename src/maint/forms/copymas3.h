#pragma once
// copymas3 "分類マスターコピー": copies the classification master into
// another data area (maint/class_copy.h) in one of three modes, the large
// classes limited to 29..32 (ticked at opening) or 1..32. A copy gives the
// main menu's place back.
#include "maint/forms/copymas_frame.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/opt_list.h"

namespace maint {

class copymas3 : public CopymasFrame {
public:
    copymas3();

    ui::OptList CSOpt1;
    ui::CheckBox CheckA2;  // 大分類29-32に限定
    ui::MenuItem& kinou;
    ui::MenuItem& gentei;  // 大分類1-32までに限定

    void Command1_Click() override;

protected:
    void resetControls() override;
};

}  // namespace maint
