// The searches and the job list on generated data areas of two sizes: the
// sample area's districts and classes, plus 10,000 or 100,000 basic unit
// prices with names from a small vocabulary (one in 22 holds both words of
// the word search; one in 10 is filed under the searched class), and 200 or
// 2,000 jobs in the job file.
//
//   bench_search_bench [--benchmark_filter=...]
//
// Cases, each at the tenth and at the full size (the argument is the number
// of prices):
//   WordSearch        the word search of the search window's plain code
//   WordSearchWindow  the window `bunken` opened on the words, offscreen,
//                     until its list is complete; `first_ms` is the time
//                     until its grid first held a row, as a person sees it
//                     (the grid is looked at whenever the window lets
//                     events through)
//   ClassSearch       the class search of the window's plain code
//   ClassSearchWindow the window opened on the class until its list is
//                     complete
//   JobList           the job list `koji_l` opened until its grid is filled
//                     (200 or 2,000 jobs)
// Every run starts with the record files closed (no decoded record kept),
// as the first search of a session does. `kept_MB` is the heap still in use
// after the run (what it left behind while the window stays open); the
// table's peak is the largest growth of the resident memory over a run of
// the case (the freed heap stays with the process, so a case run alone,
// with --benchmark_filter, gives the clean figure). The table at the end gives the medians of both sizes, the ratio
// of the full size to the tenth (10.0x is linear) and the load average.
//
// The areas are written once into a temporary folder (VARNEL_BENCH_KEEP_AREA=1
// uses the ones an earlier run wrote).
#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bench/ratio_reporter.h"
#include "bench/repetitions.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/forms/bunken.h"
#include "lists/forms/koji_l.h"
#include "lists/forms/register_forms.h"
#include "lists/price_search.h"
#include "platform/sys/heap.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/stop_dialogs.h"
#include "store/class_master.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "tools/sample_area.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kWords = "型枠　合板";
constexpr store::ClassCode kSearchedClass{7, 7, 7};

const char* const kNames[] = {"型枠", "鉄筋", "生コンクリート", "舗装版", "砕石", "アスファルト", "足場",
                              "仮設材", "合板型枠", "普通作業員", "特殊作業員"};
const char* const kSpecs[] = {"合板", "ＲＣ－４０", "18-8-40", "厚さ５ｃｍ", "Ｄ１３", "鋼製",
                              "一般土木", "再生材", "幅 1.2m"};

struct Area {
    fs::path root, program, area;
};

Area AreaOf(int64_t prices) {
    Area a;
    a.root = fs::temp_directory_path() / ("varnel_search_bench_" + std::to_string(prices));
    a.program = a.root / "prog";
    a.area = a.root / "area";
    return a;
}

std::unique_ptr<ui::ScriptedDialogs>& Dialogs() {
    static std::unique_ptr<ui::ScriptedDialogs> d;
    return d;
}

// The master form's word search: a pick goes into the form, nothing is copied.
constexpr shell::PickRequest kMasterFormSearch{shell::CodeTaker::BasicPriceForm, shell::CodeTaker::None};

void UseArea(const Area& a) {
    ui::forms().reset();
    shell::state().reset();
    store::state().reset();
    job::state().reset();
    store::SlotIndex::forgetAll();
    vb::closeOpenFiles();
    vb::setProgramFolder(a.program.string());
    shell::state().DataFolderPath = a.area.string() + "/";
    shell::state().CurrentDistrict = 1;
    shell::state().WorkArea = 0;
    lists::registerForms();
    shell::registerStopDialogs();
}

