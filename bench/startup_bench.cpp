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
//
// Fresh sessions on a desktop (BM_FreshSessionBreakdown): the benchmark
// starts a virtual X server with the window manager openbox (as the desktop
// tests do: the first free display from VARNEL_DESKTOP_FIRST_DISPLAY), and
// for each sample a new process of the program on a new copy of the
// installation (QT_QPA_PLATFORM=xcb, VARNEL_STARTUP_TIMES=session), which
// it walks with keys as a user does: the main menu, 積算 (the job form), job
// 11, 見積作成 (the breakdown), then 再計算 twice (機能 → 再計算, はい). Job
// 11 is the generated job the goals of the breakdown name
// (bench/generated_job.h: 999 breakdown lines, a third of them on composed
// job prices whose sheets nest three deep, over 100,000 basic prices),
// written once into a copy of the installation beside the sample's job 1
// and walked there once, so that every session starts from the job as a
// recalculation through the windows leaves it; each session copies that
// installation anew. It
// times, from the key that asked, the breakdown's first opening until its
// window was shown, mapped (exposed) and drawn, and until the program was
// quiet (no CPU used for 200 ms), with the CPU time and page faults of the
// program over it; 再計算's question until it was drawn; and the first and
// the repeated 再計算 from はい until the program was quiet. The program
// reports when its windows were shown, exposed and drawn
// (platform/ui/timing_report.h); its CPU time and page faults are read from
// /proc every millisecond (bench/desktop_session.h). Sessions of the
// reference program are taken in turn with this one's, each first in every
// other repetition. The sessions to take: 9, or --benchmark_repetitions.
// Without a desktop (no Xvfb or openbox) the case is not run and says why,
// in the run's skip log too (VARNEL_SKIP_LOG); under CI=true that fails.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "bench/desktop_session.h"
#include "bench/generated_job.h"
#include "bench/ratio_reporter.h"
#include "bench/repetitions.h"
#include "job/state.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/file_names.h"
#include "shell/state.h"
#include "store/in_step_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "tests/support/installation_copy.h"

