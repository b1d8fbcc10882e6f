#pragma once
// Group 5's engine (paving, road replacement, repairs per bridge, cleaning):
// from the input's item, answers and the item's two tables it sets the result
// (the daily output, the work factor, the days per bridge or the operating
// time) and the slots of group05_slots.h, keeping each slot's type (a code as
// a 16-bit integer, a table value as a Single, a quotient as a Double).
// Items 5, 7 and 8 have no rules and leave everything as it was. An index
// outside a table and item 16's division by a zero rate raise the runtime's
// error, which the caller turns into an invalid calculation.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup5(const CalcInput& input);

}  // namespace calc
