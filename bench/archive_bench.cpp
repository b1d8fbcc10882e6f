// Benchmarks of the archive layer on the generated data area
// (generated_area.h) at 1/10 and at full size, each beside the tool a user
// would use instead, run as an outside program on the same files in the
// same benchmark:
//
//   Backup          the area packed as the compressed backup packs it
//                   (maint::packReplacing: the whole folder, its lock file
//                   left out, written under another name and renamed);
//                   beside it `tar -cf - . | gzip -6`.
//   Restore         the backup unpacked into the area ("e -cm", as the
//                   restore runs it: checked whole, unpacked beside the
//                   files, put in place); beside it `bsdtar -xf` of the
//                   same archive.
//   TransferUnpack  the transfer's unpack: the release's vxdata.lzh (the
//                   area's masters) decoded once into the target's work
//                   folder, each member checked as it streams, then put in
//                   place over the target's older masters; beside it
//                   `bsdtar -xf`.
//
// The argument of these is the divisor of the area's size (10: 1/10, 1:
// full): a few large files. The same writers on areas of many small files
// (argument: the jobs beside the sample area, 0 or 5,000; see
// AreaWithJobs), each beside its tool followed by `sync`, since ours puts
// what it wrote on the disk before it returns:
//
//   BackupOfJobs    the backup; beside it `tar | gzip -6` and `sync`.
//   RestoreOfJobs   the restore of that backup into the area; beside it
//                   `bsdtar -xf` and `sync`.
//   InstallOfJobs   the transfer's install of a release of the area's
//                   masters (unpacked and put in place); beside it `cp -r`
//                   of the same files and `sync`.
//
// and the copies into an area, which write each file through and flush
// none (so the reference's `sync` also stands for what a flush of theirs
// would cost):
//
//   OtherMastersCopyOfJobs  the copy of the other masters (every group, each
//                   question answered Yes) from the sample area into the
//                   area; beside it `cp -r` of the files it copied and `sync`.
//   JobCopyOfJobs   the copy of the sample job into the area under a number
//                   of its own (over the copy of the run before); beside it
//                   `cp -r` of the job's files and `sync`.
//
// Before each timed run of ours and of the reference the system is synced
// (untimed), so that each flush writes what that run wrote, not what came
// before it.
//
//   bench_archive_bench [--benchmark_filter=...]
//
// The table at the end gives the medians of ours and of the reference, their
// ratio, the sizes of the two archives and their ratio (backup), the peak
// memory growth of the process during ours, the load average, and whether
// the files unpacked by ours and by the reference are byte-identical to the
// area.
//
// The areas are written once into a temporary folder (VARNEL_BENCH_KEEP_AREA=1
// uses the ones an earlier run wrote).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_folders.h"
#include "bench/generated_area.h"
#include "bench/ratio_reporter.h"
#include "bench/repetitions.h"
#include "job/koji_store.h"
#include "maint/backup.h"
#include "maint/job_copy.h"
#include "maint/job_copy_runs.h"
#include "maint/other_masters_copy.h"
#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"
#include "transfer/archive_steps.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockFile = "VARNEL.LCK";

// The folders of one size: the area, and the places each case writes to.
struct Place {
    fs::path root, area, backups, gzipOut, restored, bsdtarRestored, release, releaseFiles, target, bsdtarTarget,
        cpTarget;
    uint64_t areaBytes = 0;
};

uint64_t FolderBytes(const fs::path& folder) {
    uint64_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) total += e.file_size();
    return total;
}

