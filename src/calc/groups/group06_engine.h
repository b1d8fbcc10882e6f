#pragma once
// Group 6's engine (chemical grouting, jet grouting, pipe-jacking
// equipment): from the input's item and answers it sets the slots of
// group06_slots.h and the result: the daily output N of items 1 to 4 and 6
// to 9, the total service days of item 11, 1 (usable) or 0 for item 12.
// Items 5 and 10 compute nothing. A step that fails (a condition or table
// index outside its array, a division by zero) is skipped and the result is
// then 0; `invalid` is 1 whenever the result ends as 0, else 0. It shows no
// message.
#include "calc/calculation.h"

namespace calc {

CalcResult CalcGroup6(const CalcInput& input);

namespace group6 {

// The factor of item 6's second injection length in Q, from the factor of
// its first length (0.08 for the first diameter class, 0.1 for the second).
// The two lengths differ only by their soil: both take 2.7 in T3 and in Q,
// and the factor is the diameter class's, which is the same for every soil
// of one column. The item's table file carries no factor of its own.
float SecondLengthFactor(float firstLengthFactor);

// The factor of a formula line (items 6 to 9) and of a closing line, to two
// decimals: the formula line rounds with the bias 0.500001, the closing
// line with 0.5001.
double FormulaFactor(double x);
double ClosingFactor(double x);

}  // namespace group6

}  // namespace calc