namespace {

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

// One start of a program up to its first window; `extraEnv` is set in
// its environment.
bool StartOnce(const std::string& path, StartUp& out, const char* extraEnv = nullptr) {
    std::vector<std::string> set = {"QT_QPA_PLATFORM=offscreen", "VARNEL_STARTUP_TIMES=1"};
    if (extraEnv != nullptr) set.push_back(extraEnv);
    pid_t pid = 0;
    int report = -1;
    long long start = 0;
    if (!bench::SpawnWithOutput(path, set, pid, report, start)) return false;
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(report, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(report);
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
        if (!StartedReference().empty() && StartOnce(StartedReference(), r) && r.menu) ReferenceStarts().push_back(r);
        StartUp f;
        if (StartOnce(VARNEL_FLOOR_PATH, f)) FloorStarts().push_back(f);
        if (StartOnce(VARNEL_FLOOR_PATH, f, "VARNEL_FLOOR_WINDOW=1")) FloorWindowStarts().push_back(f);
    }
}
BENCHMARK(BM_StartToMainMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::Repetitions(15))
    ->ReportAggregatesOnly(true);

// The medians of the starts to the main menu, beside the floor and the reference.
void PrintStarts() {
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
    if (Starts().empty()) return;
    const Medians own = medians(Starts());
    std::printf("\n%-24s %14s %14s   %-16s %s\n", "median of starts", "to main menu", "before main", "load (1 5 15)",
                "peak of the program");
    std::printf("%-24s %14s %14s   %-16s %s\n", "StartToMainMenu", bench::Duration(own.toMenu).c_str(),
                bench::Duration(own.beforeMain).c_str(), bench::LoadAverage().c_str(),
                bench::Megabytes(own.peak).c_str());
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
}

// ---- fresh sessions on a desktop ------------------------------------------------

constexpr int kScreenWidth = 1366, kScreenHeight = 768;

std::unique_ptr<desktoptest::XDesktop>& Desktop() {
    static std::unique_ptr<desktoptest::XDesktop> d;
    return d;
}

// What one session measured, in seconds from the key that asked.
struct Session {
    double menuDrawn = 0;  // from the start of the process
    double shown = 0, exposed = 0, drawn = 0, quiet = 0, cpu = 0;
    long faults = 0;
    double askDrawn = 0;  // 再計算's question
    double recalc = 0, recalcCpu = 0;
    long recalcFaults = 0;
    double again = 0;  // the repeated 再計算
    long peakKb = 0;
};

double Seconds(long long ns) { return static_cast<double>(ns) / 1e9; }

// The generated job the sessions open, beside the sample's job 1.
constexpr int32_t kJobNo = 11;

// Walks one session of the program `started` (its own copy of an
// installation); false with `why` when a step did not come.
bool Walk(const std::string& started, Session& out, std::string& why) {
    bench::DesktopSession s(*Desktop(), started);
    if (!s.ok()) {
        why = s.error();
        return false;
    }
    const auto fail = [&](const std::string& step) {
        why = step + " did not come; the program reported:\n" + s.reportText();
        return false;
    };
    const auto menu = s.waitFor("drawn", "MainMenu", 0);
    if (!menu) return fail("the main menu");
    out.menuDrawn = Seconds(menu->at - s.startedAt());
    if (!s.waitQuiet(menu->at)) return fail("quiet after the main menu");
    long long at = s.key("Return");
    const auto jobForm = s.waitFor("drawn", "KTOROKU", at);
    if (!jobForm || !s.waitQuiet(jobForm->at)) return fail("the job form (積算)");
    Desktop()->type(std::to_string(kJobNo));
    at = s.key("Return");
    if (!s.waitQuiet(at)) return fail("job " + std::to_string(kJobNo) + " shown in the job form");

    // 見積作成: the breakdown's first opening.
    at = s.key("alt+m");
    const bench::ProcessSample before = s.sampleBefore(at);
    const auto shown = s.waitFor("shown", "uchi", at);
    const auto exposed = s.waitFor("exposed", "uchi", at);
    const auto drawn = s.waitFor("drawn", "uchi", at);
    if (!shown || !exposed || !drawn) return fail("the breakdown (見積作成)");
    const auto quiet = s.waitQuiet(at);
    if (!quiet) return fail("quiet after the breakdown's opening");
    out.shown = Seconds(shown->at - at);
    out.exposed = Seconds(exposed->at - at);
    out.drawn = Seconds(drawn->at - at);
    out.quiet = Seconds(quiet->at - at);
    out.cpu = Seconds(quiet->cpuNs - before.cpuNs);
    out.faults = quiet->minorFaults + quiet->majorFaults - before.minorFaults - before.majorFaults;

    // 機能 → 再計算, はい: once, and again.
    for (int run = 1; run <= 2; ++run) {
        at = s.key("alt+i");
        if (!s.waitQuiet(at)) return fail("the menu 機能");
        at = s.key("c");
        const auto ask = s.waitFor("drawn", "QMessageBox", at);
        if (!ask || !s.waitQuiet(ask->at)) return fail("再計算's question");
        if (run == 1) out.askDrawn = Seconds(ask->at - at);
        at = s.key("Return");
        const bench::ProcessSample beforeRun = s.sampleBefore(at);
        // The run shows its stop dialog: the question was answered はい.
        if (!s.waitFor("shown", "CASTOP2", at)) return fail("再計算's run");
        const auto done = s.waitQuiet(at);
        if (!done) return fail("quiet after 再計算");
        if (run == 1) {
            out.recalc = Seconds(done->at - at);
            out.recalcCpu = Seconds(done->cpuNs - beforeRun.cpuNs);
            out.recalcFaults = done->minorFaults + done->majorFaults - beforeRun.minorFaults - beforeRun.majorFaults;
        } else {
            out.again = Seconds(done->at - at);
        }
    }
    out.peakKb = s.end();
    return true;
}

// Walks one session of `program` on a copy of its installation made anew
// for the session.
bool WalkSession(const std::string& program, const std::string& copyName, Session& out, std::string& why) {
    return Walk(CopiedProgram(program, copyName), out, why);
}

// A copy of the installation of `program` (in `name`) whose data area holds
// the generated job as job kJobNo, the basic master grown to 100,000
// prices, and the program walked there once (its 再計算 writing the prices
// and totals as the windows leave them). Returns the copy's program, "" with
// `why` when the walk failed.
std::string WithGeneratedJob(const std::string& program, const std::string& name, std::string& why) {
    namespace fs = std::filesystem;
    const std::string copy = CopiedProgram(program, name);
    const std::string programFolder = fs::path(copy).parent_path().string();
    shell::state().reset();
    store::state().reset();
    job::state().reset();
    store::SlotIndex::forgetAll();
    store::ForgetFilesInStep();
    vb::setProgramFolder(programFolder);
    shell::state().DataFolderPath = programFolder + "/" + std::string(shell::files::kEdition) + "/";
    shell::state().DateMode = "1";
    shell::state().CurrentDistrict = 13;
    bench::WriteBasicPrices();
    bench::RegisterGeneratedJob(kJobNo, bench::kFullJob);
    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();
    Session once;
    if (!Walk(copy, once, why)) return {};
    return copy;
}

// The installations with the generated job the sessions copy (set in main).
std::string& SessionProgram() {
    static std::string p;
    return p;
}
std::string& SessionReference() {
    static std::string p;
    return p;
}
std::string& SessionSetUpFailure() {
    static std::string why;
    return why;
}

std::vector<Session>& Sessions() {
    static std::vector<Session> s;
    return s;
}
std::vector<Session>& ReferenceSessions() {
    static std::vector<Session> s;
    return s;
}

void BM_FreshSessionBreakdown(benchmark::State& bs) {
    static int turn = 0;
    if (SessionProgram().empty()) {
        bs.SkipWithError(("the installation with the generated job: " + SessionSetUpFailure()).c_str());
        return;
    }
    const bool withReference = !SessionReference().empty();
    for (auto _ : bs) {
        // The reference first in every other session, so that a slower
        // spell of the machine falls on both alike.
        const bool referenceFirst = withReference && turn++ % 2 == 1;
        Session ref;
        std::string why;
        if (referenceFirst && WalkSession(SessionReference(), "reference_session", ref, why))
            ReferenceSessions().push_back(ref);
        Session own;
        if (!WalkSession(SessionProgram(), "session", own, why)) {
            bs.SkipWithError(why.c_str());
            return;
        }
        bs.SetIterationTime(own.drawn);
        Sessions().push_back(own);
        if (withReference && !referenceFirst && WalkSession(SessionReference(), "reference_session", ref, why))
            ReferenceSessions().push_back(ref);
    }
}

// The medians of the sessions, a line per measure, this program's beside
// the reference's.
void PrintSessions() {
    if (Sessions().empty()) return;
    const bool withReference = !ReferenceSessions().empty();
    struct Measure {
        const char* name;
        std::function<double(const Session&)> of;
        bool count;
    };
    const Measure measures[] = {
        {"start to the main menu drawn", [](const Session& s) { return s.menuDrawn; }, false},
        {"breakdown: shown", [](const Session& s) { return s.shown; }, false},
        {"breakdown: mapped", [](const Session& s) { return s.exposed; }, false},
        {"breakdown: drawn", [](const Session& s) { return s.drawn; }, false},
        {"breakdown: quiet", [](const Session& s) { return s.quiet; }, false},
        {"breakdown: CPU", [](const Session& s) { return s.cpu; }, false},
        {"breakdown: page faults", [](const Session& s) { return static_cast<double>(s.faults); }, true},
        {"再計算's question drawn", [](const Session& s) { return s.askDrawn; }, false},
        {"first 再計算: quiet", [](const Session& s) { return s.recalc; }, false},
        {"first 再計算: CPU", [](const Session& s) { return s.recalcCpu; }, false},
        {"first 再計算: page faults", [](const Session& s) { return static_cast<double>(s.recalcFaults); }, true},
        {"再計算 again: quiet", [](const Session& s) { return s.again; }, false},
    };
    const auto median = [](const std::vector<Session>& sessions, const Measure& m) {
        std::vector<double> v;
        for (const Session& s : sessions) v.push_back(m.of(s));
        return bench::Median(v);
    };
    const auto text = [](double v, bool count) {
        return count ? std::to_string(static_cast<long>(v)) : bench::Duration(v);
    };
    std::printf("\nfresh sessions on the desktop (%s, Xvfb %dx%d and openbox), job %d (%d breakdown lines, "
                "%d basic prices), median of %zu sessions%s\n",
                Desktop()->name().c_str(), kScreenWidth, kScreenHeight, kJobNo, bench::kFullJob.lines,
                bench::kBasicRecords, Sessions().size(),
                withReference ? (", " + std::to_string(ReferenceSessions().size()) + " of the reference").c_str() : "");
    std::printf("%-30s %14s", "measure", "this program");
    if (withReference) std::printf(" %14s %10s", "reference", "ref/this");
    std::printf("\n");
    for (const Measure& m : measures) {
        const double own = median(Sessions(), m);
        // The labels hold Japanese: pad by what the terminal shows, 2 columns a character.
        std::string label = m.name;
        int columns = 0;
        for (unsigned char c : label) columns += (c & 0xC0) != 0x80 ? ((c >= 0xE0) ? 2 : 1) : 0;
        label.append(static_cast<std::size_t>(std::max(0, 30 - columns)), ' ');
        std::printf("%s %14s", label.c_str(), text(own, m.count).c_str());
        if (withReference) {
            const double ref = median(ReferenceSessions(), m);
            std::printf(" %14s %9.2fx", text(ref, m.count).c_str(), own > 0 ? ref / own : 0.0);
        }
        std::printf("\n");
    }
    long peak = 0;
    for (const Session& s : Sessions()) peak = std::max(peak, s.peakKb);
    std::printf("load (1 5 15) %s; peak of the program %s\n", bench::LoadAverage().c_str(),
                bench::Megabytes(peak).c_str());
}

// Whether the filter given selects the case `name` (Google Benchmark's
// rule: a regular expression searched for in the name, "-" in front to
// leave out what it matches).
bool Selected(const std::string& name) {
    std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "all") return true;
    const bool negative = filter[0] == '-';
    if (negative) filter.erase(0, 1);
    return std::regex_search(name, std::regex(filter, std::regex::extended)) != negative;
}