// The folders of one area under the bench's root, made empty by `write`
// (which writes the area into them) unless VARNEL_BENCH_KEEP_AREA=1 finds
// them written by an earlier run of the same version (`marker`).
Place PlaceNamed(const std::string& name, const std::string& marker, const std::function<void(const Place&)>& write) {
    Place p;
    p.root = fs::temp_directory_path() / "varnel_archive_bench" / name;
    p.area = p.root / "area";
    p.backups = p.root / "backups";
    p.gzipOut = p.root / "gzip";
    p.restored = p.root / "restored";
    p.bsdtarRestored = p.root / "bsdtar-restored";
    p.release = p.root / "release";
    p.releaseFiles = p.root / "release-files";
    p.target = p.root / "target";
    p.bsdtarTarget = p.root / "bsdtar-target";
    p.cpTarget = p.root / "cp-target";
    if (std::getenv("VARNEL_BENCH_KEEP_AREA") == nullptr || !fs::exists(p.root / marker)) {
        fs::remove_all(p.root);
        fs::create_directories(p.area);
        write(p);
        std::ofstream(p.root / marker) << "written\n";
    }
    for (const fs::path& f : {p.backups, p.gzipOut, p.restored, p.bsdtarRestored, p.release, p.releaseFiles, p.target,
                              p.bsdtarTarget, p.cpTarget})
        fs::create_directories(f);
    p.areaBytes = FolderBytes(p.area);
    return p;
}

// Writes the area of 1/divisor size once (kept with VARNEL_BENCH_KEEP_AREA=1).
Place& PlaceOf(int divisor) {
    static std::map<int, Place> places;
    auto found = places.find(divisor);
    if (found != places.end()) return found->second;
    Place p = PlaceNamed("d" + std::to_string(divisor), "written-v2", [divisor](const Place& p) {
        std::fprintf(stderr, "writing the 1/%d area in %s ...\n", divisor, p.area.c_str());
        shell::state().reset();
        store::state().reset();
        store::SlotIndex::forgetAll();
        shell::state().DataFolderPath = p.area.string() + "/";
        shell::state().CurrentDistrict = 5;
        vb::setProgramFolder(p.root.string());
        bench::WriteGeneratedArea(bench::AreaShape{divisor});
        // A release carries the class master with the prices.
        sample::writeClasses();
        vb::closeOpenFiles();
    });
    std::fprintf(stderr, "1/%d area: %.1f MB\n", divisor, p.areaBytes / 1048576.0);
    return places.emplace(divisor, p).first->second;
}

// A run of an outside program; its seconds.
double RunOutside(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) std::fprintf(stderr, "failed (%d): %s\n", status, command.c_str());
    return seconds;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

long CurrentMemoryKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// What one case measured over its repetitions.
struct Figures {
    std::vector<double> ours, reference;
    long peakGrowthKb = 0;
    uint64_t ourBytes = 0, referenceBytes = 0;  // the archives (backup only)
    std::string load;
    std::string same;  // whether the unpacked files are the area's
};
std::map<std::string, Figures>& AllFigures() {
    static std::map<std::string, Figures> figures;
    return figures;
}

// Times `ours` (the iteration's time, with the process's memory growth
// while it ran) and then the reference.
// With `settled`, everything written before is put on the disk (untimed)
// before each of the two.
template <class Ours>
void Measure(benchmark::State& bs, Figures& f, Ours ours, const std::string& reference, bool settled = false) {
    if (settled) bench::SettleWrittenFiles();
    bench::ResetPeakMemory();
    const long before = CurrentMemoryKb();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = ours();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.peakGrowthKb = std::max(f.peakGrowthKb, bench::PeakMemoryKb() - before);
    if (!ok) bs.SkipWithError("the archive step failed");
    bs.SetIterationTime(seconds);
    f.ours.push_back(seconds);
    if (settled) bench::SettleWrittenFiles();
    f.reference.push_back(RunOutside(reference));
    f.load = bench::LoadAverage();
}

std::string CaseName(const char* name, int divisor) {
    return std::string(name) + (divisor == 1 ? " (full)" : " (1/" + std::to_string(divisor) + ")");
}

// Whether `copy` is there with the bytes of `file`.
bool SameBytes(const fs::path& file, const fs::path& copy) {
    std::ifstream a(file, std::ios::binary), b(copy, std::ios::binary);
    if (!b) return false;
    std::vector<char> x(1 << 16), y(1 << 16);
    for (;;) {
        a.read(x.data(), static_cast<std::streamsize>(x.size()));
        b.read(y.data(), static_cast<std::streamsize>(y.size()));
        if (a.gcount() != b.gcount() || !std::equal(x.begin(), x.begin() + a.gcount(), y.begin())) return false;
        if (a.gcount() == 0) return true;
    }
}

