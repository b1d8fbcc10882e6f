#pragma once
// Group 13's calculation sheet as data: the lines an item reserves, the
// answers of numeric conditions with the item's scaling and unit, and each
// item's formula lines from the engine's slots.
#include "calc/registry.h"

namespace calc::group13 {

SheetDefinition Sheet();

}  // namespace calc::group13
