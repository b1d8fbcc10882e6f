#pragma once
// Group 8's engine (pile foundations, items 1 to 10): from the input's item,
// its answers and the item's tables it sets the result and the slots of
// group08_slots.h, and `invalid` to 1 when the calculation cannot be used,
// else 0. Items 1 and 2 need every condition answered (item 2 all but
// condition 2) and leave everything as it was otherwise. A step that fails
// (an index outside a table or outside the conditions, an overflow) leaves
// its own slots as they were and the later steps still run; the result is
// then 0. Every run whose result is not above 0, an item 3 with one of its
// first three conditions unanswered and an item outside 1 to 10 are
// invalid. Shows no message.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup8(const CalcInput& input);

}  // namespace calc