// Whether every file of `area` (the lock file aside) is in `copy` with the same bytes.
bool SameFiles(const fs::path& area, const fs::path& copy, const std::string& pattern = "") {
    for (const auto& e : fs::directory_iterator(area)) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().filename().string();
        if (name == kLockFile) continue;
        if (!pattern.empty() && !name.ends_with(pattern)) continue;
        if (!SameBytes(e.path(), copy / name)) return false;
    }
    return true;
}

fs::path BackupArchive(const Place& p) { return p.backups / "1_20260101.lzh"; }

// The steps the cases time: ours, and the reference's command.
bool PackArea(const fs::path& archive, const fs::path& area) {
    return maint::packReplacing(archive.string(), area.string() + "/", {kLockFile});
}
std::string TarGzip(const fs::path& area, const fs::path& gz) {
    return "tar -cf - -C " + Quoted(area) + " . | gzip -6 > " + Quoted(gz);
}
bool RestoreInto(const fs::path& archive, const fs::path& folder) {
    return lha::Unlha("e -cm " + archive.string() + " " + folder.string() + "/") == 0;
}
std::string Bsdtar(const fs::path& archive, const fs::path& folder) {
    return "bsdtar -xf " + Quoted(archive) + " -C " + Quoted(folder);
}
// The transfer's install: the release unpacked beside the target's files, then put in place.
bool Install(const fs::path& releaseFolder, const fs::path& target) {
    auto unpacked = transfer::unpackRelease(releaseFolder.string() + "/", target.string());
    return unpacked.step && unpacked.step->putInPlace();
}
const char* SameText(bool same) { return same ? "same bytes" : "DIFFERENT"; }

// Each case five times at each of `sizes`, timed by hand.
void FiveRunsAt(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> sizes) {
    for (const int64_t size : sizes) b->Arg(size);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true);
}

// Every case runs at a tenth of the area and at its whole size.
void TenthAndWhole(benchmark::internal::Benchmark* b) { FiveRunsAt(b, {10, 1}); }

void BM_Backup(benchmark::State& bs) {
    const int divisor = static_cast<int>(bs.range(0));
    Place& p = PlaceOf(divisor);
    Figures& f = AllFigures()[CaseName("Backup", divisor)];
    const fs::path gz = p.gzipOut / "area.tar.gz";
    for (auto _ : bs)
        Measure(
            bs, f, [&] { return PackArea(BackupArchive(p), p.area); }, TarGzip(p.area, gz));
    f.ourBytes = fs::file_size(BackupArchive(p));
    f.referenceBytes = fs::file_size(gz);
}
BENCHMARK(BM_Backup)->Apply(TenthAndWhole);

