/*
 * Enters seven form classes in the shared form registry, each under a string spelled exactly like
 * its class, so lower-case names such as zei_mas stay lower-case.
 */
#include "job/register_forms.h"

#include "job/jisha.h"
#include "job/kansetu.h"
#include "job/keihiss.h"
#include "job/ktoroku.h"
#include "job/master_forms.h"
#include "job/zei_mas.h"
#include "platform/ui/form_registry.h"

namespace job {

void registerForms() {
    ui::forms().add<KTOROKU>("KTOROKU");
    ui::forms().add<JISHA>("JISHA");
    ui::forms().add<zei_mas>("zei_mas");
    ui::forms().add<HACHU>("HACHU");
    ui::forms().add<ROSEN>("ROSEN");
    ui::forms().add<KANSETU>("KANSETU");
    ui::forms().add<keihiss>("keihiss");
}

}  // namespace job
