#pragma once
// The prints of the classification: the unit-price lists by class (one row
// per price with the prices of the current district, or a six-line block per
// price with all 28 districts), the detail sheets of the composed prices of a
// class (each recomputed and stored first, then drawn as MEI_PR draws a
// sheet), and the class table (the whole classification as a tree joined by
// connector lines, two columns a page).
//
// The classification picker and master ask for them with a request (the
// class as ClassPrintLevel, ClassPrintCode and ClassPrintAllDistricts, and
// DirectPrint) given to the print registered under the document's name:
//
//   BUNLIST_PR  unit-price lists by class
//   BUNMEI_PR   detail sheets by class
//   BUNHYO_PR   "分類表印刷" the class table
//
// A class cut at 1000 prices says under its list how many it left out.
#include <cstdint>
#include <string>

namespace print {

// The note under a class that was cut at 1000 prices.
std::string LeftOutNote(int32_t leftOut);

// Registers the three prints.
void registerClassPrintJobs();

}  // namespace print
