#include "maint/job_copy_runs.h"

#include "job/job_settings.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "maint/copied_job_recalc.h"
#include "maint/job_copy_commit.h"
#include "maint/job_copy_scope.h"
#include "shell/area_lock.h"
#include "shell/area_scope.h"
#include "shell/file_error.h"
#include "shell/state.h"
#include "store/slot_index.h"

namespace maint {

namespace {

// Runs the steps in order; false when the user left after an error.
bool runSteps(std::initializer_list<std::function<void()>> steps) {
    for (const auto& step : steps)
        if (!shell::TrapFileErrors(step)) return false;
    return true;
}

// One copy: a copy left by a kill in the target is finished or put back
// first; then the job's files are built beside the target (`begin`, then
// the three file steps, each of which may be skipped after an error) and
// put in place with the record (`commit`). When the user leaves, or the
// folder or the commit is not done, what was built goes and the target is
// as it was.
bool runCopy(const std::string& target, const JobFilesCopy& files, const std::function<void()>& begin,
             const std::function<void()>& commit) {
    FinishInterruptedJobCopy(target);
    bool begun = false;
    bool committed = false;
    if (shell::TrapFileErrors([&] {
            begin();
            begun = true;
        }) &&
        begun &&
        runSteps({[&] { CopyJobBreakdown(files); }, [&] { CopyJobUnitPrices(files); },
                  [&] { CopyJobDetailLines(files); }}) &&
        shell::TrapFileErrors([&] {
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
    job::KojiRecord sourceRecord;
    int32_t sourceNo = 0;
    if (!shell::TrapFileErrors([&] {
            shell::AreaScope in(source);
            sourceRecord = job::GetKojiRecord(copy.sourceRecord);
            sourceNo = sourceRecord.JobNo;
        }) ||
        sourceNo == 0)
        return false;
    // The overwrite deletes the target's files before the source is read.
    if (SameArea(source, target) && (copy.targetNo == sourceNo || copy.targetRecord == copy.sourceRecord)) return false;
    const shell::AreaWriteLock lock(target);
    if (!lock.taken()) return false;

    JobFilesCopy files;
    files.source = {source, job::JobFileBaseOf(sourceNo)};
    files.district = sourceRecord.District;
    files.convertMasterPrices = copy.convertMasterPrices;
    files.dropCalc = copy.dropCalc;
    files.deletedFirst = BetweenAreasDeletions();
    // An overwritten job keeps the records of its line extensions beyond
    // the copied lines.
    const bool keepExtensions = copy.targetRecord > 0;
    return runCopy(target, files, [&] { files.target = BeginJobCopy(target, copy.targetNo, keepExtensions); },
                   [&] {
                       copy.targetRecord = CommitJobCopy(
                           target, copy.targetRecord, CopiedJobRecord(sourceRecord, copy.targetNo, copy.recordOptions));
                   });
}

bool CopyJobWithRates(RateJobCopy& copy) {
    const std::string area = shell::state().DataFolderPath;
    // The source and the rates are read before anything is written; a file
    // error here can be retried or ends the copy (there is nothing to skip to).
    job::KojiRecord sourceRecord;
    JobFiles source;
    SpreadRates rates;
    bool read = false;
    if (!shell::TrapFileErrors([&] {
            sourceRecord = job::GetKojiRecord(copy.sourceRecord);
            source = {area, job::JobFileBaseOf(sourceRecord.JobNo)};
            if (copy.perLine) {
                const JobFilesScope in(source);
                rates = CollectRowRates(copy.rows);
            }
            read = true;
        }) ||
        !read)
        return false;
    const shell::AreaWriteLock lock(area);
    if (!lock.taken()) return false;
    JobFilesCopy files;
    files.source = source;
    files.target = {area, job::JobFileBaseOf(copy.targetNo)};
    files.district = sourceRecord.District;
    files.convertMasterPrices = true;
    files.deletedFirst = InAreaDeletions();
    files.adjust.rescale = true;
    files.adjust.labourFixed = copy.labourFixed;
    const float factor = copy.factor;
    if (copy.perLine) {
        files.adjust.jobPriceFactor = [&rates](int32_t k) { return rates.jobPriceFactor(k); };
        files.adjust.lineMasterFactor = [&rates](int32_t n) { return rates.rowFactor(n); };
        files.adjust.sheetMasterFactor = [&rates](int32_t m) { return rates.masterFactor(m); };
    } else {
        files.adjust.jobPriceFactor = [factor](int32_t) { return factor; };
        files.adjust.lineMasterFactor = [factor](int32_t) { return factor; };
        files.adjust.sheetMasterFactor = [factor](int32_t) { return factor; };
    }
    job::KojiRecord target = sourceRecord;
    target.JobNo = copy.targetNo;
    if (!runCopy(area, files, [&] { files.target = BeginJobCopy(area, copy.targetNo, false); },
                 [&] { copy.targetRecord = CommitJobCopy(area, copy.targetRecord, target); }))
        return false;
    // From here on the copy is the current job: the job shown is the copy
    // as each step leaves it.
    const auto targetRecord = static_cast<int16_t>(copy.targetRecord);
    job::KojiRecord copied;
    return runSteps({[&] {
                         copied = job::ShowStoredJob(targetRecord);
                         job::SetJobFileBase();
                     },
                     [&] {
                         copied = RecalcCopiedJob(copied, targetRecord);
                         job::FollowRewrittenJob(targetRecord, copied);
                     },
                     [&] {
                         copied = job::RecalcKojiKeihi(copied, targetRecord);
                         job::FollowRewrittenJob(targetRecord, copied);
                     }});
}

int32_t ProposeTargetJobNo() {
    int32_t start = 0;
    try {
        start = job::LastJobNumber();
    } catch (...) {
        start = 0;
    }
    if (start < 0 || start > job::kMaxJobNo) start = 0;
    const store::SlotIndex index(job::jobIndexPath(), job::kJobSlots);
    int32_t n = start;
    for (int32_t tried = 0; tried < job::kMaxJobNo; ++tried) {
        n = n >= job::kMaxJobNo ? 1 : n + 1;
        if (n == start) break;
        if (index.findFirst(job::JobNumberText(n)) == 0) return n;
    }
    return 0;
}

}  // namespace maint
