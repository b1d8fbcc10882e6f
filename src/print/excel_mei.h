#pragma once
// A job's detail sheet in the export grid, the twin of the printed sheet
// (mei_print.h): a title block and a column-head block, one table line per
// detail line (10 to a page; the page number and a new header after the
// tenth), and the closing lines 諸雑費, 計, × with its 計, 単位変換 with its
// 計, and the per-unit line. Amounts, running totals and the closing
// arithmetic are those of the printed sheet; numbers are written as numbers.
#include "print/excel_page.h"
#include "print/mei_print.h"

namespace print {

// The sheet of the request's PrintSheetRecord (print::request()); PrintRow := 0.
void ExcelMeiHeader(ExcelSheet& x);
// PrintRow + 1; past line 10 the page number, a new header and line 1.
void ExcelNextRow(ExcelSheet& x);
// Line `index` (1-based position in the sheet) as the next table line,
// added to the running totals. A line of code 0 leaves no trace.
void ExcelMeiLine(ExcelSheet& x, int index, const SheetLine& line);

void ExcelMeiLumpSum(ExcelSheet& x);
void ExcelMeiTotal(ExcelSheet& x);
void ExcelMeiFactor(ExcelSheet& x);
void ExcelMeiConversion(ExcelSheet& x);
void ExcelMeiPerUnit(ExcelSheet& x);

}  // namespace print
