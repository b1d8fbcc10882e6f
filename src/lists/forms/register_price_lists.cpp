/*
 * Adds three price list windows to the form registry, each under its shell::form name, by which
 * they can then be opened.
 */
#include "lists/forms/bunsetei.h"
#include "lists/forms/register_forms.h"
#include "lists/forms/tanka_d.h"
#include "lists/forms/tanka_d2.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace lists {

void registerPriceListForms() {
    ui::forms().add<tanka_d>(shell::form::tanka_d);
    ui::forms().add<tanka_d2>(shell::form::tanka_d2);
    ui::forms().add<BUNSETEI>(shell::form::BUNSETEI);
}

}  // namespace lists
