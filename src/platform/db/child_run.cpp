#include "platform/db/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/db/errors.h"
#include "platform/vb/interaction.h"

namespace db::detail {

namespace {

// Exit status of a child whose work raised an error it has reported.
constexpr int kReported = 86;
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
                             unsigned stallSeconds, pid_t parent) {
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
    std::exception_ptr failure;
    try {
        Watchdog watchdog(stallSeconds);
        watchdog.alive();
        work(watchdog);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) ::_exit(0);
    writeAll(reportFd, reportOf(failure));
    ::_exit(kReported);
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

ChildEnd runInChild(const std::function<void(Watchdog&)>& work, unsigned stallSeconds) {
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
        runAsChild(report[1], diagnostics[1], work, stallSeconds, parent);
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
    if (!WIFEXITED(status)) return ChildEnd::Died;
    if (WEXITSTATUS(status) == 0) return ChildEnd::Done;
    if (WEXITSTATUS(status) == kReported && !reported.empty()) raiseReport(reported);
    return ChildEnd::Died;
}

}  // namespace db::detail
