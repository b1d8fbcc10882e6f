#pragma once
// CHIKU_MAS "地区名マスター": the 28 district names of the data area and the
// current district. Names and the choice change in memory at once; both
// files are written whenever the window closes, the close box included.
#include <array>

#include "master/districts.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"

namespace master {

class CHIKU_MAS : public ui::Form {
public:
    CHIKU_MAS();

    std::array<ui::ImText*, kDistrictCount> imText1{};
    std::array<ui::OptionButton*, kDistrictCount> Option3D1{};
    std::array<ui::Label*, kDistrictCount> Label1{};
    ui::MenuBar menuBar;
    ui::MenuItem &CANCEL, &HELP;

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;
};

}  // namespace master
