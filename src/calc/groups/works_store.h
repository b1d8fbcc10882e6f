#pragma once
// What the works groups (12 to 15) share in their store policy: the made
// sheet's header from the group's own header fields.
#include <cstdint>
#include <functional>

#include "calc/registry.h"
#include "calc/works_frame.h"

namespace calc {

// Sets the sheet quantity (1 where the fields keep none), the conversion
// value (1 where none) and whether a job sheet keeps the engine's result
// (where the fields give a work quantity) from `fieldsOf`, the item's header
// fields for the current calculation.
void StoreWorksHeader(StorePolicy& store, std::function<WorksSheetFields(int16_t item)> fieldsOf);

}  // namespace calc
