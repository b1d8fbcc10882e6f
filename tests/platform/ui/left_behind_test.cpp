// A test that fails before the event loop ran a call it posted leaves that
// call to no one: the next test of the same program runs its event loop
// without it (support/left_behind.h, in the main every test program shares).
// Both tests run in a child process, the first failing on purpose.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <stdexcept>

#include "support/child_process.h"

namespace left_behind_test {

// Set by the call the failing test posts; the next test must never see it set.
bool g_leftCallRan = false;

TEST(LeftBehind, AFailedTestsPostedCallNeverRunsInTheNextTest) {
    testsupport::ChildProcess child("LeftBehind.PostsACallAndFails:LeftBehind.RunsTheEventLoopAfterIt");
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.wait(std::chrono::seconds(60))) << child.output();
    const std::string& out = child.output();
    EXPECT_NE(out.find("[  FAILED  ] LeftBehind.PostsACallAndFails"), std::string::npos) << out;
    EXPECT_NE(out.find("[       OK ] LeftBehind.RunsTheEventLoopAfterIt"), std::string::npos) << out;
}

TEST(LeftBehind, PostsACallAndFails) {
    VARNEL_CHILD_ONLY();
    // A real one captures the test's locals, gone when the test ends.
    QTimer::singleShot(0, [] { g_leftCallRan = true; });
    throw std::runtime_error("fails before its event loop ran");
}

TEST(LeftBehind, RunsTheEventLoopAfterIt) {
    VARNEL_CHILD_ONLY();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(g_leftCallRan);
}

}  // namespace left_behind_test
