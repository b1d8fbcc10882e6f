#pragma once
// Group 5's calculation sheet as data: the lines its table gives an item,
// the answers by their scaling and unit, the daily output beside the
// conditions and the formula lines from the engine's slots. Item 9's sheet
// always starts on a new page.
#include "calc/registry.h"

namespace calc::group5 {

SheetDefinition Sheet();

}  // namespace calc::group5
