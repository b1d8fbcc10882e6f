#pragma once
// Recomputation of one detail sheet from its lines on disk, written back into
// the sheet's own unit-price record: a basic sheet for all 28 districts
// (nM-DATA.mas, lines in nMEI.mas) or the current price of a job sheet (the
// job's .RDM, lines in .REI). Nested sheets are not recomputed here; the
// recalculation runs call these after everything below a sheet is done.
// File errors reach the caller as vb::PlatformError.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "store/job_files.h"
#include "store/sheet_compute.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace store {

// The basic-sheet computations below work on the open area's master
// (store::OpenArea()) unless they are given an area.

// How a basic sheet is recomputed by the callers that differ in details.
struct BasicSheetOptions {
    // Stamp RegYearMonth with the current year and month (the job run does).
    bool stampYearMonth = false;
    // With a rounding marker and sheet quantity 1 the multiplier and
    // conversion come after the rounding: to the disposal and pipe-material
    // amounts too (basic run), or not (job run).
    bool deferredScalesParts = true;
};

// The basic-sheet computation on an explicit line list: lineRecs are the
// nMEI.mas records of the lines in row order (entries below 1 are skipped but
// keep their row), priceRecs the nM-DATA.mas record of each line's component
// (0 for rate lines and codes not in the master). Writes record sheetRecord
// and returns it as written; `result`, when given, gets what the engine
// computed (the sheet window shows its totals and rate bases; the residual
// of the current district and the rate bases go into the sheet's print
// request).
TankaRecordA RecalcBasicSheetRecord(int32_t sheetRecord, const std::vector<int32_t>& lineRecs,
                                    const std::vector<int32_t>& priceRecs, const BasicSheetOptions& options,
                                    BasicSheetResult* result = nullptr);

// The same computation and write, in `area`, as a recalculation run makes
// it: of the header only what the computation reads and writes is read, and a
// header whose written fields would not change is left as it is without
// reading it whole. Returns what the engine computed.
BasicSheetResult RecalcBasicSheetInRun(const Area& area, int32_t sheetRecord, const std::vector<int32_t>& lineRecs,
                                       const std::vector<int32_t>& priceRecs, const BasicSheetOptions& options);

// One line of a basic sheet as its computation takes it: its row, code,
// quantity, base marks and the nM-DATA.mas record of its component (0 for a
// rate line or a code the master does not hold).
struct BasicLineFigures {
    int32_t row = 0;
    int32_t code = 0;
    double quantity = 0;
    bool base1 = false;
    bool base2 = false;
    int32_t priceRecord = 0;
};
// The nMEI.mas lines lineRecs of `area` (with their components' records
// priceRecs) as figures, in row order (entries below 1 keep their row and
// give no line).
std::vector<BasicLineFigures> BasicLineFiguresOf(const Area& area, const std::vector<int32_t>& lineRecs,
                                                 const std::vector<int32_t>& priceRecs);

// Basic components taken in place of those the master holds, by code.
using BasicOverrides = std::map<int32_t, BasicComponent>;

// The record a basic sheet with `header` and the lines `lines` would be
// written as by RecalcBasicSheetRecord, the component of each line whose
// code `overrides` holds taken from there; `result`, when given, gets what
// the engine computed. Nothing is written.
TankaRecordA ComputeBasicSheetProposed(const Area& area, const TankaRecordA& header,
                                       const std::vector<BasicLineFigures>& lines, const BasicSheetOptions& options,
                                       const BasicOverrides* overrides = nullptr, BasicSheetResult* result = nullptr);

// The same computation without the write: returns the record as
// RecalcBasicSheetRecord would write it, and the same result. The basic sheet
// viewer shows a sheet this way and changes nothing on disk.
TankaRecordA ComputeBasicSheetRecord(int32_t sheetRecord, const std::vector<int32_t>& lineRecs,
                                     const std::vector<int32_t>& priceRecs, const BasicSheetOptions& options,
                                     BasicSheetResult* result = nullptr);

// Where a code resolves: above 0 a record of the job's .RDM, below 0 minus a
// record of nM-DATA.mas of the job's area, 0 registered nowhere. The
// resolver reports an unregistered code itself.
using CodeResolver = std::function<int32_t(int32_t code)>;

// One line of a job sheet as its computation takes it: its row in the
// sheet, code, quantities and base marks (a line as read, or as it is about
// to be written).
struct JobLineFigures {
    int32_t row = 0;
    int32_t code = 0;
    double quantity = 0;
    double initialQuantity = 0;
    bool base1 = false;
    bool base2 = false;
};
// The .REI lines lineRecs of the job as figures, in row order (entries
// below 1 keep their row and give no line).
std::vector<JobLineFigures> JobLineFiguresOf(const JobFiles& job, const std::vector<int32_t>& lineRecs);

// The line of row `r` among `lines` (job or basic figures), a new one of
// that row after the last where none has it.
template <class Line>
Line& LineOfRow(std::vector<Line>& lines, int32_t r) {
    for (Line& l : lines)
        if (l.row == r) return l;
    Line fresh;
    fresh.row = r;
    lines.push_back(fresh);
    return lines.back();
}

// Components taken in place of those the files hold, by code: prices about
// to change, for what they would make of the sheets that use them.
using ComponentOverrides = std::map<int32_t, JobComponent>;

// The components the priced lines of `figures` take, by code (a code left
// out is resolved as the engine resolves it).
using LineComponentsOf = std::function<ComponentOverrides(const std::vector<JobLineFigures>&)>;

// Recomputes the current prices of the job's sheet at .RDM record
// sheetRecord from the .REI lines lineRecs (row order; entries below 1
// skipped), basic prices at those of `district`, and writes its header with
// the current year and month. withInitial also computes the initial price
// (shown by the sheet editor, never written); the result carries it with the
// rate-line bases. `written`, when given, gets the sheet's record as written.
// The result carries the residual for the sheet's print request. `held`,
// when given, gives the components lines of the codes it names take, as
// the job resolves them, so that those codes are not resolved again.
JobSheetResult RecalcJobSheetRecord(const JobFiles& job, int district, int32_t sheetRecord,
                                    const std::vector<int32_t>& lineRecs, const CodeResolver& resolve,
                                    bool withInitial = false, TankaRecordB* written = nullptr,
                                    const LineComponentsOf& held = {});

// The prices a job sheet with `header` and the lines `lines` would get
// (basic prices at those of `district`), the component of each line whose
// code `overrides` holds taken from there; `computed`, when given, gets the
// header as a recomputation would write it. Nothing is written.
JobSheetResult ComputeJobSheetProposed(const JobFiles& job, int district, const TankaRecordB& header,
                                       const std::vector<JobLineFigures>& lines, const CodeResolver& resolve,
                                       const ComponentOverrides* overrides = nullptr,
                                       TankaRecordB* computed = nullptr);

// The prices the job's sheet would get from its .REI lines lineRecs with
// `header` as its header (a header box about to be stored); nothing is read
// of the stored header and nothing is written.
JobSheetResult ComputeJobSheetWithHeader(const JobFiles& job, int district, const TankaRecordB& header,
                                         const std::vector<int32_t>& lineRecs, const CodeResolver& resolve);
// The same computation and write as a recalculation run makes it.
JobSheetResult RecalcJobSheetInRun(const JobFiles& job, int district, int32_t sheetRecord,
                                   const std::vector<int32_t>& lineRecs, const CodeResolver& resolve);

// Year × 100 + month of today, as stamped into RegYearMonth.
float CurrentYearMonth();

}  // namespace store
