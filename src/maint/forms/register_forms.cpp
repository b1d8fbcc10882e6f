#include "maint/forms/register_forms.h"

#include "maint/forms/copymas.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace maint {

void registerForms() {
    ui::FormRegistry& f = ui::forms();
    f.add<copymas>(shell::form::copymas);
}

}  // namespace maint
