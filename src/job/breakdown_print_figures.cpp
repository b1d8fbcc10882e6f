/*
 * Sets a print request's ratio fields from one pricing of its lines, or to zeros when the request
 * names no job.
 */
#include "job/breakdown_print_figures.h"

#include "job/printed_job.h"
#include "store/breakdown_figures.h"

namespace job {

void FillBreakdownRatios(shell::PrintRequest& request) {
    const std::size_t rows = request.PrintRecordList.size();
    if (!request.Job) {
        // One zero per line keeps both lists as long as PrintRecordList, so a row number is valid
        // in all three.
        request.PrintLineRatios.assign(rows, 0.0f);
        request.PrintCostRatios.assign(rows, 0.0f);
        request.PrintCostRatioTotal = 0;
        return;
    }
    const PrintedJob& printed = *request.Job;
    const store::BreakdownFigures f = store::PriceBreakdownFigures(printed.Files, request.PrintRecordList,
                                                                  printed.District, printed.Job.ContractPrice[1]);
    request.PrintLineRatios = f.LineRatios;
    request.PrintCostRatios = f.CostRatios;
    request.PrintCostRatioTotal = f.CostRatioTotal;
}

}  // namespace job
