#pragma once
// Group 3's engine (block transport and fabrication, sand drains, walls,
// culverts, transport, gabions): from the input's item, answers and the
// item's tables it sets the slots of group03_slots.h and, for items 1, 2,
// 4 to 6 and 8, the result; and `invalid` to 1 when the calculation cannot be
// used, else 0. A step that fails (an index outside a table, an overflow)
// leaves its own slots as they were; the later steps still run, and the
// result is then 0 and invalid. A result of zero is invalid as well: a
// block heavier than the vehicle, a block above 50 t, item 8 without its
// multiplier. Shows no message.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup3(const CalcInput& input);

}  // namespace calc
