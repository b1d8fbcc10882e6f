#pragma once
// Group 2's calculation sheet as data: the lines its table gives each item,
// the answers with their units, and the formula lines of the daily output,
// item 9's times and the rental coefficients.
#include "calc/registry.h"

namespace calc::group2 {

SheetDefinition Sheet();

}  // namespace calc::group2