void WriteArea(int64_t prices) {
    const Area a = AreaOf(prices);
    const fs::path marker = a.root / "written-v1";
    if (std::getenv("VARNEL_BENCH_KEEP_AREA") != nullptr && fs::exists(marker)) return;
    std::fprintf(stderr, "writing the bench area in %s ...\n", a.root.c_str());
    fs::remove_all(a.root);
    fs::create_directories(a.program);
    fs::create_directories(a.area);
    sample::writeSampleArea(a.area.string());
    UseArea(a);
    for (int32_t written = store::TankaRecordCountA(), k = 0; written < prices; ++written, ++k) {
        store::TankaRecordA t;
        t.Code = k % 997 == 500 ? 0 : 1 + k % 99999;  // a deleted record now and then
        t.Name = kNames[k % 11];
        t.Spec = kSpecs[k % 9];
        t.Unit = k % 3 == 0 ? "ｍ２" : "個";
        t.MeisaiMark = k % 5 == 0 ? "+" : " ";
        if (k % 10 == 0) t.ClassCode = kSearchedClass;
        t.SortOrder = static_cast<int16_t>(k % 50);
        t.Code2 = "C" + std::to_string(k);
        for (int d = 1; d <= 28; ++d) t.Price[d] = 100 + (k * 7 + d * 13) % 5000 + (k % 4 == 0 ? 0.25 : 0);
        store::AppendTankaA(t);
    }
    const int32_t jobs = static_cast<int32_t>(prices / 50);
    for (int32_t r = 1; r <= jobs; ++r) {
        job::KojiRecord rec;
        rec.JobNo = 1000 + r * 3;
        rec.JobName1 = "県道" + std::to_string(r) + "号線道路改良工事";
        rec.JobName2 = "その" + std::to_string(r % 7);
        rec.OrdererCode = static_cast<int16_t>(r % 9 + 1);
        rec.OrdererName = "発注者" + std::to_string(r % 9 + 1);
        rec.RouteCode = static_cast<int16_t>(r % 5 + 1);
        rec.RouteName = "路線" + std::to_string(r % 5 + 1);
        rec.District = 13;
        rec.DirectCost = {1000.0 * r, 1000.0 * r};
        rec.ContractPrice = {1500.0 * r, 1500.0 * r};
        rec.SubmitDate = "2023" + std::string(r % 12 < 9 ? "0" : "") + std::to_string(r % 12 + 1) + "15";
        rec.EstimateKind = "1";
        rec.WorkType = 1;
        job::state().JobRecordBuffer = rec;
        job::StoreKojiRecordWithSlot(r, job::state().JobRecordBuffer);
    }
    ui::forms().reset();
    std::ofstream(marker) << "done\n";
    std::fprintf(stderr, "done\n");
}

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

double HeapInUseMb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The largest growth of the resident memory over a run, by case and size (MB).
std::map<std::string, double>& PeakGrowth() {
    static std::map<std::string, double> peaks;
    return peaks;
}

// One run of a case: the files closed first, the time, the heap left in use
// and the peak of the resident memory.
class CaseRun {
public:
    CaseRun(benchmark::State& bs, std::string name) : bs_(bs), key_(std::move(name) + "/" + std::to_string(bs.range(0))) {
        UseArea(AreaOf(bs.range(0)));
        ui::doEvents();
        heapBefore_ = HeapInUseMb();
        residentBefore_ = ResidentKb();
        bench::ResetPeakMemory();
        start_ = Clock::now();
    }
    double elapsedMs() const { return std::chrono::duration<double, std::milli>(Clock::now() - start_).count(); }
    void end() {
        bs_.SetIterationTime(elapsedMs() / 1000.0);
        bs_.counters["kept_MB"] = HeapInUseMb() - heapBefore_;
        double& peak = PeakGrowth()[key_];
        peak = std::max(peak, static_cast<double>(bench::PeakMemoryKb() - residentBefore_) / 1024.0);
    }

private:
    benchmark::State& bs_;
    std::string key_;
    Clock::time_point start_;
    double heapBefore_ = 0;
    long residentBefore_ = 0;
};

void BM_WordSearch(benchmark::State& bs) {
    for (auto _ : bs) {
        CaseRun run(bs, "WordSearch");
        const lists::WordSearch found = lists::WordSearchMaster(kWords, 3, nullptr);
        run.end();
        bs.counters["hits"] = found.rows.count();
    }
}

