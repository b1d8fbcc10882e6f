#pragma once
// copymas3 "分類マスターコピー": copies the classification master into
// another data area (maint/class_copy.h) in one of three modes, the large
// classes limited to 29..32 (ticked at opening) or 1..32. It takes the main
// menu's place and gives it back after a copy, on 戻る and on the close box.
#include "maint/forms/area_chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/menus.h"
#include "platform/ui/opt_list.h"

namespace maint {

class copymas3 : public ui::Form {
public:
    copymas3();

    AreaChooser chooser;
    ui::Label Label3, Label4;
    ui::OptList CSOpt1;
    ui::CheckBox CheckA2;  // 大分類29-32に限定
    ui::GaugePanel SSPanel1;
    ui::CommandButton Command1;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& kinou;
    ui::MenuItem& gentei;  // 大分類1-32までに限定
    ui::MenuItem& HELP;

    void Command1_Click();
    void cancel_Click();

protected:
    void Form_Load() override;
};

}  // namespace maint
