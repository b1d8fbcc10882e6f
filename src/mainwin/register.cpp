#include "mainwin/register.h"

#include "platform/ui/form_registry.h"
#include "mainwin/abouts.h"
#include "mainwin/fontset.h"
#include "mainwin/main_menu.h"
#include "mainwin/passet.h"
#include "mainwin/shoki.h"
#include "mainwin/startset.h"
#include "shellui/stop_dialogs.h"

namespace shell {

void registerShellForms() {
    registerStopDialogs();
    ui::forms().add<SHOKI>("SHOKI");
    ui::forms().add<MainMenu>("MainMenu");
    ui::forms().add<STARTSET>("STARTSET");
    ui::forms().add<PASSET>("PASSET");
    ui::forms().add<Abouts>("Abouts");
    ui::forms().add<fontset>("fontset");
}

}  // namespace shell
