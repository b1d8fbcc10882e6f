#pragma once
// copymas2 "マスターデータコピー": copies chosen groups of the other masters
// into another data area (maint/other_masters_copy.h). A run that passed
// every group gives the main menu's place back.
#include <array>

#include "maint/forms/copymas_frame.h"
#include "maint/other_masters_copy.h"
#include "platform/ui/controls.h"

namespace maint {

class copymas2 : public CopymasFrame {
public:
    copymas2();

    std::array<ui::CheckBox, kOtherMasterGroups> CheckA1;

    void Command1_Click() override;

protected:
    // No group ticked, as at the first opening.
    void resetControls() override;
};

}  // namespace maint
