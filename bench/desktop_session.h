#pragma once
// One session of the program on a desktop, started and walked as a user
// starts and walks it: the program started as an outside process on the
// display of a desktop (Xvfb and openbox, tests/desktop/x_desktop.h) with
// QT_QPA_PLATFORM=xcb and VARNEL_STARTUP_TIMES=session, keys sent as a
// keyboard sends them, the program's report of its windows
// (platform/ui/timing_report.h) read as it comes, and its CPU time and page
// faults sampled from /proc every millisecond while it runs. All times are
// on the system's monotonic clock in nanoseconds, which the program's report
// uses too.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/x_desktop.h"

extern char** environ;

namespace bench {

inline long long NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Starts `program` with its standard output into a pipe, in this process's
// environment with each variable of `set` ("NAME=value") in place of one of
// the same name; `pid` and `out` (the pipe's end to read) are set, and
// `startedAt` to the time just before the start. False when it could not
// be started.
inline bool SpawnWithOutput(const std::string& program, const std::vector<std::string>& set, pid_t& pid, int& out,
                            long long& startedAt) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        bool replaced = false;
        for (const std::string& s : set) replaced |= v.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
        if (!replaced) env.push_back(v);
    }
    env.insert(env.end(), set.begin(), set.end());
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    startedAt = NowNs();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        pid = -1;
        return false;
    }
    out = fds[0];
    return true;
}

// What the process had used at one moment: CPU time of all its threads (a
// thread that ended counts with what it had used when last seen) and page
// faults.
struct ProcessSample {
    long long at = 0;
    long long cpuNs = 0;
    long minorFaults = 0, majorFaults = 0;
};

// Reads the CPU time and page faults of process `pid` every millisecond on a
// thread of its own, from /proc (schedstat of each thread: its run time in
// nanoseconds, brought up to date when it stops running; stat: the faults of
// the whole process).
class ProcessSampler {
public:
    explicit ProcessSampler(pid_t pid) : pid_(pid), thread_([this] { run(); }) {}
    ~ProcessSampler() {
        stop_ = true;
        thread_.join();
    }
    ProcessSampler(const ProcessSampler&) = delete;
    ProcessSampler& operator=(const ProcessSampler&) = delete;

