#include "maint/copy_target_check.h"

#include "job/koji_store.h"
#include "maint/job_copy.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"

namespace maint {

std::optional<int32_t> CopyJobNo(const std::string& text) {
    if (text::trimBlanks(text).empty()) return std::nullopt;
    const double v = vb::Val(text);
    if (v < 1 || v > job::kMaxJobNo) return std::nullopt;
    return static_cast<int32_t>(v);
}

CopyTargetDecision DecideCopyTarget(int32_t sourceRecord, int32_t targetRecord, bool sameArea) {
    if (sourceRecord == 0) return CopyTargetDecision::SourceMissing;
    if (targetRecord == 0) return CopyTargetDecision::NewJob;
    if (sameArea && targetRecord == sourceRecord) return CopyTargetDecision::SameJob;
    return CopyTargetDecision::AskOverwrite;
}

bool RecheckCopyTarget(const std::string& folder, int32_t targetNo, int32_t sourceRecord, bool sameArea,
                       int32_t& targetRecord) {
    const int32_t found = FindJobInArea(folder, targetNo);
    if (found == targetRecord) return true;
    switch (DecideCopyTarget(sourceRecord, found, sameArea)) {
        case CopyTargetDecision::NewJob: targetRecord = 0; return true;
        case CopyTargetDecision::AskOverwrite:
            vb::Beep();
            if (!ConfirmOverwriteTargetJob()) return false;
            targetRecord = found;
            return true;
        case CopyTargetDecision::SameJob:
        case CopyTargetDecision::SourceMissing: break;
    }
    vb::Beep();
    return false;
}

}  // namespace maint
