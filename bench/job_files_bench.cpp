// A job's files taken as a whole, on a generated data area (the 100,000
// basic prices and the 999-line job of bench/generated_job.h, and a job of a
// tenth of its shape beside it):
//
//   bench_job_files_bench [--benchmark_filter=...]
//
// Cases: the quantity totals (数量集計, (A): both passes and the prices of
// the rows, as the window makes them), the copy of the job into another data
// area (COPYDATA, the job's files as they are), the copy with price
// adjustment inside the area (copyDAT2, factor 1.05: every master price the
// job uses becomes a price of the copy, then the copy is recalculated), and the
// totals and the copy of the job a tenth of the size (how they scale).
// The copy into an area of 100 jobs and into one of 5,000 (nine files a
// job), its check of the target's job list alone, and a new job (its
// record with its first price) and a new sheet (the first line of that
// price's sheet) in each, say whether what makes a file costs more in a
// larger area: a table after the run gives the median
// in the larger area as a multiple of the smaller. The first new job, the
// first new sheet and the first copy into each area of a session are timed
// each in a process of its own (FirstNewJobInBothAreas,
// FirstNewSheetInBothAreas, FirstCopyIntoBothAreas; see "the first
// operation of a session" below), with the opening of the area by the
// program's start beside the new job and sheet. Each of them is timed in
// both areas within each run of its case, in turn first. Between runs the files a case wrote are put back as they were
// (only the parts that differ written), and each new job (for a new sheet,
// the job stored before its line) is stored with the processor's caches
// cold in either area, after the look-up of its number.
//
// Every case runs with the record layer keeping files open (argument 64) and
// with capacity 0 (one open per operation); the table at the end gives the
// medians, their ratio, the load average, the peak memory and its growth
// over the case, and for the copies `cp` of the same job's files into an
// empty folder, run as an outside program in the same case (its median and
// the copy's time as a multiple of it; for the copies into the two areas,
// in the table of the areas). "same" says whether both runs gave
// the same totals or left the same bytes in the files the copy writes (the
// program exits with 1 when they differ), with a hash of them to compare the
// runs of two builds by.
//
// What a case times is also what callgrind counts when started with
// --collect-atstart=no (a copy, without the putting back of its files or
// `cp` beside it):
//
//   valgrind --tool=callgrind --collect-atstart=no bench_job_files_bench
//       --benchmark_filter='BM_JobCopy/64'
//
// The area is written once into a temporary folder (VARNEL_BENCH_KEEP_AREA=1
// uses the one an earlier run wrote).
#include <benchmark/benchmark.h>
#include <QApplication>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_folders.h"
#include "bench/program_reset.h"
#include "bench/callgrind_count.h"
#include "bench/generated_job.h"
#include "bench/ratio_reporter.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/qty_totals.h"
#include "maint/copy_target_check.h"
#include "maint/forms/area_chooser.h"
#include "maint/job_copy_commit.h"
#include "maint/job_copy_runs.h"
#include "maint/master_archive.h"
#include "platform/sys/heap.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "shell/state.h"
#include "store/cost_item_names.h"
#include "store/in_step_files.h"
#include "store/mei_store.h"
#include "store/recalc_runs.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "tools/sample_area.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32_t kFullNo = 11;  // the sample area has job 1 already
constexpr int32_t kTenthNo = 12;
constexpr int32_t kCopyNo = 7;           // the copy's number in the other area
constexpr int32_t kRateCopyNo = 8;       // the adjusted copy's number in the area
constexpr int32_t kNewNo = 9;            // the new job of the area-size cases
constexpr int32_t kFirstFillerNo = 101;  // the jobs that fill the areas of a size

// The bench's folders: the area with both jobs, the other area the copies
// go to, their pristine copies and the folder `cp` copies into.
struct Paths : bench::BenchFolders {
    fs::path target, pristineTarget, cpTarget;
};

const Paths& paths() {
    static const Paths p = [] {
        Paths q;
        static_cast<bench::BenchFolders&>(q) = bench::FoldersNamed("job_files_bench");
        q.target = q.under("target");
        q.pristineTarget = q.under("pristine-target");
        q.cpTarget = q.under("cp-target");
        return q;
    }();
    return p;
}

using bench::FolderText;

void ResetProgram() { bench::ResetProgramOn(paths()); }

void PrepareArea() {
    const Paths& p = paths();
    bench::PrepareFolders(p,
                          [&p] {
                              fs::create_directories(p.target);
                              sample::writeSampleArea(p.area.string());
                              sample::writeSampleArea(p.target.string());
                              ResetProgram();
                              shell::state().CurrentDistrict = 13;
                              bench::WriteBasicPrices();
                              bench::RegisterGeneratedJob(kFullNo, bench::kFullJob);
                              bench::RegisterGeneratedJob(kTenthNo, bench::kTenthJob);
                              ResetProgram();
                          },
                          {{p.target, p.pristineTarget}});
}

