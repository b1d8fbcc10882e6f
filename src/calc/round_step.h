#pragma once
// The step that raises a price total to the next value of its rounding grid:
// four significant digits, always strictly upwards.
namespace calc {

// The amount to add to x so that it reaches the next multiple of its step
// strictly above it: 10 for 10,000..99,999, 100 for 100,000..999,999, 1,000
// and 10,000 for the next two decades (an exact multiple moves a whole step:
// 10,000 → 10). Every other x except 0 (1..9,999, fractions below 1 or
// between the ranges, negatives, above 99,999,999) gives 1; 0 gives 0.
double CalcRoundStep(double x);

}  // namespace calc
