#include "calc/forms/register_forms.h"

#include "calc/forms/calmenu.h"
#include "calc/groups/groups.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace calc {

void registerForms() {
    registerGroups();
    ui::forms().add<CALMENU>(shell::form::CALMENU);
}

}  // namespace calc
