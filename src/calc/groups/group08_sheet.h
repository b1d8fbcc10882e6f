#pragma once
// Group 8's calculation sheet: the lines each item reserves, the answers of
// its conditions with their units and its formula lines (the coefficients
// and construction days of the piling items, the machine days, labour and
// concrete of the reverse-circulation piles, the drilling times, mortar,
// concrete and bit wear of the boring-machine piles, and the drilling,
// setting and welding times and grout of the soil-cement piles).
#include "calc/registry.h"

namespace calc::group8 {

SheetDefinition Sheet();

}  // namespace calc::group8
