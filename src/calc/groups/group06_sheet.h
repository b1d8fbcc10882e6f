#pragma once
// Group 6's calculation sheet as data: the lines its table gives an item,
// the answers by their scaling and unit, the formula lines of each item from
// the engine's slots 10 cells right of column 3, and the closing lines of
// items 1 to 4 (the factor 1/N) 18 cells right of column 5.
#include "calc/registry.h"

namespace calc::group6 {

SheetDefinition Sheet();

// The factor of a formula line (items 6 to 9) and of a closing line, to two
// decimals: the formula line rounds with the bias 0.500001, the closing
// line with 0.5001.
double FormulaFactor(double x);
double ClosingFactor(double x);

}  // namespace calc::group6
