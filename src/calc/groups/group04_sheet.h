#pragma once
// Group 4's calculation sheet as data: the lines its table gives an item,
// the answers by their scaling and unit, and the formula lines of items 7,
// 8 and 9 from the engine's slots.
#include "calc/registry.h"

namespace calc::group4 {

SheetDefinition Sheet();

}  // namespace calc::group4
