// The estimating program: registers every window and starts with SHOKI,
// which reads the settings and opens the main menu.
#include <QApplication>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mainwin/command_windows.h"
#include "mainwin/register.h"
#include "platform/db/state.h"
#include "platform/sys/heap.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/focus_keeper.h"
#include "platform/ui/focus_report.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/timing_report.h"
#include "platform/ui/translations.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/product_caption.h"
#include "shellui/error_handlers.h"

int main(int argc, char** argv) {
    const long long mainAt = ui::monotonicNs();
    sys::KeepFreedHeapForReuse();
    // An exception no handler takes stops at its event: the program goes on.
    ui::GuardedApplication app(argc, argv);
    // The window system adopts the user's locale; numbers shown and read by
    // the C library keep the decimal point whatever that locale says.
    std::setlocale(LC_NUMERIC, "C");
    // A message box without a title of its own carries the product name.
    ui::setAppTitle(shell::kProductName);
    // Standard dialogs and buttons in Japanese, whatever the locale.
    ui::installJapaneseQtTexts();
    // Questions, beeps and event pumping of the rules and stores.
    ui::installWindowInteraction();
    // The database check's sound verdicts are kept beside the program's
    // settings, so that an unchanged database is read whole once, not at
    // every start (platform/db/verdict_store.h).
    db::state().verdictFolder = vb::programFolder();
    // The keys go back to the window and control a box or panel came from.
    ui::installFocusReturn();
    // An error no handler expects: the file-error box for a file error, else
    // "number:text" and the end of the program; a fault of the program (any
    // other exception) is said naming its command, which it ends.
    shell::InstallErrorHandlers();
    ui::endProgramWhenNoFormLoaded([] { QCoreApplication::quit(); });
    shell::registerProgramForms();
    // Every window a command table names is part of the program, and every
    // link between the folders' windows is filled in.
    if (!shell::StartsWhole("varnel", shell::ProgramStartErrors())) return 1;
    // The desktop tests (tests/desktop) read which window and control have
    // the focus from a report the program writes when they ask for it.
    if (const char* report = std::getenv("VARNEL_FOCUS_REPORT")) ui::reportFocusChanges(report);
    // The start-up benchmark (bench/startup_bench.cpp) sets VARNEL_STARTUP_TIMES:
    // once the first window is up and the events of its showing are handled,
    // the program says when main() began and when that was, and which window
    // is up, and ends; set to "session", it goes on as the user's session and
    // reports when each window it shows is drawn (platform/ui/timing_report.h).
    const char* times = std::getenv("VARNEL_STARTUP_TIMES");
    const bool session = times != nullptr && std::strcmp(times, "session") == 0;
    if (session) ui::reportWindowTimes();
    ui::forms().setMain(&ui::forms().get(shell::form::SHOKI));
    // The start is a road as any command is: what it meets goes to the
    // handler above.
    ui::runGuarded([] { ui::forms().load(shell::form::SHOKI); });
    if (times != nullptr)
        QTimer::singleShot(0, [mainAt, session] {
            std::printf("main %lld shown %lld menu %d\n", mainAt, ui::monotonicNs(),
                        ui::forms().isLoaded(shell::form::MainMenu) ? 1 : 0);
            std::fflush(stdout);
            if (!session) QCoreApplication::exit(0);
        });
    return app.exec();
}
