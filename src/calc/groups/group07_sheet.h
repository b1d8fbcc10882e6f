#pragma once
// Group 7's calculation sheet as data: the lines its table gives an item,
// the answers through the option windows the form offered, and the formula
// lines (surcharge rate, correction factors, their product and the result)
// from the engine's multiplier, factors and result.
#include <cstdint>

#include "calc/registry.h"

namespace calc::group7 {

SheetDefinition Sheet();

}  // namespace calc::group7
