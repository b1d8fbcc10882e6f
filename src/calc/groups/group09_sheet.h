#pragma once
// Group 9's calculation sheet: six lines per item, the answers (a length in
// metres or the chosen option) and the formula lines: item 1's cycle time,
// output per hour and productivity factor, the working days of items 2
// and 3.
#include "calc/registry.h"

namespace calc::group9 {

SheetDefinition Sheet();

}  // namespace calc::group9
