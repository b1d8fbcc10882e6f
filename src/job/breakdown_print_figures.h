#pragma once
// The ratios a print of a job's breakdown carries beside its lines: the
// 構成比 and 経費率 of each line in print order, computed from the printed
// job's own files, district and current work price (store/breakdown_figures.h,
// as the breakdown window computes them). Every window that starts a print or
// an export of a breakdown fills its request here, so the ratios printed are
// those of the job printed, whichever window starts it.
#include "shell/print_request.h"

namespace job {

// Fills the ratios of `request` for its job (`request.Job`) and its lines
// (`PrintRecordList`); a request without a job gets zeros.
void FillBreakdownRatios(shell::PrintRequest& request);

}  // namespace job
