#pragma once
// copymas2 "マスターデータコピー": copies chosen groups of the other masters
// into another data area (maint/other_masters_copy.h). It takes the main
// menu's place; 戻る, the close box and a run that passed every group give it
// back.
#include <array>

#include "maint/forms/area_chooser.h"
#include "maint/other_masters_copy.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/menus.h"

namespace maint {

class copymas2 : public ui::Form {
public:
    copymas2();

    AreaChooser chooser;
    ui::Label Label3, Label4;
    std::array<ui::CheckBox, kOtherMasterGroups> CheckA1;
    ui::GaugePanel SSPanel1;
    ui::CommandButton Command1;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

    void Command1_Click();
    void cancel_Click();

protected:
    void Form_Load() override;
};

}  // namespace maint
