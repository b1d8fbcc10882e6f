#pragma once
// The deletion of a job price on disk, shared by MEITANB's 削除 and the job
// search list's 削除: the record and its three index slots blanked, its
// package record cleared and the lines of its own sheet freed with both of
// their index slots, as one WriteStep (all or nothing on a full disk).
// Questions (in use, confirmations) are the callers'.
#include <cstdint>

#include "store/job_files.h"

namespace store {

void DeleteJobPriceFiles(const JobFiles& job, int32_t recordNo);

}  // namespace store
