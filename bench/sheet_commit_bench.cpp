// A sheet line's quantity committed as the sheet windows commit it (the
// rules their Enter calls: editor::CommitMeiQty, editor::CommitMeiMasQty),
// in a job of 100, 999 or 5,000 breakdown lines on a generated data area:
// the sample area's districts and work types, 100,000 basic unit prices, and
// three jobs of the shape of bench/generated_job.h (the same sheets, the
// breakdown of the size given), each shown in turn.
//
//   bench_sheet_commit_bench [--benchmark_filter=...]
//
// Cases:
// - JobSheetLineCommit/<lines>: a quantity on a basic price's line of the
//   job sheet 1001, a sheet used by 15 breakdown lines and held as a line by
//   20 other sheets, themselves used by the breakdown.
// - BasicSheetLineCommit/<lines>: a quantity on a line of the basic sheet
//   5990 (MEI_MAS), used by 15 breakdown lines and held by 20 job sheets.
// Each case starts from the pristine area with one commit untimed (the
// first after the job is shown), then times each commit; the quantities go
// round a fixed list, so two builds end with the same bytes. What is timed
// is also what callgrind counts when started with --collect-atstart=no:
//
//   valgrind --tool=callgrind --collect-atstart=no bench_sheet_commit_bench
//       --benchmark_filter='JobSheetLineCommit/999'
//
// The table at the end gives each case's median and a hash of the job's
// files and the master's as the case left them, to hold against another
// build's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_folders.h"
#include "bench/callgrind_count.h"
#include "bench/generated_job.h"
#include "bench/program_reset.h"
#include "bench/ratio_reporter.h"
#include "bench/repetitions.h"
#include "editor/mei_entry.h"
#include "editor/mei_mas_rules.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/sys/heap.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/in_step_files.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/recalc_runs.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "tools/sample_area.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using bench::CountedByCallgrind;

constexpr int32_t kJobSheet = bench::kTopFirst;  // 1001
constexpr int32_t kBasicSheet = 5990;
constexpr int kSheetUsers = 20;    // sheets that hold the sheet as a line
constexpr int kLineUsers = 15;     // breakdown lines that use it
constexpr int kJobSheetRow = 5;    // a basic price's line of sheet 1001
constexpr int kBasicSheetRow = 3;  // a line of sheet 5990

// The job number of each breakdown size.
const std::map<int64_t, int32_t> kJobs = {{100, 101}, {999, 102}, {5000, 103}};

const bench::BenchFolders& paths() {
    static const bench::BenchFolders f = bench::FoldersNamed("sheet_commit_bench");
    return f;
}

void ResetProgram() {
    bench::ResetProgramOn(paths());
    shell::state().CurrentDistrict = 1;
}

// The basic sheet 5990 of ten plain basic prices, priced.
void WriteBasicSheet() {
    if (store::LookupTankaA(kBasicSheet)) {
        std::fprintf(stderr, "code %d is taken in the sample area\n", kBasicSheet);
        std::exit(2);
    }
    store::TankaRecordA a;
    a.Code = kBasicSheet;
    a.Name = "基本明細" + std::to_string(kBasicSheet);
    a.Unit = "式";
    a.MeisaiMark = "+";
    const int32_t record = store::AppendTankaA(a);
    for (int i = 0; i < 10; ++i) {
        store::MeiLineRecordA l;
        l.OwnerCode = kBasicSheet;
        l.ComponentCode = bench::PlainCode(int64_t{i} * 7919);
        l.Quantity = 1.5f + static_cast<float>(i);
        store::AppendMeiLineA(l);
    }
    editor::MeiMasSheet sheet = editor::LoadMeiMasSheet(record);
    editor::RecalcMeiSheetA(sheet);
}

// Job `no` of `lines` breakdown lines: the generated job with 15 of its
// plain lines on each of the two sheets, sheet 1001 a line of sheets 1002 to
// 1021 and 5990 of sheets 2001 to 2020; its prices as a recalculation leaves
// them.
void WriteJob(int32_t no, int32_t lines) {
    const store::JobFiles files = bench::RegisterJob(no, 1);
    bench::JobShape shape = bench::kFullJob;
    shape.lines = lines;
    bench::WriteJobContents(files, shape);
    for (int k = 1; k <= kSheetUsers; ++k)
        for (const auto& [owner, code] : {std::pair{kJobSheet + k, kJobSheet}, std::pair{bench::kMiddleFirst + k - 1, kBasicSheet}}) {
            store::MeiLineRecord line;
            line.ComponentCode = code;
            line.OwnerCode = owner;
            line.Quantity = {2, 2};
            line.Base1Flag = " ";
            line.Base2Flag = " ";
            store::AppendMeiLine(files, line);
        }
    // Plain lines (3, 6, 9, ...; no heading row) put on the two sheets in turn.
    int used = 0;
    for (int32_t n = 3; used < 2 * kLineUsers && n <= lines; n += 3) {
        store::UchiLine u = store::GetUchiLine(files, n);
        if (u.line.Code < bench::kPlainFirst) continue;
        u.line.Code = used++ % 2 == 0 ? kJobSheet : kBasicSheet;
        store::WriteUchiLine(files, n, u);
    }
    bench::RecalcJob(files);
}

