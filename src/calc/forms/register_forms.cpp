/*
 * Makes the calculation groups and their windows known to the program under fixed names. The
 * groups are registered first, then each window class is added to the form registry under its
 * shell::form constant. A group refers to its window by that same constant, so the two
 * registrations have to agree.
 */
#include "calc/forms/register_forms.h"

#include "calc/forms/cal1_1.h"
#include "calc/forms/cal4_1.h"
#include "calc/forms/cal6_1.h"
#include "calc/forms/cal12_1.h"
#include "calc/forms/cal16_1.h"
#include "calc/forms/cal8_1.h"
#include "calc/forms/cal9_1.h"
#include "calc/forms/cal10_1.h"
#include "calc/forms/cal5_1.h"
#include "calc/forms/cal2_1.h"
#include "calc/forms/cal3_1.h"
#include "calc/forms/cal13_1.h"
#include "calc/forms/cal7_1.h"
#include "calc/forms/cal14_1.h"
#include "calc/forms/cal15_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/calp1_1.h"
#include "calc/forms/cals1_1.h"
#include "calc/groups/groups.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace calc {

void registerForms() {
    registerGroups();
    // The menu, the resource picker (CALS1_1) and the coefficient editor (CALP1_1) are added here
    // beside the groups' forms. A group's formName must match the name given here: group 1 carries
    // CAL1_1, which is bound below to the class of that name.
    ui::forms().add<CALMENU>(shell::form::CALMENU);
    ui::forms().add<CAL1_1>(shell::form::CAL1_1);
    ui::forms().add<CALS1_1>(shell::form::CALS1_1);
    ui::forms().add<CALP1_1>(shell::form::CALP1_1);
    ui::forms().add<CAL4_1>(shell::form::CAL4_1);
    ui::forms().add<CAL6_1>(shell::form::CAL6_1);
    ui::forms().add<CAL12_1>(shell::form::CAL12_1);
    ui::forms().add<CAL8_1>(shell::form::CAL8_1);
    ui::forms().add<CAL9_1>(shell::form::CAL9_1);
    ui::forms().add<CAL10_1>(shell::form::CAL10_1);
    ui::forms().add<CAL5_1>(shell::form::CAL5_1);
    ui::forms().add<CAL2_1>(shell::form::CAL2_1);
    ui::forms().add<CAL3_1>(shell::form::CAL3_1);
    ui::forms().add<CAL16_1>(shell::form::CAL16_1);
    ui::forms().add<CAL13_1>(shell::form::CAL13_1);
    ui::forms().add<CAL7_1>(shell::form::CAL7_1);
    ui::forms().add<CAL14_1>(shell::form::CAL14_1);
    ui::forms().add<CAL15_1>(shell::form::CAL15_1);
}

}  // namespace calc
