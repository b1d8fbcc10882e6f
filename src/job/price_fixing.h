#pragma once
// Fixing the unit prices of a job (単価確定) and undoing it (単価確定解除).
//
// Fixing copies every basic unit price the job uses, in its breakdown or
// inside the detail sheets of its own prices at any depth, into the job's
// own unit prices under the same code, priced for the current district; a
// composed price takes its sheet lines along, and the prices those lines use
// are converted by the next run over the sheets. Undoing deletes every job
// unit price whose code is also in the basic master, with its sheet lines.
// Both work on the job of the files they are given (the basic master being
// that of the job's area) and let file errors reach the caller.
#include <cstdint>
#include <functional>

#include "store/job_files.h"

namespace job {

// Returns the number of prices converted. `notFound` is told the code of
// every sheet line whose price is neither the job's nor in the master (once
// per line and run); such lines stay as they are. shell CurrentDistrict must
// lie in 1..28 (error 9 otherwise, nothing written).
int32_t FixJobPrices(const store::JobFiles& files, const std::function<void(int32_t code)>& notFound = {});

// Returns the number of job unit prices deleted.
int32_t UndoJobPriceFixing(const store::JobFiles& files);

}  // namespace job
