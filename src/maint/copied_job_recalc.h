#pragma once
// The recheck and recomputation of a job made by the copy with price
// adjustment: every code the job uses is looked up (each unknown one reported
// in a box of its own) and every composed price met is recomputed from its
// sheet, nested sheets first; then the breakdown is walked again, the heading
// rows (大計, 中計, 小計) receive the sums of the lines under them and the job
// record its five totals. Only the current (変更) elements are written.
//
// The job is `rec`, stored at `record`, with its files `files` (basic prices
// those of its area in the record's district); the record as written is
// returned. Record 0 is a job not registered yet (a
// copy built beside its target): the totals go into `rec` as returned and
// no job record is read or written. The caller runs job::RecalcKojiKeihi
// afterwards.
#include <cstdint>
#include <string>

#include "job/koji_record.h"
#include "store/job_files.h"

namespace maint {

job::KojiRecord RecalcCopiedJob(const store::JobFiles& files, const job::KojiRecord& rec, int32_t record);

// "内訳表で No " (or another place) & the code right-aligned in five & "が未登録です".
std::string UnregisteredCodeMessage(const std::string& place, int32_t code);

}  // namespace maint
