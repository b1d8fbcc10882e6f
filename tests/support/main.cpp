// Test main shared by every test executable: a QApplication on the offscreen
// platform (windows are created but never shown on a screen), the window
// layer behind vb::MsgBox, vb::Beep and vb::DoEvents, then GoogleTest.
// VARNEL_TEST_OPEN_FILES sets how many record files the record layer keeps
// open (0: one open per operation), so every test runs both ways. Long runs
// show their progress and pump events on every step here, so that tests can
// follow each step.
// A dialog no test answered fails the running test and is cancelled, so the
// tests after it still run (an exception from a window's event handler would
// end the whole program).
// A test run in a child process (support/child_process.h) starts here too.
// The program runs in the locale its environment asks for (support/run_locale.h),
// and what one test leaves to the event loop never reaches the next
// (support/left_behind.h).
#include <gtest/gtest.h>
#include <QApplication>
#include <cstdlib>

#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/translations.h"
#include "platform/vb/pacer.h"
#include "platform/vb/record_file.h"
#include "support/child_process.h"
#include "support/left_behind.h"
#include "support/run_locale.h"
#include "support/skip_log.h"

int main(int argc, char** argv) {
    // A child test process enters its namespaces while it has one thread.
    testsupport::prepareChildProcess();
    testsupport::enterTheAskedLocale();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (const char* files = std::getenv("VARNEL_TEST_OPEN_FILES"); files != nullptr && *files != '\0')
        vb::setOpenFileCapacity(static_cast<std::size_t>(std::strtoul(files, nullptr, 10)));
    vb::setProgressInterval(std::chrono::milliseconds(0));
    QApplication app(argc, argv);
    // Qt's standard texts in Japanese, as the program shows them.
    ui::installJapaneseQtTexts();
    // Questions asked by rules and stores reach the (scripted) dialogs.
    ui::installWindowInteraction();
    ui::setUnexpectedDialogHandler([](const std::string& what) { ADD_FAILURE() << what; });
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::logSkippedTests(argv[0]);
    testsupport::dropWhatEachTestLeavesBehind();
    // A child's tests belong to the test that started it.
    if (!testsupport::inChildProcess()) testsupport::logTestsRunInLocale(argv[0]);
    return testsupport::runStatus(RUN_ALL_TESTS());
}
