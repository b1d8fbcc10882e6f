#pragma once
// copymas "基本単価・歩掛マスターコピー": copies the basic unit prices with
// their detail sheets into another data area (maint/master_copy.h): a code
// range with its presets, one of three modes and the options of the chosen
// mode. It stays after a run; only 戻る and the close box give the main
// menu's place back.
#include <array>

#include "maint/forms/copymas_frame.h"
#include "platform/ui/controls.h"
#include "platform/ui/im_number.h"
#include "platform/ui/opt_list.h"

namespace maint {

class copymas : public CopymasFrame {
public:
    copymas();

    ui::Label Label5, Label6;
    std::array<ui::ImNumber, 2> imcode;
    std::array<ui::OptionButton, 5> Option1;
    ui::OptList CSOpt1;
    std::array<ui::CheckBox, 8> CheckA2;  // 0 sort, 1..5 fields of mode 3, 7 clear (6 unused)

    void Command1_Click() override;
    void cancel_Click() override;

protected:
    void resetControls() override;

private:
    void Option1_Click(int k);
    void CSOpt1_Click(int position);
    bool rangeAccepted();

    bool norinNuki_ = true;
};

}  // namespace maint
