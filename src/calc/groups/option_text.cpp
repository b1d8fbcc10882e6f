/*
 * Finds an answered option's text by rounding value - 1 to an index: 3 reads element 2, while 0
 * raises error 9 even for a condition that has no options.
 */
#include "calc/groups/option_text.h"

#include <cstddef>

#include "platform/vb/error.h"
#include "platform/vb/math.h"

namespace calc {

std::string OptionTextOf(const std::vector<std::vector<std::string>>& options, int cond, double value) {
    const double n = vb::CInt(value - 1);
    if (n < 0 || n > 70) vb::raise(vb::err::SubscriptOutOfRange);
    if (cond < 0 || static_cast<std::size_t>(cond) >= options.size()) return {};
    const auto& o = options[static_cast<std::size_t>(cond)];
    return static_cast<std::size_t>(n) < o.size() ? o[static_cast<std::size_t>(n)] : std::string{};
}

}  // namespace calc
