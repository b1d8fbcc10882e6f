#pragma once
// The page model of the spreadsheet export: a 12-column grid where every
// table line is three grid rows, 10 lines to a page, framed in the cell
// groups 1-5 | 6 | 7 | 8 | 9 | 10-12. The writers append at the end of the
// grid; print::state() PrintRow / PrintPage count lines and pages as the
// printed documents do.
#include <cstdint>
#include <string>

#include "platform/sheet/grid.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace print {

inline constexpr int kExcelLinesPerPage = 10;
// The cover takes rows 1 to 40; every later page is 36 rows (its header and
// 10 lines of three rows).
inline constexpr int kExcelCoverRows = 40;
inline constexpr int kExcelRowsPerPage = 36;
// Column widths in characters, columns 1..12.
inline constexpr double kExcelColumnWidths[12] = {3, 3, 3, 23, 14, 5, 13, 13, 17, 11, 6, 9};

struct ExcelSheet {
    sheet::Grid grid{12};
    double rowHeight = 0;  // the standard row height: row 1's × 1.17
};

// Font, widths, number columns 7 (3 decimals) and 8-9 (whole, right), the
// standard row height; the grid is left empty.
void SetupExcelSheet(ExcelSheet& x);
// The workbook prints as the documents do: landscape on the printer's paper
// (A4 for a paper without a sheet size of its own), one page wide, the cover
// and every page of 36 rows on a sheet of paper of its own, over the used cells.
void SetExcelPageSetup(ExcelSheet& x);
// Appends three rows and frames them as a table line / as one block.
void AppendExcelLine(ExcelSheet& x);
void AppendExcelBlock(ExcelSheet& x);
// The last three rows: the standard height, framed by cell groups / as one block.
void FormatExcelTailWide(ExcelSheet& x);
void FormatExcelTail(ExcelSheet& x);
// Empty framed lines up to line 10 of the page; PrintRow := 1.
void ExcelFillPage(ExcelSheet& x);
// "(page)" after 17 blanks in column 4 of the last row.
void ExcelPageNumber(ExcelSheet& x);
// A number other than 0 with 0, 1 or 2 decimals as it needs.
void ExcelQuantityCell(ExcelSheet& x, int row, int col, double value);
// The extra amount ExtraAmountKind chooses: secondary products (0),
// disposal (2) or pipe material (3); 0 for none (1).
double ExtraAmountOf(double niji, double shobun, double kanzai);
// Code and mark of a basic price in column 12 of `row`, its memo in column 10.
void ExcelCodeColumn(ExcelSheet& x, int row, const store::TankaRecordA& price);
// Sheet reference or code mark and memo of a job price in the last line.
void ExcelMeiReference(ExcelSheet& x, const store::TankaRecordB& price);

}  // namespace print