// The desktop for the sessions, when the filter asks for them: false, with
// the reason said and logged, when there is none here.
bool StartDesktop() {
    Desktop() = std::make_unique<desktoptest::XDesktop>(kScreenWidth, kScreenHeight);
    if (Desktop()->ready()) return true;
    const std::string line = "bench_startup_bench BM_FreshSessionBreakdown: " + Desktop()->error();
    std::printf("%s (the case is not run)\n", line.c_str());
    if (const char* log = std::getenv("VARNEL_SKIP_LOG"); log != nullptr && *log != 0) {
        // One write of the whole line: tests run side by side append to one file.
        const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const std::string text = line + "\n";
            [[maybe_unused]] const ssize_t n = write(fd, text.data(), text.size());
            close(fd);
        }
    }
    return false;
}

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i) repetitionsGiven |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("program", Program());
    if (!Reference().empty()) benchmark::AddCustomContext("reference", Reference());
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    StartedProgram() = CopiedProgram(Program(), "program");
    if (!Reference().empty()) StartedReference() = CopiedProgram(Reference(), "reference");
    bool desktopMissing = false;
    if (Selected("BM_FreshSessionBreakdown")) {
        if (StartDesktop()) {
            std::fprintf(stderr, "writing the installation with the generated job ...\n");
            std::string why;
            SessionProgram() = WithGeneratedJob(Program(), "job_program", why);
            if (SessionProgram().empty()) SessionSetUpFailure() = why;
            if (!Reference().empty() && !SessionProgram().empty()) {
                SessionReference() = WithGeneratedJob(Reference(), "job_reference", why);
                if (SessionReference().empty())
                    std::fprintf(stderr, "the reference's installation with the generated job: %s\n", why.c_str());
            }
            auto* b = benchmark::RegisterBenchmark("BM_FreshSessionBreakdown", BM_FreshSessionBreakdown)
                          ->UseManualTime()
                          ->Unit(benchmark::kMillisecond)
                          ->Iterations(1)
                          ->ReportAggregatesOnly(true);
            if (!repetitionsGiven) b->Repetitions(bench::Repetitions(9));
        } else {
            desktopMissing = true;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintStarts();
    PrintSessions();
    Desktop().reset();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "varnel_startup", ignored);
    // CI has the desktop installed (scripts/setup.sh): there it must run.
    return desktopMissing && InCi() ? 1 : 0;
}
