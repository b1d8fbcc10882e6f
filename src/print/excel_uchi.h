#pragma once
// The breakdown statement in the export grid: a page header of two blocks,
// one table line per breakdown line (10 to a page), the ratios of a line and
// the closing total line. The amounts and running totals are those of the
// printed breakdown.
#include <cstdint>

#include "print/excel_page.h"
#include "store/uchi_record.h"

namespace print {

void ExcelUchiHeader(ExcelSheet& x);
// The line as the next table line (a new page first when the page is full);
// a line of code 0 leaves no trace.
void ExcelUchiLine(ExcelSheet& x, const store::UchiRecord& line, const store::UchiExtRecord& ext);
// The ratios of the breakdown window's row `row` into the line just written.
void ExcelUchiRate(ExcelSheet& x, int row, int32_t code);
// Advances to the total line's place (a new page when the page is full) and
// appends "直接工事費　計" with the totals.
void ExcelUchiTotal(ExcelSheet& x);

}  // namespace print
