#pragma once
// Group 4's engine (light sheet-pile rental, well points): from the input's
// item and answers it sets the slots of group04_slots.h and, for items 7
// and 9, the result (item 7: the mass in t; item 9: 0). `invalid` is 1 when
// an item-4 condition is missing or the conditions are too few to read, else
// 0. It reads no table and shows no message.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup4(const CalcInput& input);

namespace group4 {
// The service days of items 7 and 9 for a length of `length` m dug `depth`
// m deep: Int(L / divisor × 1.5 + 0.5001), the divisor by the depth class;
// 0 deeper than the deepest class (4.5 m).
double RentalServiceDays(double length, float depth);
}  // namespace group4

}  // namespace calc
