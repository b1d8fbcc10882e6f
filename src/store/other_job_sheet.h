#pragma once
// A detail sheet of the reference job (state().OtherJobFileBase), read only:
// its computation for the viewer and its copy into the open job.
#include <cstdint>
#include <vector>

#include "store/sheet_compute.h"
#include "store/sheet_recompute.h"
#include "store/tanka_record_b.h"

namespace store {

// The job sheet computation (initial price too) on the reference job's
// files: header at .RDM record sheetRecord, lines lineRecs of its .REI;
// `resolve` gives a component's record as for RecalcJobSheetRecord, a
// positive record naming the reference job's .RDM. Nothing is written;
// `computed` gets the header as it would be stored. The residual is left in
// state().SheetResidual as the sheet windows' computation leaves it.
JobSheetResult ComputeOtherJobSheet(int32_t sheetRecord, const std::vector<int32_t>& lineRecs,
                                    const CodeResolver& resolve, TankaRecordB* computed = nullptr);

// Where a code of a reference job's line resolves there: its own prices
// first, then the basic master (minus the record), 0 nowhere.
int32_t ResolveOtherJobCode(int32_t code);

// The reference job's sheet at .RDM record `otherRecord` with its lines
// `lineRecs` (its .REI, row order) appended to the open job under `code`:
// header and lines as stored there, the lines owned by the copy.
// NextTempCode := code. Returns the new .RDM record of the open job.
int32_t CopyOtherJobSheet(int32_t otherRecord, const std::vector<int32_t>& lineRecs, int32_t code);

// The line codes of a copied sheet that the open job resolves to no price,
// or to a price other than the one the reference job gave them (a job price
// against a basic one, or another current price), in line order, each once.
std::vector<int32_t> CodesPricedOtherwise(const std::vector<int32_t>& otherLineRecs);

}  // namespace store
