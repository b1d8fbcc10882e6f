#include "lists/breakdown_view.h"

#include <memory>

#include "job/printed_job.h"
#include "store/uchi_store.h"

namespace lists {

bool BreakdownView::begin(int32_t jobNo) {
    std::optional<job::PrintedJob> listed = job::ListedPrintedJob(jobNo);
    if (!listed) return false;
    shell::PrintRequest& r = request_;
    r = shell::PrintRequest{};
    for (int32_t n : store::ListUchiLines(listed->Files)) r.PrintRecordList.push_back(n);
    r.PrintLineRatios.assign(r.PrintRecordList.size(), 0.0f);
    r.PrintCostRatios.assign(r.PrintRecordList.size(), 0.0f);
    r.DirectPrint = 0;
    r.ChangePrintMode = 0;
    r.Job = std::make_shared<const job::PrintedJob>(std::move(*listed));
    return true;
}

}  // namespace lists
