#pragma once
// A job as its prints show it, handed to a print as a value: the opener
// fills it from the job it prints (the job the windows show, or a job picked
// in a list) and the print reads the job, its district and its files from
// here, never from the shown job's shared state. So a print of one job can
// run while the windows of another stay open and edited.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "job/keihi_results.h"
#include "job/koji_record.h"
#include "job/zentai_record.h"
#include "store/job_files.h"

namespace job {

struct PrintedJob {
    int32_t JobNo = 0;
    int16_t Record = 0;    // its record in N_KOJI.RDM, 0 when not stored
    store::JobFiles Files;  // its own files
    KojiRecord Job;
    int16_t District = 0;  // the district of its basic prices (1..28)
    // What the indirect-cost statement shows: the piled-up item amounts and
    // the results of the computation the opener holds (the indirect-cost
    // window its own, the continuous print and the export their
    // recomputation).
    PiledUp Amounts;
    KeihiResults Keihi;
    // The whole work the whole-work statement shows, with the results the
    // whole-work window holds.
    ZentaiRecord Zentai;
    ZentaiKeihiResults ZentaiKeihi;
};

// The job the windows show, as they hold it now (record not yet stored
// included), with its files, district and the whole work shown; no amounts
// or results: the opener that prints them puts in those it holds.
PrintedJob ShownPrintedJob();
// The same as a print request holds it (shell::PrintRequest::Job).
std::shared_ptr<const PrintedJob> ShownJobToPrint();
// Job `jobNo` as the job file holds it: its record, files and district
// (no amounts or results: what its breakdown prints). Nothing when the
// number is not in the job index.
std::optional<PrintedJob> ListedPrintedJob(int32_t jobNo);

}  // namespace job
