#pragma once
// The printed lists of prices, one line per price of the request's record
// list in that order, 32 table rows a page (the column heads in row 1) under
// a title line with the page number: the open job's prices (TANKA_DB's 印刷,
// the job above the table), and the basic master's lists (tanka_d's list
// with the district, tanka_d2's where-used list with the code it lists).
#include <functional>

#include "platform/print/document.h"

namespace print {

inline constexpr int kTankaListRowsPerPage = 32;

// Draws the list; `stop` is asked before each line (true: the rules of the
// last page are not drawn, the caller discards the document). `progress`
// hears the code of each price as it is printed.
void PrintTankaList(printdoc::Document& doc, const std::function<bool()>& stop,
                    const std::function<void(int32_t code)>& progress);

// The basic prices of PrintRecordList (nM-DATA.mas records) at the current
// district, with the class column. WhereUsedCode 0: "基本単価", each price
// framed by blanks with the decimals it needs; above 0: "使用明細" and
// "  No." with that code, prices as whole numbers.
void PrintBasicPriceList(printdoc::Document& doc, const std::function<bool()>& stop,
                         const std::function<void(int32_t code)>& progress);

// The open job's prices of PrintRecordList (.RDM records) that use
// JobWhereUsedCode: "使用明細" and "  No." with that code, the job's current
// prices bare, no class and no month column.
void PrintJobWhereUsedList(printdoc::Document& doc, const std::function<bool()>& stop,
                           const std::function<void(int32_t code)>& progress);

// Registers the prints of the lists: the job's prices (TANKA_DB_PR,
// PrintTankaList), and the basic master's lists (TANKA_D_PR: tanka_d's and
// tanka_d2's 印刷) with the job's where-used list (tanka_B2's 印刷): the job's
// where-used list when the request's JobWhereUsedCode is above 0, else
// PrintBasicPriceList. The unit-price list is titled "基本単価 印刷"; the
// where-used lists keep the title their 一覧表印刷 set.
void registerPriceListPrints();

}  // namespace print