void BM_Restore(benchmark::State& bs) {
    const int divisor = static_cast<int>(bs.range(0));
    Place& p = PlaceOf(divisor);
    Figures& f = AllFigures()[CaseName("Restore", divisor)];
    if (!fs::exists(BackupArchive(p)) && !PackArea(BackupArchive(p), p.area)) {
        bs.SkipWithError("no backup to restore");
        return;
    }
    // The restore finds the area's files in place, as a restore into an area does.
    fs::copy(p.area, p.restored, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    for (auto _ : bs)
        Measure(
            bs, f, [&] { return RestoreInto(BackupArchive(p), p.restored); },
            Bsdtar(BackupArchive(p), p.bsdtarRestored));
    f.same = SameText(SameFiles(p.area, p.restored) && SameFiles(p.area, p.bsdtarRestored));
}
BENCHMARK(BM_Restore)->Apply(TenthAndWhole);

void BM_TransferUnpack(benchmark::State& bs) {
    const int divisor = static_cast<int>(bs.range(0));
    Place& p = PlaceOf(divisor);
    Figures& f = AllFigures()[CaseName("TransferUnpack", divisor)];
    // The release: the area's masters; the target holds older ones.
    const fs::path release = p.release / transfer::kMasterArchive;
    fs::remove(release);
    if (lha::Unlha("a -x1 -r2 " + release.string() + " " + p.area.string() + "/*.mas") != 0) {
        bs.SkipWithError("no release archive");
        return;
    }
    for (const auto& e : fs::directory_iterator(p.area))
        if (e.path().extension() == ".mas") std::ofstream(p.target / e.path().filename()) << "an older master\n";
    for (auto _ : bs)
        Measure(
            bs, f, [&] { return Install(p.release, p.target); }, Bsdtar(release, p.bsdtarTarget));
    f.same = SameText(SameFiles(p.area, p.target, ".mas") && SameFiles(p.area, p.bsdtarTarget, ".mas"));
}
BENCHMARK(BM_TransferUnpack)->Apply(TenthAndWhole);

// ---- areas of many small files --------------------------------------------------

// The sample area (its masters, calculation files and sample job: 814 files)
// with `jobs` jobs beside it, each the sample job's eleven files under a
// number of its own (at 5,000 jobs 55,814 files, 155 MB), as an area of
// many jobs holds them, written once (kept with VARNEL_BENCH_KEEP_AREA=1);
// its backup, and a release of its masters with their files as `cp` copies
// them.
const Place& AreaWithJobs(int jobs) {
    static std::map<int, Place> places;
    if (auto found = places.find(jobs); found != places.end()) return found->second;
    Place p = PlaceNamed("jobs" + std::to_string(jobs), "written-v1", [jobs](const Place& p) {
        std::fprintf(stderr, "writing the sample area with %d jobs in %s ...\n", jobs, p.area.c_str());
        sample::writeSampleArea(p.area.string());
        sample::writeSampleJob(p.area.string());
        vb::closeOpenFiles();
        const std::string sampleBase = job::FileBaseOf(sample::kSampleJobNo);
        std::vector<fs::path> jobFiles;
        for (const auto& e : fs::directory_iterator(p.area))
            if (e.path().stem() == sampleBase) jobFiles.push_back(e.path());
        for (int no = 101; no < 101 + jobs; ++no)
            for (const fs::path& f : jobFiles)
                fs::copy_file(f, p.area / (job::FileBaseOf(no) + f.extension().string()));
        fs::create_directories(p.release);
        fs::create_directories(p.releaseFiles);
        for (const auto& e : fs::directory_iterator(p.area))
            if (const std::string ext = e.path().extension().string(); ext == ".mas" || ext == ".MAS")
                fs::copy_file(e.path(), p.releaseFiles / e.path().filename());
        if (lha::Unlha("a -x1 -r2 " + (p.release / transfer::kMasterArchive).string() + " " + p.area.string() +
                       "/*.mas") != 0)
            std::fprintf(stderr, "no release archive\n");
        fs::create_directories(p.backups);
        if (!PackArea(BackupArchive(p), p.area)) std::fprintf(stderr, "no backup\n");
        // The restore and the install find the area's files in place.
        fs::copy(p.area, p.restored, fs::copy_options::recursive);
        fs::copy(p.area, p.target, fs::copy_options::recursive);
        bench::SettleWrittenFiles();
    });
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(p.area)) files += e.is_regular_file() ? 1 : 0;
    std::fprintf(stderr, "the sample area with %d jobs: %zu files, %.1f MB\n", jobs, files, p.areaBytes / 1048576.0);
    return places.emplace(jobs, p).first->second;
}

std::string JobsCaseName(const char* name, int jobs) {
    return std::string(name) + (jobs == 0 ? " (sample area)" : " (" + std::to_string(jobs) + " jobs)");
}

// The sample area and the same with 5,000 jobs.
void SampleAndJobs(benchmark::internal::Benchmark* b) { FiveRunsAt(b, {0, 5000}); }

// Each reference below is followed by `sync`, and each run of ours and of
// the reference starts with everything written before on the disk.
constexpr const char* kThenSync = " && sync";

