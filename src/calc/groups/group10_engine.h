#pragma once
// Group 10's engine (manual concrete placing): the six table values of the
// class in condition 0, left in the group's slots (group10_slots.h). It
// never writes the result.
#include "calc/calculation.h"

namespace calc {

// Any condition unanswered sets the flag and touches nothing. Item 1
// clears the six slots and reads them; a class outside the tables, or a
// class below 1 (which no box gives), leaves the slots at 0 with flag 1.
CalcResult CalcGroup10(const CalcInput& input);

}  // namespace calc
