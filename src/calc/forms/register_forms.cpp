#include "calc/forms/register_forms.h"

#include "calc/forms/cal1_1.h"
#include "calc/forms/cal2_1.h"
#include "calc/forms/cal3_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/calp1_1.h"
#include "calc/forms/cals1_1.h"
#include "calc/groups/groups.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace calc {

void registerForms() {
    registerGroups();
    ui::forms().add<CALMENU>(shell::form::CALMENU);
    ui::forms().add<CAL1_1>(shell::form::CAL1_1);
    ui::forms().add<CALS1_1>(shell::form::CALS1_1);
    ui::forms().add<CALP1_1>(shell::form::CALP1_1);
    ui::forms().add<CAL2_1>(shell::form::CAL2_1);
    ui::forms().add<CAL3_1>(shell::form::CAL3_1);
}

}  // namespace calc
