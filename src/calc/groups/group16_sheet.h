#pragma once
// Group 16's calculation sheet: the answers (metres, days, kW or the chosen
// option), item 2's cycle time and daily transport amount, and item 3's
// daily amount; items 1, 4 and 5 print their conditions only.
#include "calc/registry.h"

namespace calc::group16 {

SheetDefinition Sheet();

}  // namespace calc::group16
