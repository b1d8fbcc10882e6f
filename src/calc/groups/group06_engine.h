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
#include <optional>

namespace calc {

CalcResult CalcGroup6(const CalcInput& input);

namespace group6 {

// The factor of item 6's second injection length in Q. Not known yet:
// nothing, and the engine then counts the second length with 0 rather than
// with a factor another item left in its slot; OK refuses the item.
std::optional<float> SecondLengthFactor();

// The factor of a formula line (items 6 to 9) and of a closing line, to two
// decimals: the formula line rounds with the bias 0.500001, the closing
// line with 0.5001.
double FormulaFactor(double x);
double ClosingFactor(double x);

}  // namespace group6

}  // namespace calc
