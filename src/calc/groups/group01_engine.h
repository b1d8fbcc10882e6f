#pragma once
// Group 1's engine (earthwork: dragline and backhoe excavation and loading,
// dump-truck haulage): from the input's item, answers and the item's tables
// it sets the result and the slots of group01_slots.h, and `invalid` to 1
// when the calculation cannot be used, else 0. It shows no message and
// raises nothing: a table index outside its table, a zero cycle time or an
// overflow make the result 0 and the calculation invalid.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup1(const CalcInput& input);

}  // namespace calc