void BM_WordSearchWindow(benchmark::State& bs) {
    for (auto _ : bs) {
        CaseRun run(bs, "WordSearchWindow");
        shell::HandSearch(shell::form::bunken, {.words = kWords, .kind = 3});
        auto& w = ui::forms().get<lists::bunken>(shell::form::bunken);
        double first = -1;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (first < 0 && w.ss1.maxRows() > 0) first = run.elapsedMs();
        });
        look.start(0);
        shell::OpenForRequest(shell::form::bunken, kMasterFormSearch);
        run.end();
        look.stop();
        bs.counters["first_ms"] = first < 0 ? run.elapsedMs() : first;
        bs.counters["hits"] = w.ss1.maxRows();
        ui::forms().unload(shell::form::bunken);
    }
}

void BM_ClassSearch(benchmark::State& bs) {
    for (auto _ : bs) {
        CaseRun run(bs, "ClassSearch");
        const lists::SearchRows rows = lists::ClassSearchMaster(kSearchedClass, 0);
        run.end();
        bs.counters["hits"] = rows.count();
    }
}

void BM_ClassSearchWindow(benchmark::State& bs) {
    for (auto _ : bs) {
        CaseRun run(bs, "ClassSearchWindow");
        shell::HandSearch(shell::form::bunken, {.classKey = store::ClassKey(kSearchedClass)});
        shell::OpenForRequest(shell::form::bunken, kMasterFormSearch);
        run.end();
        bs.counters["hits"] = ui::forms().get<lists::bunken>(shell::form::bunken).ss1.maxRows();
        ui::forms().unload(shell::form::bunken);
    }
}

void BM_JobList(benchmark::State& bs) {
    for (auto _ : bs) {
        CaseRun run(bs, "JobList");
        job::state().JobListMode = 0;
        ui::forms().load(shell::form::koji_l);
        run.end();
        bs.counters["rows"] = ui::forms().get<lists::koji_l>(shell::form::koji_l).ss.maxRows();
        ui::forms().unload(shell::form::koji_l);
    }
}

#define SIZES(b) \
    BENCHMARK(b)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1) \
        ->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true)
SIZES(BM_WordSearch);
SIZES(BM_WordSearchWindow);
SIZES(BM_ClassSearch);
SIZES(BM_ClassSearchWindow);
SIZES(BM_JobList);

// The medians of both sizes side by side and their ratio.
class ScalingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            Row& row = rows_[run.run_name.function_name];
            const bool full = run.run_name.args == "100000";
            (full ? row.full : row.tenth) = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (full) {
                const auto counter = [&run](const char* name) {
                    const auto it = run.counters.find(name);
                    return it == run.counters.end() ? -1.0 : it->second.value;
                };
                row.first = counter("first_ms");
                row.kept = counter("kept_MB");
                const std::string key = run.run_name.function_name.substr(3) + "/100000";
                row.peak = PeakGrowth().count(key) ? PeakGrowth()[key] : -1;
                row.load = bench::LoadAverage();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %12s %12s %8s %12s %9s %9s   %s\n", "median real time", "tenth", "full", "ratio",
                    "first (full)", "kept", "peak", "load (1 5 15)");
        for (const auto& [name, r] : rows_) {
            const std::string key = name.rfind("BM_", 0) == 0 ? name.substr(3) : name;
            char first[32] = "-";
            if (r.first >= 0) std::snprintf(first, sizeof first, "%.1f ms", r.first);
            std::printf("%-22s %12s %12s %7.1fx %12s %6.1f MB %6.1f MB   %s\n", key.c_str(),
                        bench::Duration(r.tenth).c_str(), bench::Duration(r.full).c_str(),
                        r.tenth > 0 ? r.full / r.tenth : 0.0, first, r.kept, r.peak, r.load.c_str());
        }
        std::fflush(stdout);
    }

private:
    struct Row {
        double tenth = 0, full = 0, first = -1, kept = 0, peak = 0;
        std::string load;
    };
    std::map<std::string, Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    sys::KeepFreedHeapForReuse();  // as the program does at start-up
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ui::installWindowInteraction();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Dialogs() = std::make_unique<ui::ScriptedDialogs>();
    WriteArea(10000);
    WriteArea(100000);
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    ScalingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ui::forms().reset();
    benchmark::Shutdown();
    return 0;
}
