#pragma once
// The two estimate covers: cover 1 (積算書) with the job name, the company
// name and a page frame, and cover 2 (御見積書) addressed to the orderer with
// the quoted total, the tax, the work period, the quotation items and the
// own company's block. Each draws on the current page with its own offsets
// and leaves the font and layout for the caller to restore. Both poll the
// stop request and return at once when it is set.
#include <string>
#include <vector>

#include "platform/print/document.h"

namespace print {

void PrintCoverSekisan(printdoc::Document& doc);
void PrintCoverMitsumori(printdoc::Document& doc);
// "令和 5 年  4 月  1 日" style: era and year, month and day of a "yyyymmdd"
// date at the current position; a blank date prints an empty form.
void PrintDateLine(printdoc::Document& doc, const std::string& date);

// Shared with the export's cover (excel_cover.h):
// The pieces PrintDateLine prints: era and year (or blanks), " 年 ", month,
// " 月 ", day, " 日".
std::vector<std::string> DateLinePieces(const std::string& date);
// The orderer's name spread over 20 or 30 columns by its length (or as it
// stands beyond 28 characters) and the honorific.
std::string CoverAddressee();
// The factor every cover font size is multiplied by (shell ScreenFactor, 1
// when it is not set).
double CoverScreenFactor();

}  // namespace print
