// A price-database browser's opening on a generated database of 200 MB (and
// of 2 MB, the size the smoke run takes): the steps the window takes before
// it draws its tree (the connection on the browser's connection string,
// proven as it opens, then every level of its class tree read), timed
// five ways side by side in one run:
//
//   first           the first opening of the file: its check runs (every
//                   page, and every row of the class and price tables)
//   later           an opening while the file is unchanged: the check's kept
//                   verdict answers
//   unchecked       the same opening with the check switched off, as the
//                   browser opened before the check was made
//   next session    the first opening in a fresh process (a new session of
//                   the program) of the file whose verdict the first opening
//                   kept in the verdict file of the program folder
//   next unchecked  the first opening in a fresh process with the check
//                   switched off
//
//   bench_db_open_bench [--benchmark_filter=/200/]
//
// Each repetition of the case times one first opening (its verdict and the
// verdict file removed first; Google Benchmark's own table shows these),
// then 20 later and 20 unchecked openings in turn, each pair in the other
// order than the one before, so that a slower spell of the shared machine
// falls on both, then 10 pairs of fresh processes in turn the same way. A
// fresh process is this program started again with --next-session; it
// times its one opening from the connection's opening to the tree read
// (the program's own start-up, the same for both, is left out) and prints
// it. The table at the end gives the medians, later as a multiple of
// unchecked and next session as a multiple of next unchecked, whether all
// read the same class rows, and the load average. The file lies in the
// system's page cache, as a file just opened or written does: the check's
// cost is the engine's reading, not the disk's.
//
// The database is the sample installation's db201910.mdb with its price
// table 単価 grown by copies of its rows to the size asked, written once into
// a temporary folder (VARNEL_BENCH_KEEP_AREA=1 uses the one an earlier run
// wrote).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench_folders.h"
#include "bench/ratio_reporter.h"
#include "bench/repetitions.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/state.h"
#include "platform/db/verdict_store.h"
#include "platform/vb/paths.h"
#include "platform/vb/reset_registry.h"
#include "pricedb/class_tree.h"
#include "pricedb/price_db_locations.h"
#include "shell/state.h"
#include "tools/sample_price_dbs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPairsPerRepetition = 20;
constexpr int kSessionPairsPerRepetition = 10;

// The database of `megabytes`, written when it is not there yet.
std::string DatabaseOf(int megabytes) {
    const bench::BenchFolders folders = bench::FoldersNamed("db_open");
    const fs::path folder = folders.under("db_" + std::to_string(megabytes));
    const fs::path file = folder / "db201910.mdb", marker = folder / "written";
    // Written once per run, or taken from an earlier run when asked.
    static std::map<int, bool> written;
    if (written[megabytes] || (std::getenv("VARNEL_BENCH_KEEP_AREA") != nullptr && fs::exists(marker)))
        return file.string();
    written[megabytes] = true;
    std::fprintf(stderr, "writing a database of %d MB in %s ...\n", megabytes, folder.c_str());
    fs::remove_all(folder);
    fs::create_directories(folder);
    sample::writeSamplePriceDatabases(folder.string());
    const uintmax_t target = static_cast<uintmax_t>(megabytes) << 20;
    {
        db::Connection c;
        c.open(file.string());
        while (fs::file_size(file) < target) {
            // Doubled while far from the size, then grown by the rows the
            // rest takes at the size of a row so far.
            db::Recordset rows;
            rows.open("SELECT count(*) AS n FROM 単価", c);
            const double n = rows.field("n").toDouble();
            const double perRow = static_cast<double>(fs::file_size(file)) / n;
            const auto more = static_cast<int64_t>(std::min(n, (static_cast<double>(target - fs::file_size(file)) / perRow) + 1));
            c.execute("INSERT INTO 単価 SELECT * FROM 単価 LIMIT ?", {db::Value(more)});
        }
    }
    std::ofstream(marker) << "done\n";
    bench::SettleWrittenFiles();
    std::fprintf(stderr, "done: %.0f MB\n", static_cast<double>(fs::file_size(file)) / (1 << 20));
    return file.string();
}

// The browser's opening: its connection proven as it opens, then its tree's
// class levels read. The class rows read.
size_t OpenBrowser() {
    const db::Connection c = pricedb::NewDbConnection(pricedb::Browser::Published);
    size_t rows = 0;
    for (int level = 1; level <= pricedb::TreeLevels(pricedb::Browser::Published); ++level)
        rows += pricedb::ReadClassLevel(c, pricedb::Browser::Published, 0, level).size();
    return rows;
}

