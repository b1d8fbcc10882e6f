// Group 13's calculation sheet: the frame with the group's definition.
#include "calc/registry.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/printers.h"

namespace print {

void PrintCalcGroup13(printdoc::Document& doc) {
    if (const calc::GroupDefinition* g = calc::findGroup(13)) PrintCalcSheet(doc, g->sheet);
}

}  // namespace print
