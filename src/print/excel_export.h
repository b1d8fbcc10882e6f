#pragma once
// The job's document set written into the export grid, in the order of the
// continuous print: the quotation cover, the breakdown, the indirect-cost
// statement and, for ContinuousPrintMode up to 10, every printed detail
// sheet in code order (without calculation sheets), each page filled to 10
// lines. The indirect costs are recomputed first, so the cover and the
// statement show one total; every exported sheet is repriced and stored
// before it is written.
#include <cstdint>

#include "print/excel_page.h"
#include "print/keihi_print.h"

namespace print {

enum class ExcelFillEnd {
    Completed,  // the whole set is in the grid
    Stopped,    // a stop was asked, or the user stopped at a changed price
};

// Fills `x` from an empty grid, with the export's request active; its stop
// token is looked at between breakdown lines, sheets and sheet lines. A sheet
// whose stored price changed with the repricing asks whether to stop ("Yes"
// asks the stop of the token).
ExcelFillEnd FillExcelExport(ExcelSheet& x);

// The statement rows of `k` appended to the grid, each group of three rows
// framed as a table line (title groups as one block).
void AppendKeihiSheet(ExcelSheet& x, const KeihiSheetGrid& k);

}  // namespace print
