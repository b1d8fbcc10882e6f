#pragma once
// The tests a run skipped, written down so that the run as a whole can say
// how many and why: a line "program Suite.Test: reason" for every skipped
// test, appended to the file VARNEL_SKIP_LOG names (nothing when it is not
// set). ctest shows no output of a test program that passed, and a test
// skipped for a missing fixture would otherwise pass unseen.
namespace testsupport {

// Installs the listener that appends the lines; `program` names the test program.
void logSkippedTests(const char* program);

// The exit status of a test program whose RUN_ALL_TESTS() gave `result`:
// `result`, but when tests ran and every one of them was skipped, 77, which
// CTest shows as skipped (SKIP_RETURN_CODE) where it showed "Passed" for a
// run that tried nothing; under CI=true, where everything is installed and
// nothing may be left out, 1.
int runStatus(int result);

}  // namespace testsupport