// The files a copy writes: the job index and job file, and the copy's own.
std::vector<fs::path> CopyFiles(const fs::path& folder, int32_t no) {
    return bench::FilesStartingWith(folder, {"n_koji", "n_k-ixo", job::FileBaseOf(no)});
}

// Makes `target` hold the bytes of `source`, rewriting in place only the
// parts that differ and cutting off what the case appended: a case writes a
// record or two of the job file, and writing all of it again (4.6 MB in the
// area of 5,000 jobs) left that much for the kernel to write back during the
// next case, which was then timed as part of it. False when the file could
// not be put back so.
bool PutBackInPlace(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    const auto length = fs::file_size(source, ec);
    if (ec || !fs::is_regular_file(target, ec)) return false;
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    bool done = in >= 0 && out >= 0 && ::ftruncate(out, static_cast<off_t>(length)) == 0;
    std::vector<char> want(64 * 1024), have(want.size());
    for (off_t at = 0; done && at < static_cast<off_t>(length);) {
        const ssize_t n = ::pread(in, want.data(), want.size(), at);
        done = n > 0 && ::pread(out, have.data(), static_cast<std::size_t>(n), at) == n;
        if (done && std::memcmp(want.data(), have.data(), static_cast<std::size_t>(n)) != 0)
            done = ::pwrite(out, want.data(), static_cast<std::size_t>(n), at) == n;
        at += n;
    }
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    return done;
}

