// The master-data transfer program: started from the folder that holds the
// release's vxdata.lzh, with set.ini beside the executable. Its one window,
// tenmas, installs the masters into a data area.
#include <QApplication>
#include <clocale>

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/translations.h"
#include "shell/form_names.h"
#include "shellui/command_windows.h"
#include "transfer/forms/command_windows.h"
#include "transfer/forms/register_forms.h"
#include "transfer/transfer_run.h"

int main(int argc, char** argv) {
    // An exception no handler takes stops at its event: the program goes on.
    ui::GuardedApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // A message box without a title of its own carries the program's title.
    ui::setAppTitle(transfer::kProgramTitle);
    ui::installJapaneseQtTexts();
    // Questions, beeps and event pumping of the transfer rules (FileErrorBox among them).
    ui::installWindowInteraction();
    ui::endProgramWhenNoFormLoaded([] { QCoreApplication::quit(); });
    transfer::registerForms();
    if (!shell::StartsWhole("tellam", shell::MissingWindows(transfer::CommandWindows()))) return 1;
    ui::forms().setMain(&ui::forms().get(shell::form::tenmas));
    ui::forms().load(shell::form::tenmas);
    return app.exec();
}
