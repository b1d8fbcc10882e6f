#include "mainwin/register.h"

#include "platform/ui/form_registry.h"
#include "mainwin/abouts.h"
#include "mainwin/fontset.h"
#include "mainwin/main_menu.h"
#include "mainwin/passet.h"
#include "mainwin/shoki.h"
#include "mainwin/startset.h"
#include "shell/form_names.h"
#include "shellui/stop_dialogs.h"

namespace shell {

void registerShellForms() {
    registerStopDialogs();
    ui::forms().add<SHOKI>(shell::form::SHOKI);
    ui::forms().add<MainMenu>(shell::form::MainMenu);
    ui::forms().add<STARTSET>(shell::form::STARTSET);
    ui::forms().add<PASSET>(shell::form::PASSET);
    ui::forms().add<Abouts>(shell::form::Abouts);
    ui::forms().add<fontset>(shell::form::fontset);
}

}  // namespace shell
