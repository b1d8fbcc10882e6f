#pragma once
// Work that may crash or hang run in a child process, so that it cannot end
// or freeze the program: reading a published file through a library that
// trusts what the file says.
//
// The child is a fork of the program. It runs only plain C and C++ code
// (never Qt, whose state belongs to the parent) and ends with _exit, so none
// of the parent's buffers, exit handlers or objects run twice. The parent
// waits for it and lets events run meanwhile, as every long operation does,
// and passes on what the child writes on standard error, up to a limit.
//
// The child may be given a memory allowance: its address space is capped at
// what it had when it started plus the allowance (setrlimit), so that work a
// damaged file sends growing without end fails in bounded memory. A child
// that ran out of it (an allocation refused, or a crash with its address
// space at the cap) is told apart from one that crashed otherwise.
#include <cstddef>
#include <functional>

namespace db::detail {

// Handed to the work in the child: tells the parent's side that the work is
// moving. A child that goes `stallSeconds` without a sign of life is ended.
class Watchdog {
public:
    explicit Watchdog(unsigned stallSeconds) : seconds_(stallSeconds) {}
    // The work has moved on (a row read, a table begun).
    void alive();
    // What is left runs without a limit (work that no longer touches the
    // untrusted file).
    void stop();

private:
    unsigned seconds_;
    unsigned calls_ = 0;
};

enum class ChildEnd {
    Done,         // the work returned
    Died,         // the child crashed (a fault, an abort) or ended otherwise without finishing
    Stalled,      // the watchdog ended it
    OutOfMemory,  // it needed more memory than its allowance
    Stopped,      // ended from outside: killed, terminated or interrupted by the user or the system
};

// Runs `work` in a child process and waits for it. A vb::PlatformError the
// work raises is raised again here with the same number and text (another
// exception as -2147467259 with its description). Could not start the child:
// raises -2147467259. `memoryAllowance` is in bytes, 0 for no cap.
ChildEnd runInChild(const std::function<void(Watchdog&)>& work, unsigned stallSeconds, size_t memoryAllowance = 0);

}  // namespace db::detail
