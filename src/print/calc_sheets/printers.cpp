/*
 * Maps a group number to its calculation-sheet printer, so a caller holding the number reaches the
 * right function; calls and replacements work on the same table, which a reset rebuilds.
 */
#include "print/calc_sheets/printers.h"

#include "platform/vb/reset_registry.h"

namespace print {

namespace {

std::array<CalcSheetPrinter, 17> programPrinters() {
    // Entries not assigned below stay empty std::functions, which test as false, so
    // PrintCalcSheetOfGroup passes over group 11 instead of throwing.
    std::array<CalcSheetPrinter, 17> p;
    p[1] = PrintCalcGroup1;
    p[2] = PrintCalcGroup2;
    p[3] = PrintCalcGroup3;
    p[4] = PrintCalcGroup4;
    p[10] = PrintCalcGroup10;
    p[8] = PrintCalcGroup8;
    p[12] = PrintCalcGroup12;
    p[7] = PrintCalcGroup7;
    p[6] = PrintCalcGroup6;
    p[9] = PrintCalcGroup9;
    p[5] = PrintCalcGroup5;
    p[16] = PrintCalcGroup16;
    p[13] = PrintCalcGroup13;
    p[14] = PrintCalcGroup14;
    p[15] = PrintCalcGroup15;
    return p;
}

std::array<CalcSheetPrinter, 17> printers = programPrinters();

const vb::ResetRegistration resetPrinters{[] { printers = programPrinters(); }};

}  // namespace

std::array<CalcSheetPrinter, 17>& calcSheetPrinters() { return printers; }

void PrintCalcSheetOfGroup(printdoc::Document& doc, int group) {
    if (group < 1 || group > 16) return;
    if (const CalcSheetPrinter& p = printers[static_cast<std::size_t>(group)]) p(doc);
}

}  // namespace print
