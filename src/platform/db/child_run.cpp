#include "platform/db/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "platform/db/errors.h"
#include "platform/vb/interaction.h"

#if defined(__SANITIZE_ADDRESS__)
#define VARNEL_CHILD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEL_CHILD_ASAN 1
#endif
#endif
#ifdef VARNEL_CHILD_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace db::detail {

namespace {

// Exit status of a child whose work raised an error it has reported.
constexpr int kReported = 86;
// Exit status of a child that ran out of its memory allowance.
constexpr int kOutOfMemory = 87;
// The watchdog is set again once in so many signs of life: often enough for
// a stall of seconds, seldom enough that a million rows cost nothing.
constexpr unsigned kAliveStride = 64;
// How long the parent waits for the child between two rounds of events.
constexpr int kPollMilliseconds = 50;
// What the child writes on standard error (the library's warnings) is passed
// on up to this much: a file the library loops on makes it repeat a warning
// without end.
constexpr size_t kDiagnosticsKept = 64 * 1024;

void writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// The cap on the child's address space, set in the child before its work
// starts; a crash within `margin` of it counts as running out of memory
// (an allocation the cap refused, which the library turns into an abort or
// a null pointer it follows). The margin is wide, three quarters of the
// allowance: a library that grows by doubling its buffers fails on a
// request as large as all it held before, far below the cap.
struct MemoryCap {
    size_t limit = 0, margin = 0, page = 4096;
};
MemoryCap memoryCap;

// The size of this process's address space in bytes (0 when unknown). Only
// calls that are safe in a signal handler, where the child also asks it.
size_t addressSpaceNow(size_t page) {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buf[64];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    size_t pages = 0;
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) pages = pages * 10 + static_cast<size_t>(buf[i] - '0');
    return pages * page;
}

bool atMemoryCap() {
    return memoryCap.limit != 0 && addressSpaceNow(memoryCap.page) + memoryCap.margin >= memoryCap.limit;
}

void onFatalSignal(int sig) {
    if (atMemoryCap()) ::_exit(kOutOfMemory);
    ::raise(sig);  // the handler was reset: the signal now ends the child
}

#ifdef VARNEL_CHILD_ASAN
// The sanitizer ends the process itself when an allocation fails.
void onSanitizerDeath() {
    if (atMemoryCap()) ::_exit(kOutOfMemory);
}
#endif

// Caps the child's address space at `limit` and lets a crash at the cap end
// the child as having run out of memory.
void capMemory(size_t limit, size_t allowance) {
    memoryCap.page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    memoryCap.limit = limit;
    memoryCap.margin = allowance / 4 * 3;
    rlimit r{};
    ::getrlimit(RLIMIT_AS, &r);
    r.rlim_cur = r.rlim_max == RLIM_INFINITY ? limit : std::min<rlim_t>(limit, r.rlim_max);
    ::setrlimit(RLIMIT_AS, &r);
    // The handler runs on a stack of its own: the failing allocation may
    // have been the stack's.
    static char handlerStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction fatal {};
    fatal.sa_handler = onFatalSignal;
    fatal.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&fatal.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGTRAP, SIGILL}) ::sigaction(sig, &fatal, nullptr);
#ifdef VARNEL_CHILD_ASAN
    __sanitizer_set_death_callback(onSanitizerDeath);
#endif
}

// The error the work raised, as the child reports it: number, line feed, text.
std::string reportOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const vb::PlatformError& e) {
        return std::to_string(e.number()) + "\n" + e.text();
    } catch (const std::exception& e) {
        return std::to_string(err::Unspecified) + "\n" + vb::errorText(err::Unspecified) + " (" + e.what() + ")";
    } catch (...) {
    }
    return std::to_string(err::Unspecified) + "\n" + vb::errorText(err::Unspecified);
}

[[noreturn]] void raiseReport(const std::string& report) {
    const size_t nl = report.find('\n');
    if (nl == std::string::npos) raise(err::Unspecified, vb::errorText(err::Unspecified));
    raise(std::atoi(report.substr(0, nl).c_str()), report.substr(nl + 1));
}

