#include "maint/job_copy_runs.h"

#include <functional>
#include <optional>
#include <vector>

#include "job/job_settings.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "maint/copied_job_recalc.h"
#include "maint/copy_target_check.h"
#include "maint/job_copy_commit.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/skip.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "store/kept_sums.h"
#include "store/slot_index.h"

namespace maint {

namespace {

// Runs the steps in order; false when the user left after an error.
bool runSteps(std::initializer_list<std::function<void()>> steps) {
    for (const auto& step : steps)
        if (!shell::TrapFileErrors(step)) return false;
    return true;
}

// One copy, run under the target area's lock: the target's job list made
// ready first (JobListReadyForCopy: a copy left by a kill finished or put
// back, then the job file and its index checked where the copy looks in and
// writes them: `lookedUp`, the numbers it looks up there, `read`, the
// records it reads there); then the target's number is decided again
// (`recheck`, false ends the copy with nothing written), since the window
// decided before the lock was held; then the job's files are built beside
// the target (`begin`, then the three file steps and the steps `onBuilt`
// runs on the built files, each of which may be skipped after an error) and
// put in place with the record (`commit`). When the user leaves, or the
// folder or the commit is not done, what was built goes and the target is
// as it was.
bool runCopy(const std::string& target, const std::vector<int32_t>& lookedUp, const std::vector<int32_t>& read,
             const std::function<bool()>& recheck, const JobFilesCopy& files, const std::function<void()>& begin,
             std::initializer_list<std::function<void()>> onBuilt, const std::function<void()>& commit) {
    // The job file and its index are written into: a damaged pair would
    // give the copy the record of another job, or a second record of one
    // number.
    if (!JobListReadyForCopy(target, lookedUp, read)) return false;
    bool decided = false;
    if (!shell::TrapFileErrors([&] { decided = recheck(); }) || !decided) return false;
    bool begun = false;
    bool committed = false;
    if (shell::TrapFileErrors([&] {
            begin();
            begun = true;
        }) &&
        begun &&
        runSteps({[&] { CopyJobBreakdown(files); }, [&] { CopyJobUnitPrices(files); },
                  [&] { CopyJobDetailLines(files); }}) &&
        runSteps(onBuilt) && shell::TrapFileErrors([&] {
            commit();
            committed = true;
        }) &&
        committed)
        return true;
    DiscardJobCopy(target);
    return false;
}

}  // namespace

bool CopyJobBetweenAreas(AreaJobCopy& copy) {
    const std::string source = shell::withClosingSeparator(copy.sourceFolder);
    const std::string target = shell::withClosingSeparator(copy.targetFolder);
    const bool sameArea = SameArea(source, target);
    const shell::SourceArea reading(source);
    // In one area the source's record is read from the job list the copy
    // writes into: a damaged list is refused naming its file, not read.
    if (sameArea && !JobListSoundToRead(target, {copy.targetNo}, {copy.sourceRecord})) return false;
    job::KojiRecord sourceRecord;
    int32_t sourceNo = 0;
    if (!shell::TrapFileErrors([&] {
            sourceRecord = job::GetKojiRecord(source, copy.sourceRecord);
            sourceNo = sourceRecord.JobNo;
        }) ||
        sourceNo == 0)
        return false;
    // The overwrite deletes the target's files before the source is read.
    if (sameArea && (copy.targetNo == sourceNo || copy.targetRecord == copy.sourceRecord)) return false;
    const shell::AreaWriteLock lock(target);
    if (!lock.taken()) return false;

    JobFilesCopy files;
    files.source = job::JobFilesIn(source, sourceNo);
    files.district = sourceRecord.District;
    files.convertMasterPrices = copy.convertMasterPrices;
    files.dropCalc = copy.dropCalc;
    files.deletedFirst = BetweenAreasDeletions();
    const auto recheck = [&] {
        return RecheckCopyTarget(target, copy.targetNo, copy.sourceRecord, sameArea, copy.targetRecord);
    };
    // An overwritten job keeps the records of its line extensions beyond
    // the copied lines. In the same area the source's record is read there.
    if (!runCopy(
            target, {copy.targetNo}, sameArea ? std::vector<int32_t>{copy.sourceRecord} : std::vector<int32_t>{},
            recheck, files, [&] { files.target = BeginJobCopy(target, copy.targetNo, copy.targetRecord > 0); }, {},
            [&] {
                // The copy's totals are the source's as stored: where the
                // source's could not be stored, its note goes with the copy
                // (built with it, put in place with it), so the copy's job
                // form says so too until a totals run stores its sums.
                const std::string kept = store::KeptSumsFigure(files.source);
                if (!kept.empty()) store::MarkKeptSums(files.target, kept);
                copy.targetRecord = CommitJobCopy(target, copy.targetRecord,
                                                  CopiedJobRecord(sourceRecord, copy.targetNo, copy.recordOptions));
            }))
        return false;
    // The prices the target's masters lack, looked for in the copy as put in
    // place (another area's masters may not hold every basic price used).
    copy.lacking.clear();
    if (!sameArea)
        shell::TrapFileErrors(
            [&] { copy.lacking = PricesTheCopyLacks(files.source, job::JobFilesIn(target, copy.targetNo)); });
    return true;
}

bool CopyJobWithRates(RateJobCopy& copy) {
    // The copy stays in the open area, taken once: the copy becomes the job
    // shown there at its end.
    const std::string area = shell::state().DataFolderPath;
    // The source's record is read from the job list the copy writes into: a
    // damaged list is refused naming its file, not read.
    if (!JobListSoundToRead(area, {copy.targetNo}, {copy.sourceRecord})) return false;
    // The source and the rates are read before anything is written; a file
    // error here can be retried or ends the copy (there is nothing to skip to).
    job::KojiRecord sourceRecord;
    store::JobFiles source;
    SpreadRates rates;
    bool read = false;
    if (!shell::TrapFileErrors([&] {
            sourceRecord = job::GetKojiRecord(area, copy.sourceRecord);
            source = job::JobFilesIn(area, sourceRecord.JobNo);
            if (copy.perLine) rates = CollectRowRates(source, copy.rows);
            read = true;
        }) ||
        !read)
        return false;
    const shell::AreaWriteLock lock(area);
    if (!lock.taken()) return false;
    JobFilesCopy files;
    files.source = source;
    files.target = job::JobFilesIn(area, copy.targetNo);
    files.district = sourceRecord.District;
    files.convertMasterPrices = true;
    files.deletedFirst = InAreaDeletions();
    files.adjust.rescale = true;
    files.adjust.labourFixed = copy.labourFixed;
    const dec::Decimal factor = copy.factor;
    if (copy.perLine) {
        files.adjust.jobPriceFactor = [&rates](int32_t k) { return rates.jobPriceFactor(k); };
        files.adjust.lineMasterFactor = [&rates](int32_t n) { return rates.rowFactor(n); };
        files.adjust.sheetMasterFactor = [&rates](int32_t m) { return rates.masterFactor(m); };
    } else {
        files.adjust.jobPriceFactor = [factor](int32_t) { return factor; };
        files.adjust.lineMasterFactor = [factor](int32_t) { return factor; };
        files.adjust.sheetMasterFactor = [factor](int32_t) { return factor; };
    }
    // The copy is recomputed on the files built, before it is put in place:
    // a kill at any moment leaves the target as it was or the whole copy,
    // recomputed. Each step works on the built job inside the area (the files
    // BeginJobCopy names), with the area's masters, and on the record to
    // register (not registered yet).
    job::KojiRecord copied = sourceRecord;
    copied.JobNo = copy.targetNo;
    const auto onBuiltJob = [](const std::function<void()>& step) {
        const vb::FileRun run{vb::RunWrites::Owned};
        step();
    };
    const auto recheck = [&] {
        return RecheckCopyTarget(area, copy.targetNo, copy.sourceRecord, true, copy.targetRecord);
    };
    if (!runCopy(
            area, {copy.targetNo}, {copy.sourceRecord}, recheck, files,
            [&] { files.target = BeginJobCopy(area, copy.targetNo, false); },
            {[&] { onBuiltJob([&] { copied = RecalcCopiedJob(files.target, copied, 0); }); },
             [&] {
                 onBuiltJob([&] {
                     copied =
                         job::RecalcKojiKeihi(copied, 0, job::PiledUpOf(files.target, copied), job::KeihiStore::Given)
                             .Record;
                 });
             }},
            [&] { copy.targetRecord = CommitJobCopy(area, copy.targetRecord, copied); }))
        return false;
    // From here on the copy is the current job.
    const auto targetRecord = static_cast<int16_t>(copy.targetRecord);
    return runSteps({[&] { job::ShowStoredJob(targetRecord); }});
}

int32_t ProposeTargetJobNo() {
    int32_t start = 0;
    // An unreadable setting proposes from the first number.
    if (!vb::trySkip([&] { start = job::LastJobNumber(); })) start = 0;
    if (start < 0 || start > job::kMaxJobNo) start = 0;
    // A missing index holds no number, and is not made by the look-ups.
    const std::string path = vb::resolveExisting(job::jobIndexPath());
    const std::optional<store::SlotIndex> index =
        vb::fileExists(path) ? std::optional<store::SlotIndex>(std::in_place, path, job::kJobSlots) : std::nullopt;
    int32_t n = start;
    for (int32_t tried = 0; tried < job::kMaxJobNo; ++tried) {
        n = n >= job::kMaxJobNo ? 1 : n + 1;
        if (n == start) break;
        if (!index || index->findFirst(job::JobNumberText(n)) == 0) return n;
    }
    return 0;
}

}  // namespace maint
