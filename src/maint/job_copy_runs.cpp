#include "maint/job_copy_runs.h"

#include "job/job_settings.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "maint/copied_job_recalc.h"
#include "maint/job_copy_scope.h"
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

    JobFilesCopy files;
    files.source = {source, job::JobFileBaseOf(sourceNo)};
    files.target = {target, job::JobFileBaseOf(copy.targetNo)};
    files.district = sourceRecord.District;
    files.convertMasterPrices = copy.convertMasterPrices;
    files.dropCalc = copy.dropCalc;
    files.deletedFirst = BetweenAreasDeletions();
    return runSteps({[&] {
                         copy.targetRecord =
                             CopyJobRecord(sourceRecord, target, copy.targetNo, copy.targetRecord, copy.recordOptions);
                     },
                     [&] { CopyJobBreakdown(files); }, [&] { CopyJobUnitPrices(files); }, [&] { CopyJobDetailLines(files); }});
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
    if (!runSteps({[&] { copy.targetRecord = StoreJobRecordInArea(area, copy.targetRecord, target); },
                   [&] { CopyJobBreakdown(files); }, [&] { CopyJobUnitPrices(files); }, [&] { CopyJobDetailLines(files); }}))
        return false;
    // From here on the copy is the current job.
    return runSteps({[&] {
                         job::state().CurrentJobRecord = static_cast<int16_t>(copy.targetRecord);
                         job::ReadKojiRecord(copy.targetRecord);
                         job::state().CurrentJobNo = job::state().JobRecordBuffer.JobNo;
                         job::SetJobFileBase();
                     },
                     [] { RecalcCopiedJob(); }, [] { job::RecalcKojiKeihi(); }});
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
