#pragma once
// Group 14's calculation sheet as data: the lines its table gives an item,
// the answers of its conditions, and each item's formula lines from the
// engine's slots.
#include "calc/registry.h"

namespace calc::group14 {

SheetDefinition Sheet();

}  // namespace calc::group14
