#pragma once
// Group 14's engine (pipe laying and trench sheeting): from the input's item,
// its answers and the item's bare tables it sets the result (items 1, 4 and 5
// a daily quantity, item 6 a setting or pulling time) and the slots of
// group14_slots.h.
//
// `invalid` is 1 when a condition the item needs is unanswered (nothing is
// touched then), when a step failed (a table index outside its table, an
// overflow: the result is 0) or when the result does not hold. Items 2 and
// 3 have no formula: they are always invalid and beep, touching nothing.
// Item 6 with a soil or a kind of work outside its options is invalid with
// the result 0. It shows no message.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup14(const CalcInput& input);

}  // namespace calc