// Reads 64 MB through a small buffer, so that the processor's caches hold
// none of what came before: putting the files back reads 9 MB in the area
// of 5,000 jobs and 0.2 MB in that of 100, and without this a new job in
// the smaller area ran on warm caches and in the larger on cold ones. The
// file read stays in the page cache; the process's memory does not grow.
// Then it reads one byte of each page of 64 MB never written (every page
// the same page of zeros, so that no memory is taken), which leaves the
// processor's cache of address translations (TLB) cold as well: the read
// into one buffer left it as the put-back had, and the put-back in the
// larger area (two listings of 45,000 names, 9 MB read) crowded out the
// translations of the program's own memory, which in the smaller area
// stayed. The program's own work then took 18 us longer in the larger
// area (perf, the same functions with the same work), against 3.5 us
// with the translations cold in both.
void LeaveCachesCold() {
    static const fs::path file = [] {
        const fs::path f = paths().under("cache-flush");
        if (!fs::exists(f) || fs::file_size(f) != (64u << 20)) {
            std::ofstream out(f, std::ios::binary | std::ios::trunc);
            const std::vector<char> block(1 << 20, 'x');
            for (int i = 0; i < 64; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        return f;
    }();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    std::vector<char> buffer(256 * 1024);
    while (::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    ::close(fd);
    constexpr std::size_t kPages = 16384, kPage = 4096;
    void* region = ::mmap(nullptr, kPages * kPage, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED) return;
    ::madvise(region, kPages * kPage, MADV_NOHUGEPAGE);
    volatile const char* bytes = static_cast<const char*>(region);
    for (std::size_t i = 0; i < kPages; ++i) (void)bytes[i * kPage];
    ::munmap(region, kPages * kPage);
}

// Puts the copy's files of `folder` back as `pristine` has them (the copy's
// own files removed; it has none there).
void RestoreCopyFiles(const fs::path& folder, const fs::path& pristine, int32_t no) {
    const std::vector<fs::path> before = CopyFiles(pristine, no);
    for (const fs::path& f : CopyFiles(folder, no))
        if (std::find_if(before.begin(), before.end(),
                         [&f](const fs::path& p) { return p.filename() == f.filename(); }) == before.end())
            fs::remove(f);
    fs::remove_all(folder / "JOBCOPY.TMP");
    for (const fs::path& f : before)
        if (!PutBackInPlace(f, folder / f.filename())) {
            fs::remove(folder / f.filename());
            fs::copy_file(f, folder / f.filename());
        }
    // A file removed here and still held open would be freed by its last
    // close inside the case.
    vb::closeOpenFiles();
}
// `cp` of the source job's files into an empty folder, as an outside program.
double TimeCp(int32_t no) {
    const Paths& p = paths();
    fs::remove_all(p.cpTarget);
    fs::create_directories(p.cpTarget);
    std::vector<std::string> args{"cp"};
    for (const fs::path& f : bench::FilesStartingWith(p.area, {job::FileBaseOf(no)})) args.push_back(f.string());
    args.push_back(p.cpTarget.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0) return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- outcomes ---------------------------------------------------------------------

std::map<std::string, std::map<int64_t, uint64_t>>& Outcomes() {
    static std::map<std::string, std::map<int64_t, uint64_t>> o;
    return o;
}
std::map<std::string, std::vector<double>>& CpTimes() {
    static std::map<std::string, std::vector<double>> t;
    return t;
}

bench::Agreement Agreement(const std::string& name) { return bench::AgreementOf(Outcomes()[name]); }

std::string ExtraText(const std::string& name, double uncachedMedian, double cachedMedian) {
    // The outcome's hash lets runs of two builds be compared.
    char hash[32] = "";
    if (const auto& o = Outcomes()[name]; !o.empty())
        std::snprintf(hash, sizeof hash, " (%016llx)", static_cast<unsigned long long>(o.begin()->second));
    std::string out = "same: " + std::string(bench::AgreementText(Agreement(name))) + hash;
    auto it = CpTimes().find(name);
    if (it != CpTimes().end() && !it->second.empty()) {
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        const double cp = t[t.size() / 2];
        char text[96];
        std::snprintf(text, sizeof text, "; cp %s, copy %.1fx cp", bench::Duration(cp).c_str(),
                      cp > 0 ? cachedMedian / cp : 0.0);
        out += text;
    }
    return out;
}

uint64_t HashTotals(const lists::QtyTotals& t) {
    std::string s;
    for (std::size_t k = 0; k < t.codes.size(); ++k) {
        s += std::to_string(t.codes[k]) + ":" + std::to_string(t.records[k]) + "=" + std::to_string(t.totals[k]);
        for (const lists::QtyWork& w : t.works[k]) s += "," + std::to_string(w.work) + "/" + std::to_string(w.quantity);
        s += ";";
    }
    for (const std::string& n : t.workNames) s += n + "|";
    uint64_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// ---- the cases ----------------------------------------------------------------------

// What is timed is also what callgrind counts when run with
// --collect-atstart=no (the instructions of a case, beside its times).
template <class F>
double Timed(F&& f) {
    const auto start = Clock::now();
    bench::CountedByCallgrind(true);
    f();
    bench::CountedByCallgrind(false);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The first repetition of a case and capacity starts as a session does:
// every file closed, no index read.
void StartCase(const benchmark::State& bs, const std::string& name) {
    static std::string current;
    const std::string key = name + "/" + std::to_string(bs.range(0));
    if (key == current) return;
    current = key;
    ResetProgram();
    vb::setOpenFileCapacity(static_cast<std::size_t>(bs.range(0)));
}

void QtyTotalsCase(benchmark::State& bs, const std::string& name, int32_t no) {
    StartCase(bs, name);
    job::ReadKojiRecord(maint::FindJobInArea(FolderText(paths().area), no));
    job::state().CurrentJobNo = job::state().JobRecordBuffer.JobNo;
    const store::JobFiles files = job::ShownJobFiles();
    if (files.base != job::FileBaseOf(no)) {
        bs.SkipWithError("the job is not registered");
        return;
    }
    const job::KojiRecord jobRecord = job::state().JobRecordBuffer;
    uint64_t outcome = 0;
    for (auto _ : bs) {
        lists::QtyTotals totals;
        std::vector<lists::QtyPrice> shown;
        bs.SetIterationTime(Timed([&] {
            lists::QtyCodeTable table = lists::CollectQtyCodes(files, jobRecord, lists::kQtyScopeBasic, false);
            lists::SortQtyCodes(table);
            // The window computes the totals and reads its rows' prices in one run.
            const vb::FileRun run;
            totals = lists::ComputeQtyTotals(files, jobRecord, table, lists::kQtyScopeBasic);
            for (const int32_t r : totals.records) shown.push_back(lists::ReadQtyPrice(files, r));
        }));
        outcome = HashTotals(totals) ^ shown.size();
        bs.counters["rows"] = static_cast<double>(totals.codes.size());
    }
    Outcomes()[name][bs.range(0)] = outcome;
}

void BM_QtyTotals(benchmark::State& bs) { QtyTotalsCase(bs, "QtyTotals", kFullNo); }
void BM_QtyTotalsTenth(benchmark::State& bs) { QtyTotalsCase(bs, "QtyTotalsTenth", kTenthNo); }

// Kept times of each case with files kept (the area-size table).
std::map<std::string, std::vector<double>>& KeptTimes() {
    static std::map<std::string, std::vector<double>> t;
    return t;
}

void NoteTime(const benchmark::State& bs, const std::string& name, double seconds) {
    if (bs.range(0) != 0) KeptTimes()[name].push_back(seconds);
}

// One copy of job `no` into `target`, put back as `pristineTarget` has it
// first: its time, and that of `cp` of the same files noted under `name`.
double CopyOnce(benchmark::State& bs, const std::string& name, int32_t no, const fs::path& target,
                const fs::path& pristineTarget) {
    RestoreCopyFiles(target, pristineTarget, kCopyNo);
    maint::AreaJobCopy copy;
    copy.sourceFolder = FolderText(paths().area);
    copy.targetFolder = FolderText(target);
    copy.sourceRecord = maint::FindJobInArea(copy.sourceFolder, no);
    copy.targetNo = kCopyNo;
    bool done = false;
    const double seconds = Timed([&] { done = maint::CopyJobBetweenAreas(copy); });
    NoteTime(bs, name, seconds);
    if (!done) bs.SkipWithError("the copy did not finish");
    CpTimes()[name].push_back(TimeCp(no));
    return seconds;
}

void CopyCase(benchmark::State& bs, const std::string& name, int32_t no, const fs::path& target,
              const fs::path& pristineTarget) {
    StartCase(bs, name);
    for (auto _ : bs) bs.SetIterationTime(CopyOnce(bs, name, no, target, pristineTarget));
    Outcomes()[name][bs.range(0)] = bench::HashFiles(CopyFiles(target, kCopyNo));
}

void BM_JobCopy(benchmark::State& bs) { CopyCase(bs, "JobCopy", kFullNo, paths().target, paths().pristineTarget); }
void BM_JobCopyTenth(benchmark::State& bs) {
    CopyCase(bs, "JobCopyTenth", kTenthNo, paths().target, paths().pristineTarget);
}

// ---- the target area's size ---------------------------------------------------------

// A data area of the sample with `jobs` registered jobs of nine small files
// each beside it, as an area of many jobs holds them (area-<jobs>, and its
// pristine copy), written the first time a case asks for it.
struct SizedArea {
    fs::path area, pristine;
};

// Where the area of `jobs` jobs is (not written here).
SizedArea AreaFolders(int32_t jobs) {
    const std::string tag = std::to_string(jobs);
    return {paths().under("area-" + tag), paths().under("pristine-area-" + tag)};
}

const SizedArea& AreaOfJobs(int32_t jobs) {
    static std::map<int32_t, SizedArea> areas;
    if (auto it = areas.find(jobs); it != areas.end()) return it->second;
    const Paths& p = paths();
    const std::string tag = std::to_string(jobs);
    const SizedArea a = AreaFolders(jobs);
    const fs::path marker = p.under("written-area-" + tag);
    if (std::getenv("VARNEL_BENCH_KEEP_AREA") == nullptr || !fs::exists(marker)) {
        std::fprintf(stderr, "writing an area of %d jobs in %s ...\n", jobs, a.area.c_str());
        fs::remove_all(a.area);
        fs::remove_all(a.pristine);
        fs::create_directories(a.area);
        sample::writeSampleArea(a.area.string());
        ResetProgram();
        shell::state().DataFolderPath = FolderText(a.area);
        constexpr const char* kExtensions[] = {".RDM", ".RX", ".RX2", ".RX3", ".COD", ".UCH", ".REI", ".REO", ".REM"};
        for (int32_t no = kFirstFillerNo; no < kFirstFillerNo + jobs; ++no) {
            job::KojiRecord record;
            record.JobNo = no;
            record.District = 13;
            record.WorkType = 4;
            record.JobName1 = "工事" + std::to_string(no);
            record.EstimateKind = "1";
            job::StoreKojiRecordWithSlot(job::KojiRecordCount() + 1, record);
            for (const char* ext : kExtensions) std::ofstream(a.area / (job::FileBaseOf(no) + ext)) << no << "\n";
        }
        ResetProgram();
        fs::copy(a.area, a.pristine, fs::copy_options::recursive);
        std::ofstream(marker) << "done\n";
        bench::SettleWrittenFiles();
    }
    return areas.emplace(jobs, a).first->second;
}

// Runs `once(jobs)` in the area of 100 jobs and in that of 5,000 within
// each run of a case, in turn first: on a shared machine a slower spell of
// some seconds then falls on both areas alike, where in cases of their own it
// fell on one and moved the ratio by half. The run's time is that of both;
// `once` notes each area's own for the table after the run, and the files
// written in both areas (`no`) give the case's outcome.
template <typename Once>
void InBothAreasInTurn(benchmark::State& bs, const std::string& name, int32_t no, Once&& once) {
    StartCase(bs, name);
    static int64_t turn = 0;
    for (auto _ : bs) {
        double both = 0;
        const bool smallFirst = turn++ % 2 == 0;
        for (const int32_t jobs : {smallFirst ? 100 : 5000, smallFirst ? 5000 : 100}) both += once(jobs);
        bs.SetIterationTime(both);
    }
    std::vector<fs::path> written = CopyFiles(AreaOfJobs(100).area, no);
    for (const fs::path& f : CopyFiles(AreaOfJobs(5000).area, no)) written.push_back(f);
    Outcomes()[name][bs.range(0)] = bench::HashFiles(written);
}

// The copy of the sample job into the area of 100 jobs and into that of
// 5,000 (kept as JobCopyInto100Jobs and JobCopyInto5000Jobs), each beside
// `cp` of the same files.
void BM_JobCopyIntoBothAreas(benchmark::State& bs) {
    InBothAreasInTurn(bs, "JobCopyIntoBothAreas", kCopyNo, [&bs](int32_t jobs) {
        const SizedArea& a = AreaOfJobs(jobs);
        return CopyOnce(bs, "JobCopyInto" + std::to_string(jobs) + "Jobs", kFullNo, a.area, a.pristine);
    });
}

// The check a job copy makes of the target's job list before it writes
// (maint::JobListReadyForCopy, with the copy's number), alone, in the area
// of 100 jobs and in that of 5,000 (kept as TargetCheckIn100Jobs and
// In5000Jobs). It must not grow with the jobs. The index is read anew each
// time, as after another copy changed it, by the look-up of the copy's
// number before the timing: the copy makes that look-up in any case (the
// window's, the copy's again under the lock), and the first of them reads
// the whole index, which the copy cases time.
void BM_TargetCheckInBothAreas(benchmark::State& bs) {
    InBothAreasInTurn(bs, "TargetCheckInBothAreas", kCopyNo, [&bs](int32_t jobs) {
        const SizedArea& a = AreaOfJobs(jobs);
        RestoreCopyFiles(a.area, a.pristine, kCopyNo);
        store::SlotIndex::forgetAll();
        if (maint::FindJobInArea(FolderText(a.area), kCopyNo) != 0) bs.SkipWithError("the copy's number is taken");
        bool sound = false;
        const double seconds = Timed([&] { sound = maint::JobListReadyForCopy(FolderText(a.area), {kCopyNo}); });
        if (!sound) bs.SkipWithError("the target's job list was refused");
        NoteTime(bs, "TargetCheckIn" + std::to_string(jobs) + "Jobs", seconds);
        return seconds;
    });
}

// Lets the program take note of what the benchmark itself changed in an
// area's folder (the files the restore removed, the plain calls' files): the
// look-up of a name that is never made there applies the changes the folder
// reported to the program's listing of it, as a session's earlier look-ups
// would have. Left to the case, they were applied inside the timed store,
// at more cost in the listing of 45,000 names than in that of 900.
void NoteFolderChanges(const fs::path& folder) { (void)vb::resolveExisting(FolderText(folder) + "~never-made"); }

// The times of one new job (or sheet) in an area: the program's and that of
// the same files made by plain calls.
struct NewJobTimes {
    double program = 0, plain = 0;
};

// A new job's record and index slot with its first price (the job's price
// file and its indexes made), in the area of `files`.
void StoreNewJob(const store::JobFiles& files) {
    job::KojiRecord record;
    record.JobNo = kNewNo;
    record.District = 13;
    record.WorkType = 4;
    record.JobName1 = "新しい工事";
    record.EstimateKind = "1";
    job::StoreKojiRecordWithSlot(job::KojiRecordCount() + 1, record);
    store::TankaRecordB price;
    price.Code = 2000;
    price.MeisaiMark = "+";
    store::AppendTankaB(files, price);
}

// The first line of the sheet of that price (the job's sheet files made).
void StoreNewSheetLine(const store::JobFiles& files) {
    store::MeiLineRecord line;
    line.ComponentCode = 5;
    line.OwnerCode = 2000;
    line.Quantity = {3, 3};
    line.Base1Flag = " ";
    line.Base2Flag = " ";
    store::WriteMeiLine(files, 1, line);
}

// A new job in an area: its record and index slot with its first price, or,
// with `sheet`, the first line of that price's sheet after the job was stored.
NewJobTimes NewJobOnce(benchmark::State& bs, const SizedArea& a, bool sheet) {
    const store::JobFiles files = job::JobFilesIn(FolderText(a.area), kNewNo);
    NewJobTimes times;
    RestoreCopyFiles(a.area, a.pristine, kNewNo);
    NoteFolderChanges(a.area);
    shell::state().DataFolderPath = FolderText(a.area);
    // The number is looked up first, as its entry does (the job index
    // read), and the job stored after the caches were left cold: in a
    // session the person types the job's name between the two. The
    // restore rewrote the index, so that the look-up reads and indexes
    // all of it again: 1 ms of work in the area of 5,000 jobs against
    // 30 us in that of 100, which left the caches in another state at
    // the start of the store in either area when it came after them.
    if (maint::FindJobInArea(FolderText(a.area), kNewNo) != 0) bs.SkipWithError("the new number is taken");
    LeaveCachesCold();
    if (sheet) StoreNewJob(files);
    times.program = Timed([&] {
        if (sheet)
            StoreNewSheetLine(files);
        else
            StoreNewJob(files);
    });
    // The file system's own part: as many files made in the same folder
    // by plain calls as the case made (the job's price file and its
    // three indexes; the three sheet files). They are removed while
    // still open, as the restore removes the files the program keeps
    // open: the folder then keeps no note that the name is missing, and
    // each make searches the folder for its name as the program's do
    // (removed after closing, the plain makes skipped that search). They
    // start as the case started: a new job from cold caches (made warm,
    // right after the program's, they hid most of what a make costs more
    // in the larger folder), a new sheet's line straight after its job.
    const int made = sheet ? 3 : 4;
    std::vector<int> plainFiles(static_cast<std::size_t>(made), -1);
    if (!sheet) LeaveCachesCold();
    times.plain = Timed([&] {
        for (int i = 0; i < made; ++i) {
            const std::string f = (a.area / ("~floor" + std::to_string(i))).string();
            plainFiles[static_cast<std::size_t>(i)] = ::open(f.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        }
    });
    for (int i = 0; i < made; ++i) {
        fs::remove(a.area / ("~floor" + std::to_string(i)));
        if (plainFiles[static_cast<std::size_t>(i)] >= 0) ::close(plainFiles[static_cast<std::size_t>(i)]);
    }
    return times;
}

// A new job (or sheet) in both areas in turn: each area's time, its plain
// makes and the program's part beyond them are kept for the table after the
// run (as `kind`In100Jobs and In5000Jobs).
void NewJobCase(benchmark::State& bs, const std::string& kind, bool sheet) {
    InBothAreasInTurn(bs, kind + "InBothAreas", kNewNo, [&](int32_t jobs) {
        const std::string each = kind + "In" + std::to_string(jobs) + "Jobs";
        const NewJobTimes t = NewJobOnce(bs, AreaOfJobs(jobs), sheet);
        NoteTime(bs, each, t.program);
        NoteTime(bs, each + " floor", t.plain);
        NoteTime(bs, each + " beyond", t.program - t.plain);
        return t.program;
    });
}

void BM_NewJobInBothAreas(benchmark::State& bs) { NewJobCase(bs, "NewJob", false); }
void BM_NewSheetInBothAreas(benchmark::State& bs) { NewJobCase(bs, "NewSheet", true); }

// ---- the first operation of a session ------------------------------------------------

// The first new job, the first new sheet (of a job an earlier session
// stored) and the first copy into an area, each in a process of its own
// started for the sample, as a user meets them in a fresh session: the
// process opens its data area as the program's start does (for the new job
// and sheet the sized area itself; for the copy the area the copied job is
// in, the sized area being the target chosen in the copy window's chooser),
// a person's pause passes (kPersonPause: the main menu, the window, a
// number and a name typed take longer), and the operation is timed. The
// process is this program started again with kFirstArgument; it says how
// long the opening and the operation took.
constexpr const char* kFirstArgument = "--first-operation";
constexpr auto kPersonPause = std::chrono::milliseconds(300);

// What the program's start does when it opens its data area: the area
// taken, an interrupted restore or job copy finished, the cost item names
// and the code kind read.
void OpenAreaAsTheProgramDoes(const std::string& folder) {
    shell::state().DataFolderPath = folder;
    shell::HoldDataArea(folder);
    maint::finishInterruptedRestore(folder);
    maint::FinishInterruptedJobCopy(folder);
    store::LoadCostItemNames();
    store::LoadCodeKind();
}

// The child's part: `kind` ("job", "sheet", "copy") in the area of `jobs`
// jobs, the record layer keeping `capacity` files. Prints "opened S first S"
// (seconds).
int FirstOperationChild(const std::string& kind, int32_t jobs, int capacity) {
    vb::setProgramFolder(paths().program.string());
    vb::setOpenFileCapacity(static_cast<std::size_t>(capacity));
    shell::state().DateMode = "1";
    const std::string area = FolderText(AreaFolders(jobs).area);
    const std::string session = kind == "copy" ? FolderText(paths().area) : area;
    const auto start = Clock::now();
    OpenAreaAsTheProgramDoes(session);
    const double opened = std::chrono::duration<double>(Clock::now() - start).count();
    const store::JobFiles files = job::JobFilesIn(area, kNewNo);
    maint::AreaJobCopy copy;
    // The copy window's chooser, set to the target as the user sets it.
    maint::AreaChooser target(maint::ChooserForm::JobCopy);
    if (kind == "copy") {
        target.start(area);
        // The window looks the source's number up when it is entered.
        copy.sourceFolder = session;
        copy.targetFolder = target.targetFolder();
        copy.sourceRecord = maint::FindJobInArea(copy.sourceFolder, kFullNo);
        copy.targetNo = kCopyNo;
    } else if (maint::FindJobInArea(area, kNewNo) != 0 && kind == "job") {
        std::fprintf(stderr, "the new number is taken\n");
        return 1;
    }
    std::this_thread::sleep_until(start + kPersonPause);
    bool done = true;
    const double first = Timed([&] {
        if (kind == "job")
            StoreNewJob(files);
        else if (kind == "sheet")
            StoreNewSheetLine(files);
        else
            done = maint::CopyJobBetweenAreas(copy);
    });
    if (!done) return 1;
    std::printf("opened %.9f first %.9f\n", opened, first);
    return 0;
}

// Starts the child for `kind` in the area of `jobs` jobs; false when it did
// not report.
bool RunFirstOperation(const std::string& kind, int32_t jobs, int64_t capacity, double& opened, double& first) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string self = "/proc/self/exe", flag = kFirstArgument, k = kind, j = std::to_string(jobs),
                c = std::to_string(capacity);
    char* argv[] = {self.data(), flag.data(), k.data(), j.data(), c.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(text.c_str(), "opened %lf first %lf", &opened, &first) == 2;
}

// The first operation `kind` in both areas in turn, each in a fresh process,
// kept as `name`In100Jobs and In5000Jobs (the copy as FirstCopyInto...),
// with the opening of the area by the new job's and sheet's processes as
// AreaOpeningIn...
void FirstOperationCase(benchmark::State& bs, const std::string& name, const std::string& kind, int32_t no) {
    const std::string in = kind == "copy" ? "Into" : "In";
    InBothAreasInTurn(bs, name + in + "BothAreas", no, [&](int32_t jobs) {
        const SizedArea& a = AreaOfJobs(jobs);
        const std::string tag = std::to_string(jobs) + "Jobs";
        const std::string each = name + in + tag;
        RestoreCopyFiles(a.area, a.pristine, no);
        if (kind == "sheet") {
            // The job of the sheet, stored by an earlier session.
            shell::state().DataFolderPath = FolderText(a.area);
            StoreNewJob(job::JobFilesIn(FolderText(a.area), kNewNo));
            ResetProgram();
        }
        double opened = 0, first = 0;
        if (!RunFirstOperation(kind, jobs, bs.range(0), opened, first)) {
            bs.SkipWithError("the first operation's process did not report");
            return 0.0;
        }
        NoteTime(bs, each, first);
        // The copy's session opened the area of the copied job, not this one.
        if (kind != "copy") NoteTime(bs, "AreaOpeningIn" + tag, opened);
        if (kind == "copy") CpTimes()[each].push_back(TimeCp(kFullNo));
        return first;
    });
}

void BM_FirstNewJobInBothAreas(benchmark::State& bs) { FirstOperationCase(bs, "FirstNewJob", "job", kNewNo); }
void BM_FirstNewSheetInBothAreas(benchmark::State& bs) { FirstOperationCase(bs, "FirstNewSheet", "sheet", kNewNo); }
void BM_FirstCopyIntoBothAreas(benchmark::State& bs) { FirstOperationCase(bs, "FirstCopy", "copy", kCopyNo); }

// The median of each case with files kept in the area of 5,000 jobs as a
// multiple of the same in the area of 100, with the copy's `cp` beside it.
void PrintAreaSizes() {
    const auto median = [](std::vector<double> t) {
        std::sort(t.begin(), t.end());
        return t.empty() ? 0.0 : t[t.size() / 2];
    };
    bool header = false;
    for (const char* c : {"JobCopyInto", "TargetCheckIn", "NewJobIn", "NewSheetIn", "AreaOpeningIn", "FirstNewJobIn",
                          "FirstNewSheetIn", "FirstCopyInto"}) {
        const auto small = KeptTimes().find(std::string(c) + "100Jobs");
        const auto large = KeptTimes().find(std::string(c) + "5000Jobs");
        if (small == KeptTimes().end() || large == KeptTimes().end()) continue;
        if (!header)
            std::printf("\n%-24s %14s %14s %8s   %s\n", "files kept, median", "100 jobs", "5,000 jobs", "ratio",
                        "load (1 5 15)");
        header = true;
        const double a = median(small->second), b = median(large->second);
        std::string more;
        const auto fa = KeptTimes().find(std::string(c) + "100Jobs floor");
        const auto fb = KeptTimes().find(std::string(c) + "5000Jobs floor");
        if (fa != KeptTimes().end() && fb != KeptTimes().end())
            more = "; files made by plain calls: " + bench::Duration(median(fa->second)) + " / " +
                    bench::Duration(median(fb->second));
        const auto ca = CpTimes().find(std::string(c) + "100Jobs");
        const auto cb = CpTimes().find(std::string(c) + "5000Jobs");
        if (ca != CpTimes().end() && cb != CpTimes().end()) {
            const double x = median(ca->second), y = median(cb->second);
            char ratio[64];
            std::snprintf(ratio, sizeof ratio, ", copy %.1fx / %.1fx cp", x > 0 ? a / x : 0.0, y > 0 ? b / y : 0.0);
            more += "; cp " + bench::Duration(x) + " / " + bench::Duration(y) + ratio;
        }
        const auto ba = KeptTimes().find(std::string(c) + "100Jobs beyond");
        const auto bb = KeptTimes().find(std::string(c) + "5000Jobs beyond");
        if (ba != KeptTimes().end() && bb != KeptTimes().end()) {
            const double x = median(ba->second), y = median(bb->second);
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, " (%.2fx)", x > 0 ? y / x : 0.0);
            more += "; beyond them: " + bench::Duration(x) + " / " + bench::Duration(y) + ratio;
        }
        std::printf("%-24s %14s %14s %7.2fx   %s%s\n", c, bench::Duration(a).c_str(), bench::Duration(b).c_str(),
                    a > 0 ? b / a : 0.0, bench::LoadAverage().c_str(), more.c_str());
    }
    std::fflush(stdout);
}

void BM_JobCopyWithRates(benchmark::State& bs) {
    const std::string name = "JobCopyWithRates";
    StartCase(bs, name);
    const Paths& p = paths();
    for (auto _ : bs) {
        RestoreCopyFiles(p.area, p.pristine, kRateCopyNo);
        ResetProgram();
        maint::RateJobCopy copy;
        copy.sourceRecord = maint::FindJobInArea(FolderText(p.area), kFullNo);
        copy.targetNo = kRateCopyNo;
        copy.factor = maint::FactorOfRate(5);
        copy.labourFixed = true;
        bool done = false;
        bs.SetIterationTime(Timed([&] { done = maint::CopyJobWithRates(copy); }));
        if (!done) bs.SkipWithError("the copy did not finish");
        CpTimes()[name].push_back(TimeCp(kFullNo));
    }
    Outcomes()[name][bs.range(0)] = bench::HashFiles(CopyFiles(p.area, kRateCopyNo));
}

BENCHMARK(BM_QtyTotals)->Apply(bench::CapacityPair<5>);
BENCHMARK(BM_QtyTotalsTenth)->Apply(bench::CapacityPair<5>);
BENCHMARK(BM_JobCopy)->Apply(bench::CapacityPair<3>);
BENCHMARK(BM_JobCopyTenth)->Apply(bench::CapacityPair<3>);
BENCHMARK(BM_JobCopyWithRates)->Apply(bench::CapacityPair<3>);
BENCHMARK(BM_JobCopyIntoBothAreas)->Apply(bench::CapacityPair<5>);
BENCHMARK(BM_TargetCheckInBothAreas)->Apply(bench::CapacityPair<9>);
BENCHMARK(BM_NewJobInBothAreas)->Apply(bench::CapacityPair<9>);
BENCHMARK(BM_NewSheetInBothAreas)->Apply(bench::CapacityPair<9>);
BENCHMARK(BM_FirstNewJobInBothAreas)->Apply(bench::CapacityPair<5>);
BENCHMARK(BM_FirstNewSheetInBothAreas)->Apply(bench::CapacityPair<5>);
BENCHMARK(BM_FirstCopyIntoBothAreas)->Apply(bench::CapacityPair<5>);

}  // namespace

int main(int argc, char** argv) {
    sys::KeepFreedHeapForReuse();  // as the program does at start-up
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (argc == 5 && std::string(argv[1]) == kFirstArgument) {
        ui::ScriptedDialogs quiet;
        return FirstOperationChild(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ui::ScriptedDialogs quiet;
    PrepareArea();
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    bench::RatioReporter reporter;
    reporter.extraTitle = "same results and bytes; cp of the job's files";
    bool differed = false;
    reporter.extraOfBoth = [&differed](const std::string& name, double uncached, double cached) {
        differed = differed || Agreement(name) == bench::Agreement::Differ;
        return ExtraText(name, uncached, cached);
    };
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintAreaSizes();
    benchmark::Shutdown();
    return differed ? 1 : 0;
}
