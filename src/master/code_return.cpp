#include "master/code_return.h"

#include "platform/vb/math.h"

namespace master {

bool IsOwnSheetCode(int32_t ownSheetCode, const std::string& typedCode) {
    return IsOwnSheetCode(ownSheetCode, vb::Val(typedCode));
}

bool IsOwnSheetCode(int32_t ownSheetCode, double v) {
    if (ownSheetCode == 0) return false;
    if (!(v > -2147483648.5 && v < 2147483647.5)) return false;
    return vb::CLng(v) == ownSheetCode;  // cut: a typed code, a whole number
}

}  // namespace master
