/*
 * Fills the form registry, tying each shell form name to its class so that a window can be opened
 * by name. registerProgramForms runs the registration of each program folder and ends with
 * registerShellForms, which can also be called alone.
 */
#include "mainwin/register.h"

#include "bunrui/bun_sentaku.h"
#include "calc/forms/register_forms.h"
#include "editor/forms/uchi.h"
#include "job/forms/register_forms.h"
#include "lists/forms/register_forms.h"
#include "maint/forms/register_forms.h"
#include "master/forms/register_forms.h"
#include "pricedb/forms/register_forms.h"
#include "print/print_jobs.h"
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
    // The stop dialogs belong to shellui, so they are registered by a call of their own.
    registerStopDialogs();
    ui::forms().add<SHOKI>(shell::form::SHOKI);
    ui::forms().add<MainMenu>(shell::form::MainMenu);
    ui::forms().add<STARTSET>(shell::form::STARTSET);
    ui::forms().add<PASSET>(shell::form::PASSET);
    ui::forms().add<Abouts>(shell::form::Abouts);
    ui::forms().add<fontset>(shell::form::fontset);
}

void registerProgramForms() {
    job::registerForms();
    editor::registerForms();
    master::registerForms();
    print::registerForms();
    bunrui::registerForms();
    calc::registerForms();
    lists::registerForms();
    maint::registerForms();
    pricedb::registerForms();
    // A caller of this function need not call registerShellForms as well.
    registerShellForms();
}

}  // namespace shell
