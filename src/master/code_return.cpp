#include "master/code_return.h"

#include "platform/vb/math.h"

namespace master {

CodeReturn BasicPriceReturn(int16_t callerMode) {
    return callerMode == 3 || callerMode == 103 ? CodeReturn::Opener : CodeReturn::None;
}

CodeReturn JobPriceReturn(int16_t callerMode, int16_t workArea) {
    if (callerMode == 3) {
        if (workArea == 1) return CodeReturn::Breakdown;
        if (workArea == 2) return CodeReturn::IndirectCost;
        return CodeReturn::None;
    }
    if (callerMode == 103 || callerMode == 203) return CodeReturn::CurrentSheet;
    return CodeReturn::None;
}

bool IsOwnSheetCode(int32_t ownSheetCode, const std::string& typedCode) {
    if (ownSheetCode == 0) return false;
    const double v = vb::Val(typedCode);
    if (!(v > -2147483648.5 && v < 2147483647.5)) return false;
    return vb::CLng(v) == ownSheetCode;
}

}  // namespace master
