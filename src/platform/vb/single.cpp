#include "platform/vb/single.h"

#include <ostream>

#include "platform/vb/math.h"

namespace vb {

std::string NumText(Single s) { return NumText(s.formulaFloat()); }

std::ostream& operator<<(std::ostream& out, Single s) { return out << NumText(s); }

}  // namespace vb
