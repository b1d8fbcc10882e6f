#pragma once
// Group 12's engine (earthworks and hauling): from the input's item, answers
// and the item's tables (layout 2 for items 2, 3, 7 and 14, layout 1 for
// the others) it sets the result (a daily quantity, or for items 5, 6, 8
// and 10 the haulage days) and the slots of group12_slots.h.
//
// `invalid` is 1 when a condition the item needs is unanswered (nothing is
// touched then), when a step failed (a table index outside its table, a
// zero divisor, an overflow: the other steps still run and the result is
// 0) or when the result is not above 0; else 0. Items 1 and 4 have no
// formula: their result is 0 and they are invalid. It shows no message.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup12(const CalcInput& input);

}  // namespace calc
