// Group 4's calculation sheet: the frame with the group's definition. Items
// 1 to 3 are not recomputed and have no sheet.
#include "calc/registry.h"
#include "calc/state.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/printers.h"

namespace print {

void PrintCalcGroup4(printdoc::Document& doc) {
    if (calc::state().CalcSel[1] <= 3) return;
    if (const calc::GroupDefinition* g = calc::findGroup(4)) PrintCalcSheet(doc, g->sheet);
}

}  // namespace print
