// Group 15's calculation sheet: the frame with the group's definition.
#include "calc/registry.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/printers.h"

namespace print {

void PrintCalcGroup15(printdoc::Document& doc) {
    if (const calc::GroupDefinition* g = calc::findGroup(15)) PrintCalcSheet(doc, g->sheet);
}

}  // namespace print
