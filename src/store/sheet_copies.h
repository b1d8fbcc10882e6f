#pragma once
// Copies of detail sheets into a job, shared by the sheet windows and the
// sheet viewers: new records go at the end of the job's files with their
// index slots; the source is not changed.
#include <cstdint>
#include <vector>

#include "store/job_files.h"

namespace store {

// The basic sheet of nM-DATA.mas record `basicRecord` of the job's area as
// the job's price `code`: the stored header's settings, the prices of
// `district` as the current values (the initial values stay 0), the disposal and pipe-material
// parts, the sheet mark, no package work type; then every line of the sheet
// in its order, owned by the copy, its quantity as the current quantity.
// A composed component keeps its code; its own sheet is not copied.
// Returns the copy's .RDM record.
int32_t CopyBasicSheetToJob(const JobFiles& job, int district, int32_t basicRecord, int32_t code);

// What a copy of a job sheet does with the header's second and third codes:
// blank them (the sheet window's copy) or keep them (the viewer's copy,
// whose codes then enter their indexes a second time).
enum class CopiedCodes { Blank, Kept };

// The job sheet of .RDM record `headerRecord` with its lines `lineRecs`
// (.REI records in row order; entries below 1 skipped) appended under
// `code`: the header as stored with the new code and the sheet mark, each
// line as stored owned by the copy. NextTempCode := code. Returns the new
// .RDM record.
int32_t CopyJobSheet(const JobFiles& job, int32_t headerRecord, const std::vector<int32_t>& lineRecs, int32_t code,
                     CopiedCodes codes);

// The deletion of the job sheet `sheetCode` at .RDM record `headerRecord`
// with its lines `lineRecs`: where a sheet of the job uses the code, asks
// first (CheckCodeInUse; No keeps it); then asks "本明細書を削除します。"
// (No the default). On Yes every line owned by the sheet (or by none) is
// cleared in place with its index slots, then the header (code 0) with its
// slots. True when the sheet was deleted.
bool DeleteJobSheet(const JobFiles& job, int32_t headerRecord, int32_t sheetCode, const std::vector<int32_t>& lineRecs);

}  // namespace store
