#pragma once
// copymas "基本単価・歩掛マスターコピー": copies the basic unit prices with
// their detail sheets into another data area (maint/master_copy.h): the
// target with the area chooser, a code range with its presets, one of three
// modes and the options of the chosen mode. It takes the main menu's place
// and gives it back on 戻る (also the close box).
#include <array>

#include "maint/forms/area_chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/im_number.h"
#include "platform/ui/menus.h"
#include "platform/ui/opt_list.h"

namespace maint {

class copymas : public ui::Form {
public:
    copymas();

    AreaChooser chooser;
    ui::Label Label3, Label4, Label5, Label6;
    std::array<ui::ImNumber, 2> imcode;
    std::array<ui::OptionButton, 5> Option1;
    ui::OptList CSOpt1;
    std::array<ui::CheckBox, 8> CheckA2;  // 0 sort, 1..5 fields of mode 3, 7 clear (6 unused)
    ui::GaugePanel SSPanel1;
    ui::CommandButton Command1;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

    void Command1_Click();
    void cancel_Click();

protected:
    void Form_Load() override;

private:
    void Option1_Click(int k);
    void CSOpt1_Click(int position);
    bool rangeAccepted();

    bool norinNuki_ = true;
};

}  // namespace maint
