#pragma once
// A job's detail sheet recomputed before it is output (continuous print and
// spreadsheet export): its prices are priced again from its lines with the
// current prices of their components by the one sheet engine, and the header
// is stored in the job's .RDM. The output then always matches the lines, and
// the price stored before is kept for the change report.
//
// The initial price is summed with the initial quantities, and a sheet
// quantity of 0 is taken (and stored) as 1, as the sheet editor does, so the
// output never rewrites a sheet's prices wrongly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "job/keihi_results.h"
#include "job/koji_record.h"
#include "shell/print_request.h"
#include "store/job_files.h"
#include "store/sheet_compute.h"
#include "store/tanka_record_b.h"

namespace print {

struct OutputSheet {
    int32_t SheetRecord = 0;          // .RDM record of the sheet's own price
    std::vector<int32_t> lineRecs;    // .REI records of its lines, in line order
    double PriceBefore = 0;           // current price as stored before
    store::TankaRecordB header;       // the header as written
    store::JobSheetResult result;     // residual, rate bases, initial price

    bool priceChanged() const { return header.Price[1] != PriceBefore; }
};

// Recomputes and stores the sheet at .RDM record `sheetRecord` of the job of
// `files`; the result carries the residual and the rate bases for the
// sheet's request. File errors reach the caller.
OutputSheet RecalcSheetForOutput(const store::JobFiles& files, int32_t sheetRecord);
// The request that prints `sheet` from the job's prices: `base` (the whole
// document's request: its job, switches and print form) with the sheet's
// record, lines, rate bases and residual.
shell::PrintRequest SheetRequestOf(const OutputSheet& sheet, const shell::PrintRequest& base);

// One row of the check list of changed prices: code, name, spec, unit, the
// price before, after, and before − after.
struct PriceChangeRow {
    int32_t code = 0;
    std::string name, spec, unit;
    double before = 0, after = 0;
    double difference() const { return before - after; }
};
PriceChangeRow ChangeRowOf(const OutputSheet& sheet);

// The .RDM records (up to `lastRecord`) of the prices of the job of `files`
// that `listed` accepts, in ascending code order.
std::vector<int32_t> JobPriceRecordsByCode(const store::JobFiles& files,
                                           const std::function<bool(const store::TankaRecordB&)>& listed,
                                           int32_t lastRecord = INT32_MAX);
// The job's composed prices that are output (code above 0, "+", not left
// out of printing), as .RDM records in ascending code order.
std::vector<int32_t> PrintedSheetRecords(const store::JobFiles& files);

// The job's figures brought in step with its lines before a document set is
// laid out from them (continuous print, spreadsheet export), so that every
// page shows what the job holds afterwards: with `withSheets`, the printed
// sheets recomputed and stored (again while a pass changed a price, for a
// sheet that holds another of lower code), `changed` told of each whose
// stored price changed (true: stop); then the breakdown's sums added up
// again and stored. A job whose sums cannot be stored (store/kept_sums.h)
// is refused with the reason (in a box titled `title`). Returns the sheets in print order, their
// price before the first pass kept, or nullopt when the output stops
// (refused, or `changed` answered so).
std::optional<std::vector<OutputSheet>> BringJobInStepForOutput(
    const std::string& title, bool withSheets, const std::function<bool(const OutputSheet&)>& changed);

// The words that refuse an output of the job of `files` whose breakdown
// sums could not be stored, said in a box titled `title`; false (nothing
// said) when the job has none.
bool RefusedForKeptSums(const store::JobFiles& files, const std::string& title);

// The indirect costs of the job shown recomputed (and stored) by its
// contract mode before a whole document set is output, with the piled-up item amounts
// refreshed from its prices first. When the whole work of a mode 1 or 2 job
// is missing, the user is asked whether to stop ("Yes" asks the stop of the
// active print's token); going on computes the job alone for the documents
// without writing the job record (its stored results and contract mode stay)
// and without changing the job shown. A stored recomputation leaves the job
// shown as written (job::FollowRewrittenJob). The record priced, the
// piled-up amounts the recomputation priced with and its results are what
// the output draws.
enum class OutputKeihi { Stored, Unstored, Stopped };
struct OutputRecalc {
    OutputKeihi How = OutputKeihi::Stored;
    job::KojiRecord Record;
    job::PiledUp Amounts;
    job::KeihiResults Keihi;
};
OutputRecalc RecalcIndirectCostsForOutput();

}  // namespace print
