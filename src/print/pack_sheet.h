#pragma once
// The calculation sheet of a construction-package price: the price's
// heading, the package and its conditions, the composition table of the
// machine (K), labour (R), material (Z) and market (S) items, and the
// formula written out with its numbers, ending in the package price in bold.
// Drawn by the print job DB_P_P for the package being edited and by the
// continuous print for every package price of the job.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/print/document.h"
#include "store/pack_record.h"
#include "store/tanka_record_b.h"

namespace print {

// The formula lines of the sheet as printed (before the price's bold
// amount): K (one or two lines), R, Z, S, the rest line, and with supplied
// materials the 支給品費 and 積算単価 P lines. `base` is the standard price
// in the price's unit (B).
struct PackFormulaLine {
    double cellsLeftOfColumn2 = 0;  // x: column 2 less this many cells
    std::string text;
    bool column0 = false;           // a label printed at column 0 on the same line
    std::string label = {};
};
std::vector<PackFormulaLine> PackFormulaLines(const store::PackRecord& r, double base);

// The sheet on the current page. Preconditions: the document is started
// with the print font, the cell width and line height are measured and the
// standard columns are set.
void PrintPackSheet(printdoc::Document& doc, const store::PackRecord& r, const store::TankaRecordB& price);

// What the package window's プレビュー and 印刷 print (DB_P_P), as the
// Content of their request: the calculation as the window holds it and the
// price's heading.
struct PackSheetSource {
    store::PackRecord record;
    store::TankaRecordB price;
};

// Registers the print DB_P_P and fills packSheetSeam() for the continuous print.
void registerPackSheet();

}  // namespace print
