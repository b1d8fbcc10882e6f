#pragma once
// backmas "基本マスターデータ圧縮解凍": packs the data area's masters into
// vxdata.lzh in a chosen folder or unpacks them (maint/master_archive.h). It
// takes the main menu's place and gives it back after an operation, on 戻る
// and on the close box.
#include "maint/forms/area_chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/opt_list.h"

namespace maint {

class backmas : public ui::Form {
public:
    backmas();

    AreaChooser chooser;
    ui::Label Label3, Label4;
    ui::OptList CSOpt1;
    ui::CheckBox CheckA2_0;  // 日付照合をする
    ui::CheckBox CheckA2_1;  // 問い合わせをする
    ui::CommandButton Command1;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

    void CSOpt1_Click(int16_t position);
    void CheckA2_Click(int index);
    void Command1_Click();
    void cancel_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
};

}  // namespace maint
