/*
 * Adds the tenmas class to the shared form registry under its shell::form name.
 */
#include "transfer/forms/register_forms.h"

#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "transfer/forms/tenmas.h"

namespace transfer {

void registerForms() { ui::forms().add<tenmas>(shell::form::tenmas); }

}  // namespace transfer