double Timed(size_t& rows) {
    const auto start = Clock::now();
    rows = OpenBrowser();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The browser set on `file`, its verdicts kept in `programFolder`.
void UseDatabase(const std::string& file, const std::string& programFolder) {
    vb::resetSharedState();
    // No settings file: the browser opens the path in force without asking.
    shell::state().PriceDbIniPath = (fs::path(file).parent_path() / "none.ini").string();
    shell::state().PriceDbPath = file;
    pricedb::ReadDbLocation(pricedb::Browser::Published, [](const shell::LocationSetting&) -> int16_t { return 1; });
    db::state().verdictFolder = programFolder;
}

std::string ProgramFolderOf(const std::string& file) { return (fs::path(file).parent_path() / "prog").string(); }

// The fresh process's part: one opening, its time and rows printed.
int NextSession(const std::string& file, bool checked) {
    UseDatabase(file, ProgramFolderOf(file));
    db::state().checkFiles = checked;
    size_t rows = 0;
    const double seconds = Timed(rows);
    std::printf("%.9f %zu\n", seconds, rows);
    return 0;
}

// Starts this program again as a fresh session opening `file`; its time
// (negative when it failed) and rows.
double InFreshProcess(const std::string& file, bool checked, size_t& rows) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl("/proc/self/exe", "bench_db_open_bench", "--next-session", file.c_str(), checked ? "checked" : "unchecked",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    double seconds = -1;
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(text.c_str(), "%lf %zu", &seconds, &rows) != 2)
        return -1;
    return seconds;
}

struct Openings {
    std::vector<double> first, later, unchecked, nextSession, nextUnchecked;
    std::vector<size_t> rows;  // class rows read, by each kind of opening
    uintmax_t bytes = 0;
    int failedSessions = 0;    // fresh processes that did not end well
    std::string load;          // the load average when the case ended
};
std::map<int, Openings>& Results() {
    static std::map<int, Openings> r;
    return r;
}

void BM_BrowserOpening(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    vb::resetSharedState();
    const std::string file = DatabaseOf(megabytes);
    const std::string program = ProgramFolderOf(file);
    fs::create_directories(program);
    UseDatabase(file, program);
    Openings& o = Results()[megabytes];
    o.bytes = fs::file_size(file);
    for (auto _ : state) {
        size_t rows = 0;
        db::state().verdicts.clear();
        fs::remove(fs::path(program) / std::string(db::kVerdictFile));
        const double first = Timed(rows);
        o.first.push_back(first);
        o.rows.push_back(rows);
        for (int pair = 0; pair < kPairsPerRepetition; ++pair) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool checked = (pair + turn) % 2 == 0;
                db::state().checkFiles = checked;
                (checked ? o.later : o.unchecked).push_back(Timed(rows));
                o.rows.push_back(rows);
            }
        }
        db::state().checkFiles = true;
        for (int pair = 0; pair < kSessionPairsPerRepetition; ++pair) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool checked = (pair + turn) % 2 == 0;
                const double seconds = InFreshProcess(file, checked, rows);
                if (seconds < 0) {
                    ++o.failedSessions;
                    continue;
                }
                (checked ? o.nextSession : o.nextUnchecked).push_back(seconds);
                o.rows.push_back(rows);
            }
        }
        state.SetIterationTime(first);
    }
    if (o.failedSessions > 0) state.SkipWithError("a fresh session did not open the database");
    o.load = bench::LoadAverage();
    vb::resetSharedState();
}
BENCHMARK(BM_BrowserOpening)
    ->Arg(2)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--next-session") return NextSession(argv[2], std::string(argv[3]) == "checked");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-9s %12s %12s %12s %9s %14s %14s %9s   %-10s %-16s\n", "database", "first", "later", "unchecked",
                "later/un", "next session", "next unchecked", "next/un", "same rows", "load (1 5 15)");
    for (const auto& [megabytes, o] : Results()) {
        const double later = bench::Median(o.later), unchecked = bench::Median(o.unchecked);
        const double next = bench::Median(o.nextSession), nextUnchecked = bench::Median(o.nextUnchecked);
        const bool same = std::all_of(o.rows.begin(), o.rows.end(), [&](size_t r) { return r == o.rows.front(); });
        char size[32];
        std::snprintf(size, sizeof size, "%.0f MB", static_cast<double>(o.bytes) / (1 << 20));
        std::printf("%-9s %12s %12s %12s %8.2fx %14s %14s %8.2fx   %-10s %-16s\n", size,
                    bench::Duration(bench::Median(o.first)).c_str(), bench::Duration(later).c_str(),
                    bench::Duration(unchecked).c_str(), unchecked > 0 ? later / unchecked : 0.0,
                    bench::Duration(next).c_str(), bench::Duration(nextUnchecked).c_str(),
                    nextUnchecked > 0 ? next / nextUnchecked : 0.0, same ? "same: yes" : "same: NO", o.load.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
