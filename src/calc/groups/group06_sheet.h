#pragma once
// Group 6's calculation sheet as data: the lines its table gives an item,
// the answers by their scaling and unit, the formula lines of each item from
// the engine's slots 10 cells right of column 3, and the closing lines of
// items 1 to 4 (the factor 1/N) 18 cells right of column 5.
#include "calc/registry.h"

namespace calc::group6 {

SheetDefinition Sheet();

}  // namespace calc::group6
