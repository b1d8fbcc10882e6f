#pragma once
// The printed list of the open job's prices (TANKA_DB's 印刷): one line per
// price of the hand-over's record list in that order, 32 table rows a page
// (the column heads in row 1), with the job and the page number above the
// ruled table.
#include <functional>

#include "platform/print/document.h"

namespace print {

inline constexpr int kTankaListRowsPerPage = 32;

// Draws the list; `stop` is asked before each line (true: the rules of the
// last page are not drawn, the caller discards the document). `progress`
// hears the code of each price as it is printed.
void PrintTankaList(printdoc::Document& doc, const std::function<bool()>& stop,
                    const std::function<void(int32_t code)>& progress);

}  // namespace print
