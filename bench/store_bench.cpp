// Benchmarks of the record stores and the recalculations on a generated data
// area: 100,000 basic unit prices of which 10,000 are composed, nested three
// levels deep (2,000 top sheets over 3,000 middle sheets over 5,000 leaf
// sheets, every district priced), and a job of 1,000 composed job prices each
// over two middle sheets (7,000 sheet computations a run).
//
//   bench_store_bench [--benchmark_filter=...]
//
// Cases: a code look-up (alone and inside a run), the master's index check,
// one sheet's recalculation, a job recalculation and the whole master's.
//
// Every case runs twice in one run: with the record layer keeping files open
// (argument 64, the default capacity) and with capacity 0 (one open per
// operation, as before the cache). The table at the end gives the medians,
// their ratio and the machine's load average, since the machines are shared.
// The two recalculations run as in a session: the median is a run that finds
// the files as the run before left them; the first run, from closed files and
// unread indexes, is given beside it.
//
// The area is written once into a temporary folder through the stores
// (VARNEL_BENCH_KEEP_AREA=1 uses the one an earlier run wrote, put back as it
// was written, so that every run starts from the same files). After each
// recalculation the bytes of every file of the area are hashed: "same: yes"
// says both capacities left the same bytes, and the hash beside it lets the
// runs of two builds be compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/generated_area.h"
#include "bench/generated_job.h"
#include "bench/ratio_reporter.h"
#include "bench/repetitions.h"
#include "platform/sys/heap.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/index_check.h"
#include "store/job_files.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/recalc_runs.h"
#include "store/record_io.h"
#include "store/sheet_recompute.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace {

constexpr int32_t kBasicCount = 100000;
constexpr int32_t kTopSheets = 2000;     // level 1: two middle sheets, two plain prices, a rate line
constexpr int32_t kMiddleSheets = 3000;  // level 2: two leaf sheets, a plain price, a rate line
constexpr int32_t kJobSheets = 1000;     // job prices: two middle sheets, two plain prices, a rate line
constexpr int32_t kMiddleBase = 85001;   // codes of the middle sheets

struct Area {
    std::filesystem::path folder;
    std::vector<std::pair<int32_t, int32_t>> jobSheets;  // .RDM record, code
    std::vector<int32_t> masterRecords;                  // every record of nM-DATA.mas
    int32_t middleRecord = 0;                            // one middle sheet, for the single-sheet case
};

// The area of generated_area.h at full size.
Area& TheArea() {
    static Area area = [] {
        Area a;
        a.folder = std::filesystem::temp_directory_path() / "varnel_store_bench";
        // The area as written, put back when a later run reuses it: the
        // recalculations rewrite the prices, and a run that found them as the
        // run before left them would neither start from the same files nor
        // leave the same bytes as a run on a newly written area.
        const std::filesystem::path pristine = a.folder.string() + ".pristine";
        const std::filesystem::path marker = pristine / "written-v2";
        const bool reuse = std::getenv("VARNEL_BENCH_KEEP_AREA") != nullptr && std::filesystem::exists(marker);
        std::filesystem::remove_all(a.folder);
        if (reuse) {
            std::filesystem::copy(pristine, a.folder, std::filesystem::copy_options::recursive);
        } else {
            std::filesystem::remove_all(pristine);
            std::filesystem::create_directories(a.folder);
        }
        shell::state().reset();
        store::state().reset();
        store::SlotIndex::forgetAll();
        shell::state().DataFolderPath = a.folder.string() + "/";
        shell::state().CurrentDistrict = 5;
        vb::setProgramFolder(a.folder.string());
        vb::setOpenFileCapacity(vb::kDefaultOpenFileCapacity);

        for (int32_t r = 1; r <= kBasicCount; ++r) a.masterRecords.push_back(r);
        a.middleRecord = kBasicCount - kTopSheets - kMiddleSheets + 1;
        if (reuse) {
            for (int32_t k = 0; k < kJobSheets; ++k) a.jobSheets.emplace_back(k + 1, 2000 + k);
            std::fprintf(stderr, "using the bench area in %s\n", a.folder.string().c_str());
            return a;
        }
        std::fprintf(stderr, "writing the bench area in %s ...\n", a.folder.string().c_str());
        a.jobSheets = bench::WriteGeneratedArea(bench::AreaShape{});
        const bench::AreaShape shape;
        if (shape.middleBase() != kMiddleBase || shape.basicCount() != kBasicCount) std::abort();
        if (a.jobSheets.back().first != kJobSheets) std::abort();
        std::FILE* done = std::fopen((a.folder / marker.filename()).c_str(), "w");
        if (done) std::fclose(done);
        std::filesystem::copy(a.folder, pristine, std::filesystem::copy_options::recursive);
        std::fprintf(stderr, "done\n");
        return a;
    }();
    // Held as the program holds the area the user works in: everything in it
    // is then reached through the area's door.
    static const bool held = shell::HoldDataArea(area.folder.string());
    static_cast<void>(held);
    return area;
}

// The capacity of the case: argument 64 keeps files open, 0 opens per operation.
void UseCapacity(const benchmark::State& bs) {
    vb::setOpenFileCapacity(static_cast<std::size_t>(bs.range(0)));
    vb::closeOpenFiles();
}

// The recalculations run as a session runs them: the first repetition of a
// case starts with every file closed and no index read (the first run after
// the program opened the data), the later ones find the files as the run
// before left them. The median is the run of a session; the first run is
// reported beside it.
std::map<std::string, double>& FirstRuns() {
    static std::map<std::string, double> first;
    return first;
}

