#pragma once
// Group 2's engine (sheet piles, H-steel, light sheet piles and the rental
// of temporary materials): from the input's item, answers and the item's bare
// tables it sets the result and the slots of group02_slots.h, and `invalid`
// to 1 when the calculation cannot be used, else 0. Item 3 rewrites
// condition 0 to its length class. It shows no message and raises nothing:
// a table index outside its table or a division by zero stores nothing and
// ends with result 0 and the flag set.
#include <cstdint>

#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup2(const CalcInput& input);

namespace group2 {

// Condition 0 of item 3 as the engine leaves it: the length class of the
// length the code holds in tenths of a metre (1 above 3 m up to 25 m, 2 up
// to 50 m, 3 beyond), or the code itself where it names none. A code of 1
// to 3 reads as 0.3 m or less and so stays: it is taken as the class.
int16_t Item3LengthClass(int16_t code);

}  // namespace group2

}  // namespace calc
