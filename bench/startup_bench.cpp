// The program's start-up as a user sees it: the program started as an
// outside process on the sample installation of its build (offscreen), timed
// from the start of the process to its main menu being up, and the part of
// that before main() (the dynamic linking and the static initialisers).
//
//   bench_startup_bench [--benchmark_filter=...]   (VARNEL_PROGRAM=path runs another build's program)
//
// VARNEL_REFERENCE_PROGRAM=path starts another build's program (the code
// before a change) in turn with this one, start for start, so that both see
// the same load; the table then gives both and their ratio.
//
// Beside them, start for start, the floor under any start-up of this
// program (bench/startup_floor): a program linked to the same shared
// libraries that does nothing of its own, once returning from main() at
// once (the loading of the libraries) and once showing a plain window with
// a menu bar and a line of Japanese text (Qt's own start-up to a window).
//
// Each program is started from a copy of its build's sample installation in
// the temporary folder, made once before the runs: started where its build
// wrote it, the program would take the lock of the build's sample area and
// write its settings beside itself, in the installation scripts/run.sh gives
// the user.
//
// The program is told by VARNEL_STARTUP_TIMES to say when main() began and
// when its first window was up (one monotonic clock for both processes), and
// to end there. The table at the end gives the medians, the load average and
// the largest peak memory of the program over the runs.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "tests/support/installation_copy.h"

extern char** environ;

namespace {

long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

std::string Program() {
    const char* p = std::getenv("VARNEL_PROGRAM");
    return p != nullptr ? p : VARNEL_PROGRAM_PATH;
}

// The program to compare with; empty without one.
std::string Reference() {
    const char* p = std::getenv("VARNEL_REFERENCE_PROGRAM");
    return p != nullptr ? p : "";
}

// Where the runs start `program` from: the same program in a copy of the
// installation its folder belongs to (the program folder and the folders
// beside it), under the temporary folder in `name`.
std::string CopiedProgram(const std::string& program, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path exe(program), folder = exe.parent_path();
    const fs::path to = fs::temp_directory_path() / "varnel_startup" / name;
    fs::remove_all(to);
    return (testsupport::copyInstallation(folder.parent_path(), to, folder.filename().string()) / exe.filename())
        .string();
}

// The copies the runs start (set in main).
std::string& StartedProgram() {
    static std::string p;
    return p;
}
std::string& StartedReference() {
    static std::string p;
    return p;
}

struct StartUp {
    double toMenu = 0, beforeMain = 0;  // seconds
    bool menu = false;
    long peakKb = 0;
};

// One start of a program up to its first window; `extraEnv` is added to
// its environment.
bool StartOnce(const std::string& path, StartUp& out, const char* extraEnv = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) != 0) env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("VARNEL_STARTUP_TIMES=1");
    if (extraEnv != nullptr) env.push_back(extraEnv);
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    const long long start = MonotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    long long mainAt = 0, shownAt = 0;
    int menu = 0;
    if (std::sscanf(text.c_str(), "main %lld shown %lld menu %d", &mainAt, &shownAt, &menu) != 3) return false;
    out.toMenu = static_cast<double>(shownAt - start) / 1e9;
    out.beforeMain = static_cast<double>(mainAt - start) / 1e9;
    out.menu = menu == 1;
    out.peakKb = usage.ru_maxrss;
    return true;
}

std::vector<StartUp>& Starts() {
    static std::vector<StartUp> s;
    return s;
}

std::vector<StartUp>& ReferenceStarts() {
    static std::vector<StartUp> s;
    return s;
}

// The floor: the libraries alone, and Qt's own way to a first window.
std::vector<StartUp>& FloorStarts() {
    static std::vector<StartUp> s;
    return s;
}

std::vector<StartUp>& FloorWindowStarts() {
    static std::vector<StartUp> s;
    return s;
}

void BM_StartToMainMenu(benchmark::State& bs) {
    for (auto _ : bs) {
        StartUp s;
        if (!StartOnce(StartedProgram(), s)) {
            bs.SkipWithError(("the program did not report its start-up: " + Program()).c_str());
            return;
        }
        if (!s.menu) bs.SkipWithError("the program did not reach its main menu");
        bs.SetIterationTime(s.toMenu);
        Starts().push_back(s);
        // The reference right after, outside the timed figure of this case.
        StartUp r;
        if (!StartedReference().empty() && StartOnce(StartedReference(), r) && r.menu)
            ReferenceStarts().push_back(r);
        StartUp f;
        if (StartOnce(VARNEL_FLOOR_PATH, f)) FloorStarts().push_back(f);
        if (StartOnce(VARNEL_FLOOR_PATH, f, "VARNEL_FLOOR_WINDOW=1")) FloorWindowStarts().push_back(f);
    }
}
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("program", Program());
    if (!Reference().empty()) benchmark::AddCustomContext("reference", Reference());
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    StartedProgram() = CopiedProgram(Program(), "program");
    if (!Reference().empty()) StartedReference() = CopiedProgram(Reference(), "reference");
    benchmark::RunSpecifiedBenchmarks();
    struct Medians {
        double toMenu = 0, beforeMain = 0;
        long peak = 0;
    };
    const auto medians = [](const std::vector<StartUp>& starts) {
        std::vector<double> toMenu, beforeMain;
        Medians m;
        for (const StartUp& s : starts) {
            toMenu.push_back(s.toMenu);
            beforeMain.push_back(s.beforeMain);
            m.peak = std::max(m.peak, s.peakKb);
        }
        m.toMenu = bench::Median(toMenu);
        m.beforeMain = bench::Median(beforeMain);
        return m;
    };
    const Medians own = medians(Starts());
    std::printf("\n%-24s %14s %14s   %-16s %s\n", "median of starts", "to main menu", "before main", "load (1 5 15)",
                "peak of the program");
    std::printf("%-24s %14s %14s   %-16s %s\n", "StartToMainMenu", bench::Duration(own.toMenu).c_str(),
                bench::Duration(own.beforeMain).c_str(), bench::LoadAverage().c_str(), bench::Megabytes(own.peak).c_str());
    const Medians floor = medians(FloorStarts()), floorWindow = medians(FloorWindowStarts());
    std::printf("%-24s %14s %14s   %-16s %s\n", "floor: libraries only", "-", bench::Duration(floor.beforeMain).c_str(),
                "", bench::Megabytes(floor.peak).c_str());
    std::printf("%-24s %14s %14s   %-16s %s\n", "floor: a Qt window", bench::Duration(floorWindow.toMenu).c_str(),
                bench::Duration(floorWindow.beforeMain).c_str(), "", bench::Megabytes(floorWindow.peak).c_str());
    if (!ReferenceStarts().empty()) {
        const Medians ref = medians(ReferenceStarts());
        std::printf("%-24s %14s %14s   %-16s %s\n", "reference", bench::Duration(ref.toMenu).c_str(),
                    bench::Duration(ref.beforeMain).c_str(), "", bench::Megabytes(ref.peak).c_str());
        std::printf("%-24s %13.2fx %13.2fx   (reference / this program)\n", "ratio",
                    own.toMenu > 0 ? ref.toMenu / own.toMenu : 0.0,
                    own.beforeMain > 0 ? ref.beforeMain / own.beforeMain : 0.0);
    }
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "varnel_startup", ignored);
    return 0;
}