void PrepareArea() {
    bench::PrepareFolders(paths(), [] {
        sample::writeSampleArea(paths().area.string());
        ResetProgram();
        bench::WriteBasicPrices();
        WriteBasicSheet();
        for (const auto& [lines, no] : kJobs) WriteJob(no, static_cast<int32_t>(lines));
    });
}

void RestoreArea() {
    for (const auto& e : fs::directory_iterator(paths().pristine))
        if (e.is_regular_file())
            fs::copy_file(e.path(), paths().area / e.path().filename(), fs::copy_options::overwrite_existing);
}

// The job of the case shown, as the job form leaves it.
store::JobFiles ShowJob(int64_t lines) {
    const int32_t no = kJobs.at(lines);
    job::state().CurrentJobNo = no;
    job::state().CurrentJobRecord = job::JobRecordOf(no);
    return job::ShownJobFiles();
}

uint64_t HashArea(const store::JobFiles& files) {
    std::vector<fs::path> hashed = bench::FilesStartingWith(paths().area, {files.base, "nm-data", "nmei"});
    return bench::HashFiles(hashed);
}

std::map<std::string, uint64_t>& Outcomes() {
    static std::map<std::string, uint64_t> o;
    return o;
}

template <class F>
double Timed(F&& f) {
    const auto start = Clock::now();
    CountedByCallgrind(true);
    f();
    CountedByCallgrind(false);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// 1.5, 1.75, ... 3.0 and round again.
double QtyOfTurn(int turn) { return 1.5 + (turn % 7) * 0.25; }

void BM_JobSheetLineCommit(benchmark::State& bs) {
    ResetProgram();
    RestoreArea();
    const store::JobFiles files = ShowJob(bs.range(0));
    editor::MeiSheet sheet = editor::LoadMeiSheet(files, store::LookupTankaB(files, kJobSheet).record);
    if (store::GetMeiLine(files, sheet.recordOf(kJobSheetRow)).ComponentCode < bench::kPlainFirst) {
        bs.SkipWithError("the row is not a basic price's line");
        return;
    }
    int turn = 0;
    if (!editor::CommitMeiQty(sheet, kJobSheetRow, QtyOfTurn(turn++))) bs.SkipWithError("the commit was refused");
    for (auto _ : bs) {
        bool taken = false;
        bs.SetIterationTime(Timed([&] { taken = editor::CommitMeiQty(sheet, kJobSheetRow, QtyOfTurn(turn++)); }));
        if (!taken) bs.SkipWithError("the commit was refused");
    }
    Outcomes()["JobSheetLineCommit/" + std::to_string(bs.range(0))] = HashArea(files);
}

void BM_BasicSheetLineCommit(benchmark::State& bs) {
    ResetProgram();
    RestoreArea();
    const store::JobFiles files = ShowJob(bs.range(0));
    editor::MeiMasSheet sheet = editor::LoadMeiMasSheet(store::FindTankaRecordA(kBasicSheet));
    int turn = 0;
    if (!editor::CommitMeiMasQty(sheet, kBasicSheetRow, QtyOfTurn(turn++))) bs.SkipWithError("the commit was refused");
    for (auto _ : bs) {
        bool taken = false;
        bs.SetIterationTime(Timed([&] { taken = editor::CommitMeiMasQty(sheet, kBasicSheetRow, QtyOfTurn(turn++)); }));
        if (!taken) bs.SkipWithError("the commit was refused");
    }
    Outcomes()["BasicSheetLineCommit/" + std::to_string(bs.range(0))] = HashArea(files);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const auto& [lines, no] : kJobs) b->Arg(lines);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21)->Repetitions(bench::Repetitions(5));
    b->ReportAggregatesOnly(true);
}

BENCHMARK(BM_JobSheetLineCommit)->Apply(Sizes);
BENCHMARK(BM_BasicSheetLineCommit)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    sys::KeepFreedHeapForReuse();  // as the program does at start-up
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PrepareArea();
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [name, hash] : Outcomes())
        std::printf("%s: files %016llx\n", name.c_str(), static_cast<unsigned long long>(hash));
    std::printf("load average at end: %s\n", bench::LoadAverage().c_str());
    benchmark::Shutdown();
    return 0;
}
