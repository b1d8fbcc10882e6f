// The main of the desktop tests. Every test skipped for want of a desktop
// (no Xvfb, no openbox) is written to the run's skip log like any other test
// program's, and a run in which every test skipped ends as skipped (and
// fails under CI=true, as each test does there), not as passed.
#include <gtest/gtest.h>

#include "support/run_locale.h"
#include "support/skip_log.h"

int main(int argc, char** argv) {
    // The program the tests start runs in the same locale.
    testsupport::enterTheAskedLocale();
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::logSkippedTests(argv[0]);
    testsupport::logTestsRunInLocale(argv[0]);
    return testsupport::runStatus(RUN_ALL_TESTS());
}
