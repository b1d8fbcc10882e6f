#pragma once
// A detail sheet of a reference job (another job of the area, named by its
// files), read only: its computation for the viewer and its copy into the
// job a window works on.
#include <cstdint>
#include <vector>

#include "store/job_files.h"
#include "store/sheet_compute.h"
#include "store/sheet_recompute.h"
#include "store/tanka_record_b.h"

namespace store {

// The job sheet computation (initial price too) on the reference job's
// files `other`: header at .RDM record sheetRecord, lines lineRecs of its
// .REI, basic prices those of `district`; `resolve` gives a component's
// record as for RecalcJobSheetRecord, a positive record naming the reference
// job's .RDM. Nothing is written; `computed` gets the header as it would be
// stored. The result carries the residual and the rate bases the sheet's
// print takes.
JobSheetResult ComputeOtherJobSheet(const JobFiles& other, int district, int32_t sheetRecord,
                                    const std::vector<int32_t>& lineRecs, const CodeResolver& resolve,
                                    TankaRecordB* computed = nullptr);

// The reference job's sheet at .RDM record `otherRecord` with its lines
// `lineRecs` (its .REI, row order) appended to job `job` under `code`:
// header and lines as stored there, the lines owned by the copy.
// NextTempCode := code. Returns the new .RDM record of `job`.
int32_t CopyOtherJobSheet(const JobFiles& job, const JobFiles& other, int32_t otherRecord,
                          const std::vector<int32_t>& lineRecs, int32_t code);

// The line codes of a copied sheet that `job` resolves to no price, or to a
// price other than the one the reference job `other` gave them (a job price
// against a basic one, or another current price in `district`), in line
// order, each once.
std::vector<int32_t> CodesPricedOtherwise(const JobFiles& job, const JobFiles& other, int district,
                                          const std::vector<int32_t>& otherLineRecs);

}  // namespace store
