#pragma once
// Test cases run in a child process: the test executable itself started anew
// (fork, then exec of /proc/self/exe with --gtest_filter naming one test), so
// that the child is a whole program of its own and never a copy of the
// running, many-threaded test process. A test case meant only for the child
// begins with VARNEL_CHILD_ONLY(); it is skipped in an ordinary run.
//
// Used where the program must meet what a test process cannot survive or
// undo: a full disk (support/small_disk.h) or a kill at a random moment.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "support/scratch.h"

namespace testsupport {

// True in a test process started by ChildProcess.
bool inChildProcess();

#define VARNEL_CHILD_ONLY() \
    if (!::testsupport::inChildProcess()) GTEST_SKIP() << "runs in a child process started by its parent test"

struct ChildOptions {
    // The child's data area may be moved onto a small tmpfs (it enters a
    // private user and mount namespace before it starts any thread).
    bool smallDisk = false;
    // More environment for the child (name, value).
    std::vector<std::pair<std::string, std::string>> env;
    // The login the child runs as (its user and group id, no other groups),
    // given up to before the test program starts again: another estimator
    // on the same machine. 0: the parent's. Its temporary folder is the
    // login's own.
    unsigned login = 0;
};

// The unprivileged login a child may run as (nobody): no privilege, no
// group, no file of its own but those it makes.
inline constexpr unsigned kPlainUser = 65534;

// A child that runs as a plain user (kPlainUser).
inline ChildOptions asPlainUser() {
    ChildOptions options;
    options.login = kPlainUser;
    return options;
}

// A child whose test uses a SmallDisk.
inline ChildOptions onSmallDisk() {
    ChildOptions options;
    options.smallDisk = true;
    return options;
}

// One child test process. Its temporary folder (TMPDIR, where its scratch
// folders go) is one of the parent's, removed with everything in it when the
// child is done. Its standard output and error are collected; a
// second pipe (fd 3 in the child, see childProgressFd) carries lines the
// child writes as it goes.
class ChildProcess {
public:
    ChildProcess(const std::string& testName, const ChildOptions& options = {});
    ~ChildProcess();  // kills the child if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads what the child has written so far, waiting up to `wait` for more.
    void pump(std::chrono::milliseconds wait);
    // The progress lines received so far (complete lines only).
    const std::vector<std::string>& progress() const { return progress_; }
    const std::string& output() const { return output_; }
    void kill();  // SIGKILL
    // Waits for the end of the child; false (and the child killed) when it
    // did not end within `limit`.
    bool wait(std::chrono::milliseconds limit);
    int status() const { return status_; }
    pid_t pid() const { return pid_; }

private:
    ScratchDir temp_;
    pid_t pid_ = -1;
    int out_ = -1;       // the child's stdout and stderr
    int progress_fd_ = -1;
    std::string output_;
    std::string partial_;
    std::vector<std::string> progress_;
    int status_ = -1;
};

struct ChildRun {
    bool passed = false;  // ended in time, exit 0, the one test run and passed
    std::string output;   // what the child wrote, with the reason when it failed
};

// Runs test `testName` (Suite.Name) in a child process and waits for it at
// most `limit`; a child still running then is killed and the run failed.
ChildRun runTestInChild(const std::string& testName, const ChildOptions& options = {},
                        std::chrono::seconds limit = std::chrono::seconds(60));

// In the child: the descriptor for progress lines (-1 outside a child).
int childProgressFd();
// Writes one line to the parent's progress pipe (nothing outside a child).
void reportProgress(const std::string& line);

// Called by the test main before anything else: in a child asked for a small
// disk, enters the private namespaces while the process has one thread.
void prepareChildProcess();
// Whether prepareChildProcess entered namespaces in which a tmpfs can be mounted.
bool canMountTmpfs();

}  // namespace testsupport
