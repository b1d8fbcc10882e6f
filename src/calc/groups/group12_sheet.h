#pragma once
// Group 12's calculation sheet as data: the lines its table gives an item,
// the answers of numeric conditions with the item's scaling and unit, and
// each item's formula lines from the engine's slots.
#include "calc/registry.h"

namespace calc::group12 {

SheetDefinition Sheet();

}  // namespace calc::group12
