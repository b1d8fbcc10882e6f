/*
 * Builds the print request for a listed job's breakdown, replacing the former request only once
 * the job is found.
 */
#include "lists/breakdown_view.h"

#include <memory>

#include "job/breakdown_print_figures.h"
#include "job/printed_job.h"
#include "store/uchi_store.h"

namespace lists {

bool BreakdownView::begin(int32_t jobNo) {
    std::optional<job::PrintedJob> listed = job::ListedPrintedJob(jobNo);
    if (!listed) return false;
    shell::PrintRequest& r = request_;
    r = shell::PrintRequest{};
    for (int32_t n : store::ListUchiLines(listed->Files)) r.PrintRecordList.push_back(n);
    r.DirectPrint = 0;
    r.ChangePrintMode = 0;
    // The move empties `listed`, so its Files must be read before this.
    r.Job = std::make_shared<const job::PrintedJob>(std::move(*listed));
    job::FillBreakdownRatios(r);
    return true;
}

}  // namespace lists
