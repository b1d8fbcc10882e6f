/*
 * Starts the running test executable again for one test and follows it through two pipes until it
 * ends. The constructor prepares environment, arguments and pipes, then forks and execs; pump
 * moves what has arrived into the output and progress buffers, and wait alternates pump with a
 * non-blocking check for the child's end. The child knows its role from environment variables,
 * which decide whether it reports progress and enters private namespaces. A negative status_ means
 * the child has not been reaped yet, and the signalling code relies on that.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace testsupport {

namespace {

constexpr const char* kChildVariable = "VARNEL_CHILD_PROCESS";
constexpr const char* kSmallDiskVariable = "VARNEL_CHILD_SMALL_DISK";
// Fixed, because parent and child must agree on the number across exec without passing it along.
constexpr int kProgressFd = 3;

// Stays false unless every step of prepareChildProcess succeeds, so an early return there needs no
// cleanup.
bool g_canMount = false;

bool writeFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The text must go in with a single write: the kernel takes an id map only once and whole, so
    // a short write counts as failure.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Reads what is there on `fd` into `into`; false at the end of the pipe.
bool drain(int fd, std::string& into) {
    // The descriptor must be non-blocking: the loop ends on EAGAIN while the writer lives, and a
    // blocking read would hang there.
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        // Zero bytes is the end of the pipe; any other read error is treated the same way, so the
        // caller closes the descriptor.
        return false;
    }
}

}  // namespace

bool inChildProcess() { return std::getenv(kChildVariable) != nullptr; }

int childProgressFd() { return inChildProcess() ? kProgressFd : -1; }

void reportProgress(const std::string& line) {
    const int fd = childProgressFd();
    if (fd < 0) return;
    const std::string text = line + "\n";
    // A pipe may take only part of the text, so the rest is sent from where the last write
    // stopped. On an error other than EINTR the remainder is dropped.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void prepareChildProcess() {
    if (!inChildProcess() || std::getenv(kSmallDiskVariable) == nullptr) return;
    // A user namespace can only be entered while the process has one thread:
    // here, before the application object starts any.
    const uid_t uid = ::getuid();
    // Both ids are read before unshare, since inside a new user namespace they show as the
    // overflow id until the maps are written.
    const gid_t gid = ::getgid();
    // Root can make a mount namespace directly; another user first needs a user namespace in which
    // it holds that right.
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return;
        // The kernel refuses an unprivileged gid_map until setgroups is denied, so this comes
        // before it.
        writeFile("/proc/self/setgroups", "deny");
        // One id is mapped: for uid 1000 the text is "0 1000 1", making that user root inside the
        // namespace only.
        if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n")) return;
        if (!writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) return;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return;
    }
    // Private propagation for the whole tree keeps later mounts of the child from reaching the
    // parent's namespace.
    g_canMount = ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool canMountTmpfs() { return g_canMount; }

ChildProcess::ChildProcess(const std::string& testName, const ChildOptions& options) {
    // Everything the child needs is made before fork: between fork and exec
    // the child only makes system calls.
    std::vector<std::string> envText;
    // A variable the options set replaces the parent's: getenv finds the
    // first of two entries of one name, which would be the parent's.
    const auto setByOptions = [&options](const std::string& entry) {
        // The "=" is part of the match: an option LANG replaces "LANG=C" but leaves "LANGUAGE=en"
        // alone.
        for (const auto& [name, value] : options.env)
            if (entry.rfind(name + "=", 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // The parent's output file, shard and filter settings are not the child's.
        if (entry.rfind("GTEST_", 0) == 0 || entry.rfind(kChildVariable, 0) == 0 ||
            entry.rfind(kSmallDiskVariable, 0) == 0 || entry.rfind("TMPDIR=", 0) == 0 || setByOptions(entry))
            continue;
        envText.push_back(entry);
    }
    envText.push_back(std::string(kChildVariable) + "=1");
    envText.push_back("TMPDIR=" + temp_.path().string());
    if (options.smallDisk) envText.push_back(std::string(kSmallDiskVariable) + "=1");
    for (const auto& [name, value] : options.env) envText.push_back(name + "=" + value);
    // The child, once it has changed its login, must be able to write here. Returning before the
    // fork leaves pid_ at -1, which is how started() reports failure.
    if (options.login != 0 && ::chown(temp_.path().c_str(), options.login, options.login) != 0) return;
    std::vector<char*> envp;
    // Pointers are taken only after the last push_back, because growth of the vector would move
    // the strings.
    for (auto& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string exe(4096, '\0');
    const ssize_t len = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (len <= 0) return;
    // readlink adds no terminator and gives the length, so the buffer is cut to it.
    exe.resize(static_cast<std::size_t>(len));
    std::string filter = "--gtest_filter=" + testName;
    std::string color = "--gtest_color=no";
    std::vector<char*> argv{exe.data(), filter.data(), color.data(), nullptr};

    int out[2];
    int progress[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (::pipe2(progress, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        // dup2 onto the same number does nothing and would leave close-on-exec set, losing the
        // pipe at exec; the flag is cleared instead.
        if (progress[1] == kProgressFd)
            ::fcntl(kProgressFd, F_SETFD, 0);
        else
            ::dup2(progress[1], kProgressFd);
        // A write past a file-size limit fails with EFBIG instead of ending
        // the process (an ignored signal stays ignored across exec).
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, nullptr);
        // The signal mask survives exec, so signals blocked in the forking thread would stay
        // blocked in the child.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // Groups go first and the user id last: after setuid the process may no longer change the
        // others.
        if (options.login != 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(options.login) != 0 || ::setuid(options.login) != 0))
            ::_exit(126);
        ::execve(exe.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(progress[1]);
    // The parent's write ends are closed by now; while it held them, its reads would never meet
    // the end of the pipes.
    if (child < 0) {
        ::close(out[0]);
        ::close(progress[0]);
        return;
    }
    pid_ = child;
    out_ = out[0];
    progress_fd_ = progress[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    ::fcntl(progress_fd_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    // After a reap the pid may belong to another process, so only an unreaped child is signalled.
    if (pid_ > 0 && status_ < 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (progress_fd_ >= 0) ::close(progress_fd_);
}

void ChildProcess::pump(std::chrono::milliseconds wait) {
    pollfd fds[2];
    nfds_t count = 0;
    if (out_ >= 0) fds[count++] = {out_, POLLIN, 0};
    if (progress_fd_ >= 0) fds[count++] = {progress_fd_, POLLIN, 0};
    if (count == 0) {
        // With both pipes closed there is nothing to poll; sleeping keeps the loop in wait from
        // spinning.
        if (wait.count() > 0) ::usleep(static_cast<useconds_t>(wait.count() * 1000));
        return;
    }
    if (::poll(fds, count, static_cast<int>(wait.count())) <= 0) return;
    if (out_ >= 0 && !drain(out_, output_)) {
        ::close(out_);
        out_ = -1;
    }
    if (progress_fd_ >= 0) {
        const bool open = drain(progress_fd_, partial_);
        std::size_t end;
        // Only text up to a newline is handed on: "a\nb" yields "a" and keeps "b" for the next
        // read.
        while ((end = partial_.find('\n')) != std::string::npos) {
            progress_.push_back(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
        if (!open) {
            ::close(progress_fd_);
            progress_fd_ = -1;
        }
    }
}

void ChildProcess::kill() {
    // Only signals; the status is still collected by wait or the destructor.
    if (pid_ > 0 && status_ < 0) ::kill(pid_, SIGKILL);
}

bool ChildProcess::wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (status_ < 0) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            status_ = status;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
            pump(std::chrono::milliseconds(0));
            return false;
        }
        // Reading while waiting matters: a child that fills a pipe blocks in its write and would
        // never end.
        pump(std::chrono::milliseconds(20));
    }
    // What the child wrote just before its end (the pipes close with it,
    // unless something it started still holds them).
    const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while ((out_ >= 0 || progress_fd_ >= 0) && std::chrono::steady_clock::now() < grace)
        pump(std::chrono::milliseconds(50));
    return true;
}

ChildRun runTestInChild(const std::string& testName, const ChildOptions& options, std::chrono::seconds limit) {
    ChildRun run;
    ChildProcess child(testName, options);
    if (!child.started()) {
        run.output = "the child process could not be started";
        return run;
    }
    const bool ended = child.wait(limit);
    run.output = child.output();
    if (!ended) {
        run.output += "\n[the child did not end within " + std::to_string(limit.count()) + " s and was killed]";
        return run;
    }
    const int status = child.status();
    // The raw wait status is reported: exit code 1 shows as 256, death by SIGKILL as 9.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.output += "\n[the child ended with status " + std::to_string(status) + "]";
        return run;
    }
    // Exit code 0 is not enough, since a filter that matches no test, or a skipped test, also ends
    // with 0.
    if (run.output.find("[  PASSED  ] 1 test.") == std::string::npos ||
        run.output.find("[  SKIPPED ]") != std::string::npos) {
        run.output += "\n[the child did not run and pass exactly " + testName + "]";
        return run;
    }
    run.passed = true;
    return run;
}

}  // namespace testsupport
