// Group 14's calculation sheet: the frame with the group's definition.
#include "calc/registry.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/printers.h"

namespace print {

void PrintCalcGroup14(printdoc::Document& doc) {
    if (const calc::GroupDefinition* g = calc::findGroup(14)) PrintCalcSheet(doc, g->sheet);
}

}  // namespace print