void BM_BackupOfJobs(benchmark::State& bs) {
    const int jobs = static_cast<int>(bs.range(0));
    const Place& p = AreaWithJobs(jobs);
    Figures& f = AllFigures()[JobsCaseName("BackupOfJobs", jobs)];
    const fs::path gz = p.gzipOut / "area.tar.gz";
    for (auto _ : bs)
        Measure(
            bs, f, [&] { return PackArea(BackupArchive(p), p.area); }, TarGzip(p.area, gz) + kThenSync, true);
    f.ourBytes = fs::file_size(BackupArchive(p));
    f.referenceBytes = fs::file_size(gz);
}
BENCHMARK(BM_BackupOfJobs)->Apply(SampleAndJobs);

void BM_RestoreOfJobs(benchmark::State& bs) {
    const int jobs = static_cast<int>(bs.range(0));
    const Place& p = AreaWithJobs(jobs);
    Figures& f = AllFigures()[JobsCaseName("RestoreOfJobs", jobs)];
    for (auto _ : bs)
        Measure(
            bs, f, [&] { return RestoreInto(BackupArchive(p), p.restored); },
            Bsdtar(BackupArchive(p), p.bsdtarRestored) + kThenSync, true);
    f.same = SameText(SameFiles(p.area, p.restored) && SameFiles(p.area, p.bsdtarRestored));
}
BENCHMARK(BM_RestoreOfJobs)->Apply(SampleAndJobs);

void BM_InstallOfJobs(benchmark::State& bs) {
    const int jobs = static_cast<int>(bs.range(0));
    const Place& p = AreaWithJobs(jobs);
    Figures& f = AllFigures()[JobsCaseName("InstallOfJobs", jobs)];
    const std::string cp = "cp -r " + Quoted(p.releaseFiles / ".") + " " + Quoted(p.cpTarget);
    for (auto _ : bs)
        Measure(
            bs, f, [&] { return Install(p.release, p.target); }, cp + kThenSync, true);
    f.same = SameText(SameFiles(p.area, p.target) && SameFiles(p.releaseFiles, p.cpTarget));
}
BENCHMARK(BM_InstallOfJobs)->Apply(SampleAndJobs);

// Answers every question Yes, as the user copying over the target's files
// does, for as long as it is installed.
class AnswerYes : public vb::Interaction {
public:
    AnswerYes() : previous_(vb::installInteraction(this)) {}
    ~AnswerYes() override { vb::installInteraction(previous_); }
    int msgBox(const std::string&, int, const std::optional<std::string>&) override { return vb::vbYes; }
    std::string inputBox(const std::string&, const std::optional<std::string>&, const std::string& text) override {
        return text;
    }
    void beep() override {}
    void doEvents() override {}
    void beginWait() override {}
    void endWait() override {}

private:
    vb::Interaction* previous_;
};

// `files` (of `from`) gathered into `folder`, made empty first, for `cp -r` to copy.
void GatherFiles(const fs::path& from, const std::vector<std::string>& files, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& name : files)
        if (fs::exists(from / name)) fs::copy_file(from / name, folder / name);
}

std::string CpThenSync(const fs::path& files, const fs::path& target) {
    return "cp -r " + Quoted(files / ".") + " " + Quoted(target) + kThenSync;
}

void BM_OtherMastersCopyOfJobs(benchmark::State& bs) {
    const int jobs = static_cast<int>(bs.range(0));
    const Place& p = AreaWithJobs(jobs);
    Figures& f = AllFigures()[JobsCaseName("OtherMastersCopyOfJobs", jobs)];
    AnswerYes yes;
    std::vector<std::string> copied;
    maint::OtherCopyHooks hooks;
    hooks.copied = [&copied](int, const std::string& file) { copied.push_back(file); };
    std::array<bool, maint::kOtherMasterGroups> every;
    every.fill(true);
    const auto copy = [&] {
        copied.clear();
        const bool done = maint::copyOtherMasters(every, p.area.string(), p.target.string(), hooks) ==
                          maint::OtherCopyEnd::Finished;
        vb::closeOpenFiles();
        return done;
    };
    // A first copy, untimed, names the files `cp -r` copies; each timed one
    // then replaces the target's, as a copy over an earlier one does.
    if (!copy()) {
        bs.SkipWithError("the copy of the other masters did not finish");
        return;
    }
    const fs::path files = p.root / "other-masters";
    GatherFiles(p.area, copied, files);
    for (auto _ : bs) Measure(bs, f, copy, CpThenSync(files, p.cpTarget), true);
    f.same = SameText(SameFiles(files, p.target) && SameFiles(files, p.cpTarget));
}
BENCHMARK(BM_OtherMastersCopyOfJobs)->Apply(SampleAndJobs);

