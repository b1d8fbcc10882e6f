/*
 * Puts eight form classes into the shared registry ui::forms(), each under the shell::form
 * constant spelled like its class, so a form added to this group needs its header included above
 * and its own add line in registerForms.
 */
#include "master/register_forms.h"

#include "master/chiku_mas.h"
#include "master/jokyobu.h"
#include "master/meitan.h"
#include "master/meitanb.h"
#include "master/tani_mas.h"
#include "master/tankaall.h"
#include "master/tankatei.h"
#include "master/tanka_mas.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace master {

void registerForms() {
    ui::forms().add<TANKA_MAS>(shell::form::TANKA_MAS);
    ui::forms().add<MEITAN>(shell::form::MEITAN);
    ui::forms().add<MEITANB>(shell::form::MEITANB);
    ui::forms().add<tani_mas>(shell::form::tani_mas);
    ui::forms().add<CHIKU_MAS>(shell::form::CHIKU_MAS);
    ui::forms().add<JOKYOBU>(shell::form::JOKYOBU);
    ui::forms().add<TANKATEI>(shell::form::TANKATEI);
    ui::forms().add<tankaall>(shell::form::tankaall);
}

}  // namespace master
