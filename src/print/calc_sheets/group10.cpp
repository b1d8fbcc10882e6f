// Group 10 prints no calculation sheet: the detail sheet's page number follows.
#include "print/calc_sheets/printers.h"

namespace print {

void PrintCalcGroup10(printdoc::Document&) {}

}  // namespace print
