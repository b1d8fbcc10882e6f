#include "master/forms/register_forms.h"

#include "master/forms/chiku_mas.h"
#include "master/forms/command_windows.h"
#include "master/forms/jokyobu.h"
#include "master/forms/meitan.h"
#include "master/forms/meitanb.h"
#include "master/forms/tani_mas.h"
#include "master/forms/tanka_db.h"
#include "master/forms/tanka_mas.h"
#include "master/forms/tankaall.h"
#include "master/forms/tankatei.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shellui/open_for_request.h"

namespace master {

void registerForms() {
    ui::forms().add<TANKA_MAS>(shell::form::TANKA_MAS);
    ui::forms().add<MEITAN>(shell::form::MEITAN);
    ui::forms().add<MEITANB>(shell::form::MEITANB);
    ui::forms().add<TANKA_DB>(shell::form::TANKA_DB);
    // The indirect-cost window opens a piled-up item's price through this:
    // the dialog over the main window for the active row, the code looked
    // up. A copy made in the dialog's searches stays in the job.
    shell::jobWindowLinks().openJobPrice = [](int32_t code) {
        ui::Form* main = ui::forms().mainWindow();
        if (!main) return false;
        shell::RequireListed({CommandWindows(), shell::kJobWindowLinks, "openJobPrice"}, shell::form::MEITANB);
        shell::HandPickRequest(shell::form::MEITANB, {shell::CodeTaker::IndirectCost, shell::CodeTaker::StaysInJob});
        auto& d = dynamic_cast<MEITANB&>(ui::forms().openCompanion(shell::form::MEITANB, *main, ui::OpenerMode::Keep));
        d.PackWorkTypeId = 0;
        d.imText1.setText(std::to_string(code));
        d.ENTER.setValue(true);
        return true;
    };
    ui::forms().add<tani_mas>(shell::form::tani_mas);
    ui::forms().add<CHIKU_MAS>(shell::form::CHIKU_MAS);
    ui::forms().add<JOKYOBU>(shell::form::JOKYOBU);
    ui::forms().add<TANKATEI>(shell::form::TANKATEI);
    ui::forms().add<tankaall>(shell::form::tankaall);
}

}  // namespace master
