#pragma once
// The locale a test program runs in. The tests run in the locale the users
// run the program in (ja_JP.UTF-8; some programs again in C.UTF-8, see
// cmake/folders.cmake): each program takes the locale its environment asks
// for as the program does at its start, and says which. A locale asked for
// that this machine does not have ends the program at once with a message
// that names it, so a run never passes in the C locale unseen.
namespace testsupport {

// Sets the locale of the environment (LC_ALL, LC_*, LANG) and prints
// "Locale: <name>"; exits with status 1 when it is not installed.
void enterTheAskedLocale();

// At the end of the run, appends "<locale> <program> <tests run>" to the
// file VARNEL_RUN_LOG names (nothing when it is not set), for the run as a
// whole to count the tests that ran in each locale (scripts/test.sh).
void logTestsRunInLocale(const char* program);

}  // namespace testsupport
