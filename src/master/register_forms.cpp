#include "master/register_forms.h"

#include "master/meitan.h"
#include "master/tanka_mas.h"
#include "platform/ui/form_registry.h"

namespace master {

void registerForms() {
    ui::forms().add<TANKA_MAS>("TANKA_MAS");
    ui::forms().add<MEITAN>("MEITAN");
}

}  // namespace master
