/*
 * Ties three form names to their window classes in ui::forms(), so that these windows can be
 * reached by name.
 */
#include "lists/forms/register_forms.h"

#include "lists/forms/koji_ken.h"
#include "lists/forms/koji_l.h"
#include "lists/forms/zkoji_l.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace lists {

void registerJobListForms() {
    ui::forms().add<koji_l>(shell::form::koji_l);
    ui::forms().add<KOJI_KEN>(shell::form::KOJI_KEN);
    ui::forms().add<Zkoji_l>(shell::form::Zkoji_l);
}

}  // namespace lists
