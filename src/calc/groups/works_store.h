#pragma once
// What the works groups (12 to 15) share in their store policy: the made
// sheet's header from the group's own header fields.
#include <cstdint>
#include <functional>

#include "calc/registry.h"

namespace calc {

// Sets the group's sheet quantity (1 where its header fields keep none),
// conversion value (1 where none) and whether a job sheet keeps the
// engine's result (where the fields give a work quantity), from its works
// rule `sheetFields` over the current calculation: the engine's result,
// the daily capacity S26 and the item's round unit (`roundUnit`, 1 where
// empty).
void StoreWorksHeader(GroupDefinition& g, std::function<int16_t(int16_t item)> roundUnit = {});

}  // namespace calc