class SessionRuns {
public:
    SessionRuns(benchmark::State& bs, std::string name) : bs_(bs), name_(std::move(name)) {
        static std::string current;
        const std::string key = name_ + "/" + std::to_string(bs.range(0));
        first_ = key != current;
        current = key;
        vb::setOpenFileCapacity(static_cast<std::size_t>(bs.range(0)));
        if (first_) {
            vb::closeOpenFiles();
            store::SlotIndex::forgetAll();
            store::ForgetKeptRunCodes();
        }
    }
    // Times one run (one iteration).
    template <class F>
    void run(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bs_.SetIterationTime(seconds);
        if (first_ && bs_.range(0) != 0) FirstRuns()[name_] = seconds;
        first_ = false;
    }

private:
    benchmark::State& bs_;
    std::string name_;
    bool first_ = false;
};

// The hash of the area's files after a case, by case and capacity.
std::map<std::string, std::map<int64_t, uint64_t>>& Outcomes() {
    static std::map<std::string, std::map<int64_t, uint64_t>> o;
    return o;
}

void NoteOutcome(const std::string& name, const benchmark::State& bs) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(TheArea().folder))
        if (e.is_regular_file() && e.path().filename() != "VARNEL.LCK") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    Outcomes()[name][bs.range(0)] = bench::HashFiles(files);
}

// "first run 0.612 s (2.7x); same: yes (hash)": the first run with files
// kept and its ratio to the median at capacity 0, then whether both
// capacities left the same bytes.
std::string FirstRunText(const std::string& name, double uncachedMedian) {
    std::string out;
    const auto it = FirstRuns().find(name);
    if (it != FirstRuns().end() && it->second > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "first run %s (%.1fx)", bench::Duration(it->second).c_str(),
                      uncachedMedian / it->second);
        out = text;
    }
    const auto o = Outcomes().find(name);
    if (o != Outcomes().end()) {
        const auto& byCapacity = o->second;
        char text[64];
        std::snprintf(text, sizeof text, "; same: %s (%016llx)", bench::AgreementText(bench::AgreementOf(byCapacity)),
                      static_cast<unsigned long long>(byCapacity.begin()->second));
        out += text;
    }
    return out;
}

void BM_FindBasicByCode(benchmark::State& bs) {
    TheArea();
    UseCapacity(bs);
    int32_t code = 99990;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(store::FindTankaByCodeA(code));
        code = code == 99990 ? 12345 : 99990;
    }
}
BENCHMARK(BM_FindBasicByCode)->Arg(64)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true);

// The same lookups as a recalculation or the totals of a job make them:
// inside one run, where each file is looked at once.
void BM_FindBasicByCodeInRun(benchmark::State& bs) {
    TheArea();
    UseCapacity(bs);
    const vb::FileRun run;
    int32_t code = 99990;
    for (auto _ : bs) {
        benchmark::DoNotOptimize(store::FindTankaByCodeA(code));
        code = code == 99990 ? 12345 : 99990;
    }
}
BENCHMARK(BM_FindBasicByCodeInRun)
    ->Arg(64)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true);

// The comparison of the master's six indexes and its sheet lines' two with
// their records, as the first opening of a breakdown in a session makes it.
void BM_CheckBasicIndexes(benchmark::State& bs) {
    TheArea();
    UseCapacity(bs);
    for (auto _ : bs) {
        const store::IndexCheck check = store::CheckBasicIndexes();
        if (!check.ok()) bs.SkipWithError(check.describe().c_str());
    }
}
BENCHMARK(BM_CheckBasicIndexes)->Arg(64)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true);

void BM_RecalcBasicSheetAllDistricts(benchmark::State& bs) {
    Area& a = TheArea();
    UseCapacity(bs);
    for (auto _ : bs) {
        store::ReadTankaA(a.middleRecord);
        store::ListSheetLinesA();
        const store::State& st = store::state();
        benchmark::DoNotOptimize(
            store::RecalcBasicSheetRecord(a.middleRecord, st.SheetLineRecsA, st.SheetLinePriceRecsA, {}));
    }
}
BENCHMARK(BM_RecalcBasicSheetAllDistricts)
    ->Arg(64)->Arg(0)->Unit(benchmark::kMicrosecond)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true);

void BM_JobRecalcThousandLines(benchmark::State& bs) {
    Area& a = TheArea();
    SessionRuns runs(bs, "JobRecalcThousandLines");
    for (auto _ : bs) {
        runs.run([&] {
            store::RecalcRun run = store::StartJobRecalc(bench::GeneratedJob(), shell::state().CurrentDistrict);
            store::RecalcJobTopSheets(run, a.jobSheets);
        });
    }
    NoteOutcome("JobRecalcThousandLines", bs);
}
BENCHMARK(BM_JobRecalcThousandLines)
    ->Arg(64)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true);

// The whole master for all 28 districts through the basic run, every record
// a candidate (as the price list of the whole master starts it).
void BM_WholeMasterRecalc(benchmark::State& bs) {
    Area& a = TheArea();
    SessionRuns runs(bs, "WholeMasterRecalc");
    store::RecalcRun run;
    for (auto _ : bs) {
        runs.run([&] {
            run = store::StartBasicRecalc();
            store::RecalcBasicCandidates(run, a.masterRecords);
        });
    }
    int64_t done = 0;
    for (int32_t r : a.masterRecords) done += run.done(r) ? 1 : 0;
    bs.counters["sheets"] = static_cast<double>(done);
    NoteOutcome("WholeMasterRecalc", bs);
}
BENCHMARK(BM_WholeMasterRecalc)
    ->Arg(64)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::Repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    sys::KeepFreedHeapForReuse();  // as the program does at start-up
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    bench::RatioReporter reporter;
    reporter.extraTitle = "session's first run, files just opened";
    reporter.extraOf = FirstRunText;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