void BM_JobCopyOfJobs(benchmark::State& bs) {
    constexpr int32_t kCopyNo = 7;  // no job of the area has it
    const int jobs = static_cast<int>(bs.range(0));
    const Place& p = AreaWithJobs(jobs);
    Figures& f = AllFigures()[JobsCaseName("JobCopyOfJobs", jobs)];
    AnswerYes yes;
    const auto copy = [&] {
        maint::AreaJobCopy job;
        job.sourceFolder = p.area.string() + "/";
        job.targetFolder = p.target.string() + "/";
        job.sourceRecord = maint::FindJobInArea(job.sourceFolder, sample::kSampleJobNo);
        job.targetNo = kCopyNo;
        job.targetRecord = maint::FindJobInArea(job.targetFolder, kCopyNo);
        const bool done = maint::CopyJobBetweenAreas(job);
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        return done;
    };
    // A first copy, untimed, so that each timed one is a copy over it.
    if (!copy()) {
        bs.SkipWithError("the job copy did not finish");
        return;
    }
    // The job's files the copy writes (its ".COD" is not copied), as `cp -r` copies them.
    const auto copiedAs = [](const std::string& name) {
        return job::FileBaseOf(kCopyNo) + fs::path(name).extension().string();
    };
    std::vector<std::string> jobFiles;
    for (const auto& e : fs::directory_iterator(p.area))
        if (const std::string name = e.path().filename().string();
            e.path().stem() == job::FileBaseOf(sample::kSampleJobNo) && fs::exists(p.target / copiedAs(name)))
            jobFiles.push_back(name);
    const fs::path files = p.root / "job-files";
    GatherFiles(p.area, jobFiles, files);
    for (auto _ : bs) Measure(bs, f, copy, CpThenSync(files, p.cpTarget), true);
    // The copy's files hold the sample job's bytes under the copy's number.
    bool same = !jobFiles.empty() && SameFiles(files, p.cpTarget);
    for (const std::string& name : jobFiles) same = same && SameBytes(files / name, p.target / copiedAs(name));
    f.same = SameText(same);
}
BENCHMARK(BM_JobCopyOfJobs)->Apply(SampleAndJobs);

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The console report, then the table of each case beside its reference.
class ReferenceReporter : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-24s %11s %11s %7s   %-26s %11s   %-16s %s\n", "median real time", "ours", "reference", "ratio",
                    "archive: ours / gzip -6", "peak growth", "load (1 5 15)", "files");
        for (const auto& [name, f] : AllFigures()) {
            const double ours = Median(f.ours), reference = Median(f.reference);
            char sizes[64] = "";
            if (f.referenceBytes > 0)
                std::snprintf(sizes, sizeof sizes, "%.2f / %.2f MB (%.2fx)", f.ourBytes / 1048576.0,
                              f.referenceBytes / 1048576.0, static_cast<double>(f.ourBytes) / f.referenceBytes);
            char growth[32];
            std::snprintf(growth, sizeof growth, "%.1f MB", f.peakGrowthKb / 1024.0);
            std::printf("%-24s %11s %11s %6.2fx   %-26s %11s   %-16s %s\n", name.c_str(), bench::Duration(ours).c_str(),
                        bench::Duration(reference).c_str(), reference > 0 ? ours / reference : 0.0, sizes, growth,
                        f.load.c_str(), f.same.c_str());
        }
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    ReferenceReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, f] : AllFigures())
        if (f.same == "DIFFERENT") return 1;
    return 0;
}
