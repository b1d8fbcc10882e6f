/*
 * Enters the shell's windows in the form registry, tying each name to its class, after the stop
 * dialogs.
 */
#include "shell/forms/register.h"

#include "platform/ui/form_registry.h"
#include "shell/forms/abouts.h"
#include "shell/forms/fontset.h"
#include "shell/forms/main_menu.h"
#include "shell/forms/passet.h"
#include "shell/forms/shoki.h"
#include "shell/forms/startset.h"
#include "shell/stop_dialogs.h"

namespace shell {

void registerShellForms() {
    registerStopDialogs();
    // These names have to match the constants in shell/form_names.h letter for letter.
    ui::forms().add<SHOKI>("SHOKI");
    ui::forms().add<MainMenu>("MainMenu");
    ui::forms().add<STARTSET>("STARTSET");
    ui::forms().add<PASSET>("PASSET");
    ui::forms().add<Abouts>("Abouts");
    ui::forms().add<fontset>("fontset");
}

}  // namespace shell