    // The samples taken so far.
    std::vector<ProcessSample> samples() {
        std::lock_guard<std::mutex> lock(mutex_);
        return samples_;
    }

private:
    void run() {
        while (!stop_) {
            ProcessSample s = take();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                samples_.push_back(s);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ProcessSample take() {
        ProcessSample s;
        const std::string base = "/proc/" + std::to_string(pid_);
        if (DIR* tasks = opendir((base + "/task").c_str())) {
            while (const dirent* e = readdir(tasks)) {
                if (e->d_name[0] == '.') continue;
                std::ifstream in(base + "/task/" + e->d_name + "/schedstat");
                long long ns = 0;
                if (in >> ns) runtime_[e->d_name] = ns;
            }
            closedir(tasks);
        }
        for (const auto& [task, ns] : runtime_) s.cpuNs += ns;
        std::ifstream stat(base + "/stat");
        std::string text;
        std::getline(stat, text);
        // After the command's closing parenthesis: state is field 3, minflt 10, majflt 12.
        const std::size_t close = text.rfind(')');
        if (close != std::string::npos) {
            std::istringstream fields(text.substr(close + 2));
            std::string f;
            for (int i = 3; i <= 12 && fields >> f; ++i) {
                if (i == 10) s.minorFaults = std::atol(f.c_str());
                if (i == 12) s.majorFaults = std::atol(f.c_str());
            }
        }
        s.at = NowNs();
        return s;
    }

    pid_t pid_;
    std::map<std::string, long long> runtime_;
    std::mutex mutex_;
    std::vector<ProcessSample> samples_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A line of the program's report: "exposed uchi 123", or the start-up line
// "main 1 shown 2 menu 1" as kind "main" with `name` "menu" or "nomenu" and
// `at` the time it was shown.
struct ReportLine {
    std::string kind, name;
    long long at = 0;
};

class DesktopSession {
public:
    // Starts `program` on `desktop`; error() says why when it could not.
    DesktopSession(desktoptest::XDesktop& desktop, const std::string& program) : desktop_(desktop) {
        if (!SpawnWithOutput(program,
                             {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + desktop.name(), "VARNEL_STARTUP_TIMES=session"}, pid_,
                             out_, startedAt_)) {
            error_ = "the program could not be started: " + program;
            return;
        }
        sampler_ = std::make_unique<ProcessSampler>(pid_);
    }

    ~DesktopSession() { end(); }
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    long long startedAt() const { return startedAt_; }

    // Ends the program (it is not asked: the session's copy of the
    // installation is thrown away) and returns its peak memory in kB.
    long end() {
        if (pid_ <= 0) return peakKb_;
        sampler_.reset();
        kill(pid_, SIGKILL);
        int status = 0;
        rusage usage{};
        wait4(pid_, &status, 0, &usage);
        peakKb_ = usage.ru_maxrss;
        pid_ = -1;
        close(out_);
        return peakKb_;
    }

    // Presses a key combination ("Return", "alt+m"); returns the time just
    // before the press.
    long long key(const std::string& combination) {
        const long long at = NowNs();
        desktop_.key(combination);
        return at;
    }

    // The first line of the report of `kind` (and window `name`, unless
    // empty) at or after `after`, waiting for it up to 10 s; none when it
    // did not come.
    std::optional<ReportLine> waitFor(const std::string& kind, const std::string& name, long long after) {
        const long long end = NowNs() + 10'000'000'000LL;
        for (;;) {
            for (const ReportLine& l : lines_)
                if (l.kind == kind && (name.empty() || l.name == name) && l.at >= after) return l;
            if (NowNs() >= end || !read(50)) return std::nullopt;
        }
    }

    // The moment the program last used CPU after `after`, once it has used
    // none for `calm` (waiting up to 10 s): the sample that first showed its
    // CPU time as it stayed, or one at `after` when it used none since.
    std::optional<ProcessSample> waitQuiet(long long after,
                                           std::chrono::milliseconds calm = std::chrono::milliseconds(200)) {
        const long long calmNs = calm.count() * 1'000'000LL, end = NowNs() + 10'000'000'000LL;
        for (;;) {
            read(5);
            const std::vector<ProcessSample> s = sampler_->samples();
            std::size_t first = 0;
            while (first + 1 < s.size() && s[first + 1].at < after) ++first;
            std::size_t last = first;
            for (std::size_t i = first + 1; i < s.size(); ++i)
                if (s[i].cpuNs != s[i - 1].cpuNs) last = i;
            if (!s.empty() && s.back().at >= after + calmNs && s.back().at - s[last].at >= calmNs) {
                ProcessSample quiet = s[last];
                if (quiet.at < after) quiet.at = after;
                return quiet;
            }
            if (NowNs() >= end) return std::nullopt;
        }
    }

    // The last sample taken before `at`.
    ProcessSample sampleBefore(long long at) {
        const std::vector<ProcessSample> s = sampler_->samples();
        ProcessSample found;
        for (const ProcessSample& x : s)
            if (x.at < at) found = x;
        return found;
    }

    // Every line read so far, for a message.
    std::string reportText() const {
        std::string t;
        for (const ReportLine& l : lines_) t += l.kind + " " + l.name + "\n";
        return t;
    }

private:
    // Reads what the program wrote, waiting up to `ms` for it; false when
    // the program's output has ended.
    bool read(int ms) {
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = pending_.find('\n')) != std::string::npos; pending_.erase(0, nl + 1)) {
            std::istringstream words(pending_.substr(0, nl));
            ReportLine l;
            words >> l.kind;
            if (l.kind == "main") {
                long long mainAt = 0;
                std::string shown;
                int menu = 0;
                words >> mainAt >> shown >> l.at >> shown >> menu;
                l.name = menu == 1 ? "menu" : "nomenu";
            } else {
                words >> l.name >> l.at;
            }
            lines_.push_back(l);
        }
        return true;
    }

    desktoptest::XDesktop& desktop_;
    pid_t pid_ = -1;
    int out_ = -1;
    long long startedAt_ = 0;
    long peakKb_ = 0;
    std::string error_, pending_;
    std::vector<ReportLine> lines_;
    std::unique_ptr<ProcessSampler> sampler_;
};

}  // namespace bench
