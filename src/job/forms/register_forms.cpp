/*
 * Adds twelve window classes to the form registry, each under its name from shell::form, which is
 * how windows here find one another. The class and the name on a line belong together: a caller
 * that fetches a window by name casts it to the class it expects, as zei_mas does with KANSETU.
 */
#include "job/forms/register_forms.h"

#include "job/forms/hosei_mas.h"
#include "job/forms/jisha.h"
#include "job/forms/kansetu.h"
#include "job/forms/keihimas.h"
#include "job/forms/keihiss.h"
#include "job/forms/kijunm.h"
#include "job/forms/koumokuk.h"
#include "job/forms/ktoroku.h"
#include "job/forms/master_forms.h"
#include "job/forms/zei_mas.h"
#include "job/forms/zentai.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace job {

void registerForms() {
    ui::forms().add<KTOROKU>(shell::form::KTOROKU);
    ui::forms().add<JISHA>(shell::form::JISHA);
    ui::forms().add<zei_mas>(shell::form::zei_mas);
    ui::forms().add<KOUMOKUK>(shell::form::KOUMOKUK);
    ui::forms().add<KEIHIMAS>(shell::form::KEIHIMAS);
    ui::forms().add<hosei_mas>(shell::form::hosei_mas);
    ui::forms().add<HACHU>(shell::form::HACHU);
    ui::forms().add<ROSEN>(shell::form::ROSEN);
    ui::forms().add<KANSETU>(shell::form::KANSETU);
    ui::forms().add<ZENTAI>(shell::form::ZENTAI);
    ui::forms().add<KIJUNm>(shell::form::KIJUNm);
    ui::forms().add<keihiss>(shell::form::keihiss);
}

}  // namespace job
