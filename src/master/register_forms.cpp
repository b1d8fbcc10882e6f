#include "master/register_forms.h"

#include "master/chiku_mas.h"
#include "master/jokyobu.h"
#include "master/meitan.h"
#include "master/tani_mas.h"
#include "master/tanka_mas.h"
#include "platform/ui/form_registry.h"

namespace master {

void registerForms() {
    ui::forms().add<TANKA_MAS>("TANKA_MAS");
    ui::forms().add<MEITAN>("MEITAN");
    ui::forms().add<tani_mas>("tani_mas");
    ui::forms().add<CHIKU_MAS>("CHIKU_MAS");
    ui::forms().add<JOKYOBU>("JOKYOBU");
}

}  // namespace master
