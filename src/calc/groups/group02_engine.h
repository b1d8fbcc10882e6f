#pragma once
// Group 2's engine (sheet piles, H-steel, light sheet piles and the rental
// of temporary materials): from the input's item, answers and the item's bare
// tables it sets the result and the slots of group02_slots.h, and `invalid`
// to 1 when the calculation cannot be used, else 0. Item 3 rewrites
// condition 0 to its length class. It shows no message and raises nothing:
// a table index outside its table or a division by zero stores nothing and
// ends with result 0 and the flag set.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup2(const CalcInput& input);

}  // namespace calc
