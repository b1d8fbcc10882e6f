#pragma once
// Group 15's engine (piles and sheet piles by hand or drop hammer): from
// the input's item, answers and the item's tables it sets the slots of
// group15_slots.h (the embedment ratio and coefficient, the rates, the
// winch time or fuel ratio and the daily output). the result is only
// cleared after a failed step.
//
// `invalid` is 1 when condition 0 or 1 is unanswered (nothing is touched
// then), when items 3 and 5 find no erection rate or item 6's length lies
// outside 2 to 12 m (it stops there), when item 6 finds no value per metre,
// when the result is 0 (it beeps then) or when a step failed (a table index
// outside its table, a zero divisor, an overflow). It shows no message.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup15(const CalcInput& input);

}  // namespace calc
