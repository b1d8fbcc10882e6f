#pragma once
// The check both job-copy windows make before they copy: the job numbers
// typed, then the source found and the target's number free, the same job,
// or another job to overwrite once the user agrees.
#include <cstdint>
#include <optional>
#include <string>

namespace maint {

// The job number of a copy window's box text: a number from 1 to the
// highest job number; nullopt for a blank or out-of-range text.
std::optional<int32_t> CopyJobNo(const std::string& text);

enum class CopyTargetDecision {
    SourceMissing,  // the source number is not registered in its area
    NewJob,         // the target number is free: the copy is added
    SameJob,        // source and target are one job: refused
    AskOverwrite,   // another job has the target number: overwrite on Yes
};

// `sourceRecord` and `targetRecord` are the records the two numbers were
// found at (0: not registered), `sameArea` whether both are in one area.
CopyTargetDecision DecideCopyTarget(int32_t sourceRecord, int32_t targetRecord, bool sameArea);

}  // namespace maint
