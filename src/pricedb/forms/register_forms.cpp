#include "pricedb/forms/register_forms.h"

#include "platform/ui/form_registry.h"
#include "pricedb/forms/dbpack.h"
#include "shell/form_names.h"

namespace pricedb {

void registerForms() { ui::forms().add<DBpack>(shell::form::DBpack); }

}  // namespace pricedb
