#pragma once
// The breakdown statement (内訳表) as a ruled table: the page header, one row
// per breakdown line with its page break, the composition ratios of a row and
// the closing total row. The lines are passed as values; the rows add the
// unit-price lines into the running totals of print::state().
#include <cstdint>
#include <string>

#include "platform/print/document.h"
#include "store/uchi_record.h"

namespace print {

void PrintUchiHeader(printdoc::Document& doc);
// One breakdown line as the next row (a page break first when the page is full).
void PrintUchiLine(printdoc::Document& doc, const store::UchiRecord& line, const store::UchiExtRecord& ext);
// The ratios of grid row `row` on the row just printed for a line of `code`.
void PrintUchiRate(printdoc::Document& doc, int row, int32_t code);
// The texts of the breakdown's ratios, on paper and in the workbook, each
// from the decimal its Single shows: grid row `row`'s share of the direct
// cost ("12.3%"), its share of the contract price ("45", no sign) and the
// indirect costs' share of it, 100 less the rows' shares ("38").
std::string UchiLineRatioText(int row);
std::string UchiCostRatioText(int row);
std::string UchiKeihiRatioText();
// The total row on the current row (the caller advances and rounds first).
void PrintUchiTotal(printdoc::Document& doc);
// Advances one row, with a new page and header when the page is full.
void NextUchiRow(printdoc::Document& doc);

}  // namespace print
