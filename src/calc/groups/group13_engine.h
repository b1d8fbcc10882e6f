#pragma once
// Group 13's engine (farmland development): from the input's item, answers
// and the item's layout-1 tables it sets the slots of group13_slots.h and,
// for the items that give a quantity, the result.
//
// `invalid` is 1 when condition 0 or 1 is unanswered (nothing is touched
// then), when a step failed (a table index outside its table, a zero
// divisor, an overflow: the other steps still run and the result is 0), or
// when the result test fails (a zero T1/QD/Th beeps). Items 2 and 10 have
// no computation and are refused; so is item 13 with condition 4, 5 or 7
// unanswered, whose machine time would be 0. It shows no message.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup13(const CalcInput& input);

}  // namespace calc
