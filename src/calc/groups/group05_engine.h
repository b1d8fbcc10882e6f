#pragma once
// Group 5's engine (paving, road replacement, repairs per bridge, cleaning):
// from the input's item, answers and the item's two tables it sets the result
// (the daily output, the work factor, the days per bridge or the operating
// time) and the slots of group05_slots.h, keeping each slot's type (a code as
// a 16-bit integer, a table value as a Single, a quotient as a Double).
// Items 5, 7 and 8 have no rules and leave everything as it was. An index
// outside a table and item 16's division by a zero rate raise the runtime's
// error, which the caller turns into an invalid calculation.
#include <optional>

#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup5(const CalcInput& input);

namespace group5 {

// Item 8 runs no engine (it prices from its tables); its sheet's figures
// from the input alone: the thickness, condition 0 / 100, and the usage
// 100 x t x M x (1 + K) to thousandths with K and M from table 2 (nothing
// where table 2 lacks them).
double Item8Thickness(const CalcInput& in);
std::optional<double> Item8Usage(const CalcInput& in);

}  // namespace group5

}  // namespace calc
