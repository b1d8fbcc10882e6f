#pragma once
// Group 9's engine: item 1 the output per hour of concrete placed by cable
// crane from its cycle time, items 2 and 3 the working days of a collecting
// well from the depth and daily progress of its two layers.
#include "calc/calculation.h"

namespace calc {

// From the input's item, answers and tables it gives
// the result and the item's slots (group09_slots.h). Item 1 with any
// condition unanswered, or item 2 without a well class, sets the flag and
// touches nothing. A table read outside its table ends with the result 0
// and flag 1; so does a zero result of items 2 and 3, and item 1 with a
// quantity per cycle outside its three options.
CalcResult CalcGroup9(const CalcInput& input);

}  // namespace calc
