#pragma once
// The text of an answered option as the condition forms look it up in the
// item's option texts, which hold option indexes 0 to 70.
#include <string>
#include <vector>

namespace calc {

// The text of option number `value` (1-based, rounded as a box value is)
// of condition `cond`: error 9 for an option index outside 0 to 70, an
// empty text for an option the item's file gives no text.
std::string OptionTextOf(const std::vector<std::vector<std::string>>& options, int cond, double value);

}  // namespace calc
