#include "maint/copy_target_check.h"

#include "job/koji_store.h"
#include "platform/text/fixed_field.h"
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

}  // namespace maint
