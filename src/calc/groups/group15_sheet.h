#pragma once
// Group 15's calculation sheet as data: the lines its table gives an item,
// the answers of its conditions, and each item's formula lines from the
// engine's slots.
#include "calc/registry.h"

namespace calc::group15 {

SheetDefinition Sheet();

}  // namespace calc::group15
