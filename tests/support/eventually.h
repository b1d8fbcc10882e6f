#pragma once
// Waiting for what the program does a moment after a test's step (a window
// placed again once it shows, a window that closes itself once its opening
// is over, a button an access key clicks after showing it pressed) for the
// condition itself, with a bound, never for a fixed time: a loaded machine
// overruns any fixed time, and the test then fails for nothing.
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/form.h"

namespace testsupport {

// The longest a test waits for a condition: far beyond what the program
// takes on a busy machine, reached only when the condition never comes.
inline constexpr int kEventuallyMs = 10000;

// Whether `checks` (gtest assertions) pass now, their failures kept from the
// test.
template <class Checks>
bool passesNow(const Checks& checks) {
    ::testing::TestPartResultArray seen;
    {
        const ::testing::ScopedFakeTestPartResultReporter quiet(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &seen);
        checks();
    }
    for (int i = 0; i < seen.size(); ++i)
        if (seen.GetTestPartResult(i).failed()) return false;
    return true;
}

// Lets events run until `checks` pass, at most `ms`, then runs them once more
// for the test, so that a failure reports what was seen last. The checks
// only read what the program shows: they run many times.
template <class Checks>
void eventually(const Checks& checks, int ms = kEventuallyMs) {
    (void)QTest::qWaitFor([&checks] { return passesNow(checks); }, ms);
    checks();
}

// Waits until the checks that follow the showing of `form` have run
// (ui::Form::placing), so that where the window stands is where it stays.
inline void waitUntilPlaced(const ui::Form& form, int ms = kEventuallyMs) {
    eventually([&form] { EXPECT_FALSE(form.placing()) << form.formName() << " is still being placed"; }, ms);
}

}  // namespace testsupport