// The child's side: runs the work with the watchdog set, reports an error
// on the pipe, and ends without touching anything of the parent's.
[[noreturn]] void runAsChild(int reportFd, int diagnosticsFd, const std::function<void(Watchdog&)>& work,
                             unsigned stallSeconds, pid_t parent, size_t memoryLimit, size_t memoryAllowance) {
    // Nothing is left to read for once the program has ended.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    ::dup2(diagnosticsFd, STDERR_FILENO);
    ::close(diagnosticsFd);
    struct sigaction dflt {};
    dflt.sa_handler = SIG_DFL;
    ::sigaction(SIGALRM, &dflt, nullptr);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    ::sigprocmask(SIG_UNBLOCK, &alarm, nullptr);
    if (memoryLimit != 0) capMemory(memoryLimit, memoryAllowance);
    std::exception_ptr failure;
    try {
        Watchdog watchdog(stallSeconds);
        watchdog.alive();
        work(watchdog);
    } catch (const std::bad_alloc&) {
        if (memoryLimit != 0) ::_exit(kOutOfMemory);
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) ::_exit(0);
    writeAll(reportFd, reportOf(failure));
    ::_exit(kReported);
}

// The signals that end a process from outside (a kill, the end of a
// session, the system making room): no fault of the file being read.
bool stoppedFromOutside(int sig) {
    return sig == SIGKILL || sig == SIGTERM || sig == SIGINT || sig == SIGHUP || sig == SIGQUIT;
}

// Reads what is there (false at the end of the pipe).
bool readSome(int fd, std::string& into) {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into.append(buf, static_cast<size_t>(n));
        return true;
    }
}

}  // namespace

void Watchdog::alive() {
    if (calls_++ % kAliveStride == 0) ::alarm(seconds_);
}

void Watchdog::stop() { ::alarm(0); }

ChildEnd runInChild(const std::function<void(Watchdog&)>& work, unsigned stallSeconds, size_t memoryAllowance) {
    // The cap counts from what the program holds now, which the child starts with.
    // Without a size to count from there is no cap.
    const size_t now = memoryAllowance == 0 ? 0 : addressSpaceNow(static_cast<size_t>(::sysconf(_SC_PAGESIZE)));
    const size_t memoryLimit = now == 0 ? 0 : now + memoryAllowance;
    int report[2], diagnostics[2];
    if (::pipe2(report, O_CLOEXEC) != 0) raise(err::Unspecified, vb::errorText(err::Unspecified));
    if (::pipe2(diagnostics, O_CLOEXEC) != 0) {
        ::close(report[0]);
        ::close(report[1]);
        raise(err::Unspecified, vb::errorText(err::Unspecified));
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        ::close(diagnostics[0]);
        runAsChild(report[1], diagnostics[1], work, stallSeconds, parent, memoryLimit, memoryAllowance);
    }
    ::close(report[1]);
    ::close(diagnostics[1]);
    if (pid < 0) {
        ::close(report[0]);
        ::close(diagnostics[0]);
        raise(err::Unspecified, vb::errorText(err::Unspecified));
    }

    // Both pipes end when the child does; until then events run between short waits.
    std::string reported, diagnosed;
    size_t passedOn = 0;
    pollfd ends[2] = {{report[0], POLLIN, 0}, {diagnostics[0], POLLIN, 0}};
    while (ends[0].fd >= 0 || ends[1].fd >= 0) {
        const int ready = ::poll(ends, 2, kPollMilliseconds);
        if (ready < 0 && errno != EINTR) break;
        for (pollfd& end : ends) {
            if (end.fd < 0 || end.revents == 0) continue;
            std::string& into = &end == &ends[0] ? reported : diagnosed;
            if (!readSome(end.fd, into)) {
                ::close(end.fd);
                end.fd = -1;
            }
        }
        if (passedOn < kDiagnosticsKept && !diagnosed.empty()) {
            const size_t pass = std::min(diagnosed.size(), kDiagnosticsKept - passedOn);
            writeAll(STDERR_FILENO, diagnosed.substr(0, pass) + (passedOn + pass == kDiagnosticsKept ? "\n" : ""));
            passedOn += pass;
        }
        diagnosed.clear();
        vb::DoEvents();
    }
    for (const pollfd& end : ends)
        if (end.fd >= 0) ::close(end.fd);
    int status = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(pid, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    if (reaped != pid) return ChildEnd::Died;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return ChildEnd::Stalled;
    if (WIFSIGNALED(status) && stoppedFromOutside(WTERMSIG(status))) return ChildEnd::Stopped;
    if (!WIFEXITED(status)) return ChildEnd::Died;
    if (WEXITSTATUS(status) == 0) return ChildEnd::Done;
    if (WEXITSTATUS(status) == kOutOfMemory && memoryLimit != 0) return ChildEnd::OutOfMemory;
    if (WEXITSTATUS(status) == kReported && !reported.empty()) raiseReport(reported);
    return ChildEnd::Died;
}

}  // namespace db::detail
