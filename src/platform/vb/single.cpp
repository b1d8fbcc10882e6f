/*
 * Converts a Single through its shown decimal text, not by widening the float.
 */
#include "platform/vb/single.h"

#include <cmath>
#include <ostream>

#include "platform/vb/math.h"

namespace vb {

std::string NumText(Single s) { return NumText(s.v_); }

double ShownValue(Single s) {
    const float f = s.v_;
    if (!std::isfinite(f)) return static_cast<double>(f);
    // 1.1f becomes "1.1", then 1.1; widening would give 1.10000002384186.
    return Val(NumText(f));
}

bool IsFinite(Single s) { return std::isfinite(s.v_); }

std::ostream& operator<<(std::ostream& out, Single s) { return out << NumText(s); }

}  // namespace vb
