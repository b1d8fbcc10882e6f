#pragma once
// Group 3's calculation sheet: the lines each item reserves, the answers of
// its conditions with their units and its formula lines (the transport
// output and its factor, the cycle time, the crew and crane quantities of a
// block, the transport days, the gabion tier shares and materials, and the
// quantity of an installation).
#include "calc/registry.h"

namespace calc::group3 {

SheetDefinition Sheet();

}  // namespace calc::group3
