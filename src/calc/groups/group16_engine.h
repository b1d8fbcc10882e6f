#pragma once
// Group 16's engine: monorail erection and removal (item 1), monorail
// transport (2), cable-crane transport (3) and collecting (5), from the
// item's answers and its first table into the result and the group's slots
// (group16_slots.h). Item 4 and any other item compute nothing.
#include "calc/calculation.h"

namespace calc {

// Unanswered or out-of-range codes give zero or default values, and the form
// and OK check the answers. A code below 0 of a condition the item reads,
// which no box gives (a damaged stored calculation), makes the result
// invalid with nothing computed, the refusal naming that condition.
CalcResult CalcGroup16(const CalcInput& input);

namespace group16 {
// The distance class of L metres (one decimal): n for 50(n - 1) + 0.1 to
// 50n, n = 1..16; 0 below 0.1 m or above 800 m.
int DistanceClass(double metres);
}  // namespace group16

}  // namespace calc
