#pragma once
// The two estimate covers: cover 1 (積算書) with the job name, the company
// name and a page frame, and cover 2 (御見積書) addressed to the orderer with
// the quoted total, the tax, the work period, the quotation items and the
// own company's block. Each draws on the current page with its own offsets
// and leaves the font and layout for the caller to restore. Both poll the
// stop request and return at once when it is set.
#include <string>

#include "platform/print/document.h"

namespace print {

void PrintCoverSekisan(printdoc::Document& doc);
void PrintCoverMitsumori(printdoc::Document& doc);
// "令和 5 年  4 月  1 日" style: era and year, month and day of a "yyyymmdd"
// date at the current position; a blank date prints an empty form.
void PrintDateLine(printdoc::Document& doc, const std::string& date);

}  // namespace print
