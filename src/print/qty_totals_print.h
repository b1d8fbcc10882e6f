#pragma once
// SUURYOUB_PR "数量集計 印刷": the quantity totals of suuryoub as a printed
// list. Every unit price whose print check is "*" gets a block of three
// lines (quantity, correction, corrected quantity, and with prices the
// price, second-product and budget lines with their amounts), one line for
// each work that brought it, and a blank line; a totals block closes the
// list. The window asks for it with a request whose Content is a
// QtyTotalsContent: its tables as they stand (work factors included); the
// request's DirectPrint chooses printer or preview.
#include <cstdint>

#include "lists/qty_totals.h"

namespace print {

struct QtyTotalsContent {
    lists::QtyTotals totals;
    int16_t withPrice = 1;  // 単価入り; 0 単価抜き
    bool nijiOnly = false;  // 二次製品単価のみ印字
};

// Text lines of a page; the captions take lines 1 to 3, the first block
// starts on line 5.
inline constexpr int kQtyRowsPerPage = 46;

// Registers the print under SUURYOUB_PR.
void registerQtyTotalsPrint();

}  // namespace print
