/*
 * Fills a PrintedJob either from the shared state of the shown job or, by number, from the job
 * file. Both ways leave the amounts and results at their defaults.
 */
#include "job/printed_job.h"

#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "shell/state.h"
#include "store/state.h"

namespace job {

PrintedJob ShownPrintedJob() {
    const State& s = state();
    PrintedJob p;
    p.JobNo = s.CurrentJobNo;
    p.Record = s.CurrentJobRecord;
    p.Files = job::ShownJobFiles();
    p.Job = s.JobRecordBuffer;
    p.District = shell::state().CurrentDistrict;
    p.Zentai = s.ZentaiRecordBuffer;
    return p;
}

std::shared_ptr<const PrintedJob> ShownJobToPrint() { return std::make_shared<const PrintedJob>(ShownPrintedJob()); }

std::optional<PrintedJob> ListedPrintedJob(int32_t jobNo) {
    // Blank index slots hold 0, so that number is turned away before the lookup.
    if (jobNo <= 0 || jobNo > kMaxJobNo) return std::nullopt;
    const int16_t record = JobRecordOf(jobNo);
    if (record <= 0) return std::nullopt;
    PrintedJob p;
    p.JobNo = jobNo;
    p.Record = record;
    p.Files = {shell::state().DataFolderPath, FileBaseOf(jobNo)};
    p.Job = GetKojiRecord(record);
    // Taken from the stored record, as the shell's current district goes with the shown job.
    p.District = p.Job.District;
    return p;
}

}  // namespace job
