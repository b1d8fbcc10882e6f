#pragma once
// The calculation-sheet printer of each group, listed once (printers.cpp);
// each group's printer lives in its own file. The print jobs call the
// printer of CalcSel's group after a detail sheet.
#include <array>
#include <functional>

#include "platform/print/document.h"

namespace print {

using CalcSheetPrinter = std::function<void(printdoc::Document&)>;

void PrintCalcGroup1(printdoc::Document& doc);
void PrintCalcGroup2(printdoc::Document& doc);
void PrintCalcGroup3(printdoc::Document& doc);
void PrintCalcGroup4(printdoc::Document& doc);
void PrintCalcGroup10(printdoc::Document& doc);
void PrintCalcGroup8(printdoc::Document& doc);
void PrintCalcGroup12(printdoc::Document& doc);
void PrintCalcGroup7(printdoc::Document& doc);
void PrintCalcGroup6(printdoc::Document& doc);
void PrintCalcGroup9(printdoc::Document& doc);
void PrintCalcGroup5(printdoc::Document& doc);
void PrintCalcGroup16(printdoc::Document& doc);
void PrintCalcGroup13(printdoc::Document& doc);
void PrintCalcGroup14(printdoc::Document& doc);
void PrintCalcGroup15(printdoc::Document& doc);

// The printers by group number (an empty entry prints nothing: groups 0
// and 11, and the groups whose sheet is not printed yet). Tests may put
// their own printers in; a reset puts the program's back.
std::array<CalcSheetPrinter, 17>& calcSheetPrinters();

// Runs the printer of `group`; nothing for a group outside 1..16 or one
// without a printer.
void PrintCalcSheetOfGroup(printdoc::Document& doc, int group);

}  // namespace print
