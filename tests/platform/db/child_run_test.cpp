// Work run in a child process: however it ends (returns, raises, crashes,
// loops), the parent learns how and carries on; while it waits, events run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/db/child_run.h"
#include "platform/db/errors.h"
#include "platform/vb/interaction.h"
#include "support/quiet_interaction.h"
#include "support/scratch.h"

namespace child_run_test {

using db::detail::ChildEnd;
using db::detail::runInChild;
using db::detail::Watchdog;
using namespace std::chrono_literals;

// Counts the rounds of events the parent lets run while it waits.
struct CountingEvents : testsupport::QuietInteraction {
    int rounds = 0;
    void doEvents() override { ++rounds; }
};

// The signal's own end, whatever the test program was started with.
void endedBy(int sig) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

TEST(ChildRun, EachWayTheWorkEndsIsToldToTheParent) {
    struct Case {
        const char* what;
        std::function<void(Watchdog&)> work;
        ChildEnd end;
    } cases[] = {
        {"returns", [](Watchdog&) {}, ChildEnd::Done},
        {"crashes", [](Watchdog&) { std::raise(SIGSEGV); }, ChildEnd::Died},
        {"aborts", [](Watchdog&) { std::abort(); }, ChildEnd::Died},
        {"faults on the bus", [](Watchdog&) { std::raise(SIGBUS); }, ChildEnd::Died},
        // Ended from outside, by the user or the system: no fault of the work.
        {"is killed", [](Watchdog&) { std::raise(SIGKILL); }, ChildEnd::Stopped},
        {"is terminated", [](Watchdog&) { endedBy(SIGTERM); }, ChildEnd::Stopped},
        {"is interrupted", [](Watchdog&) { endedBy(SIGINT); }, ChildEnd::Stopped},
        {"loses its terminal", [](Watchdog&) { endedBy(SIGHUP); }, ChildEnd::Stopped},
        {"exits by itself", [](Watchdog&) { ::_exit(3); }, ChildEnd::Died},
        {"loops without a sign of life",
         [](Watchdog&) {
             for (;;) ::pause();
         },
         ChildEnd::Stalled},
        // Signs of life for longer than the limit: the watchdog is set again each time.
        {"moves on for longer than the limit",
         [](Watchdog& w) {
             const auto until = std::chrono::steady_clock::now() + 1500ms;
             while (std::chrono::steady_clock::now() < until) w.alive();
         },
         ChildEnd::Done},
        // Once stopped, the watchdog leaves the rest of the work alone.
        {"stops the watchdog, then takes its time",
         [](Watchdog& w) {
             w.stop();
             std::this_thread::sleep_for(1500ms);
         },
         ChildEnd::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runInChild(c.work, 1), c.end);
    }
}

// With a memory allowance, work that grows without end is ended at the cap
// and told apart from a crash, whether the allocation that failed raised
// (C++) or made the library abort (as a C library does when malloc fails).
// Work below the cap is untouched by it. The allocations are not written
// to, so that without the cap the runaway only reserves address space.
TEST(ChildRun, TheMemoryAllowanceEndsARunawayAsOutOfMemory) {
    constexpr size_t kAllowance = size_t{256} << 20, kChunk = size_t{16} << 20, kRunaway = size_t{4} << 30;
    struct Case {
        const char* what;
        std::function<void(Watchdog&)> work;
        ChildEnd end;
    } cases[] = {
        {"allocates with new",
         [](Watchdog&) {
             std::vector<std::unique_ptr<char[]>> held;
             for (size_t total = 0; total < kRunaway; total += kChunk) held.emplace_back(new char[kChunk]);
         },
         ChildEnd::OutOfMemory},
        {"aborts when malloc fails",
         [](Watchdog&) {
             std::vector<void*> held;
             for (size_t total = 0; total < kRunaway; total += kChunk) {
                 void* p = std::malloc(kChunk);
                 if (!p) std::abort();
                 held.push_back(p);
             }
         },
         ChildEnd::OutOfMemory},
        {"crashes far below the cap", [](Watchdog&) { std::raise(SIGSEGV); }, ChildEnd::Died},
        {"stays below the cap",
         [](Watchdog&) {
             std::vector<std::unique_ptr<char[]>> held;
             for (int i = 0; i < 4; ++i) held.emplace_back(new char[kChunk]);
         },
         ChildEnd::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runInChild(c.work, 60, kAllowance), c.end);
    }
}

TEST(ChildRun, AnErrorOfTheWorkIsRaisedAgainInTheParent) {
    struct Case {
        const char* what;
        std::function<void(Watchdog&)> work;
        int number;
        std::string text;
    } cases[] = {
        {"runtime error", [](Watchdog&) { throw vb::PlatformError(53, "ファイルが見つかりません。"); }, 53,
         "ファイルが見つかりません。"},
        {"database error with a long text",
         [](Watchdog&) { db::raise(db::err::Unspecified, std::string(100000, 'x') + "\n二行目"); }, db::err::Unspecified,
         std::string(100000, 'x') + "\n二行目"},
        {"other exception", [](Watchdog&) { throw std::runtime_error("bad_alloc"); }, db::err::Unspecified,
         vb::errorText(db::err::Unspecified) + " (bad_alloc)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            runInChild(c.work, 5);
            ADD_FAILURE() << "no error";
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.text(), c.text);
        }
    }
}

TEST(ChildRun, FilesTheWorkWroteAreThereAndEventsRanWhileItWorked) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("written");
    CountingEvents events;
    vb::Interaction* before = vb::installInteraction(&events);
    const ChildEnd end = runInChild(
        [&](Watchdog&) {
            std::this_thread::sleep_for(400ms);
            std::ofstream(path) << "whole";
        },
        5);
    vb::installInteraction(before);
    EXPECT_EQ(end, ChildEnd::Done);
    EXPECT_EQ(dir.readText("written"), "whole");
    EXPECT_GE(events.rounds, 2);
}

}  // namespace child_run_test
