#pragma once
// The rows of the ruled table shared by the breakdown and the detail sheets:
// which text line of the current row is which, the column heads, the
// amount and quantity texts.
#include <string>

#include "platform/print/document.h"

namespace print {

// Lines of the current row PrintRow with L = LinesPerRow() and
// B = (PrintRow + 2) × L.
struct RowLines {
    double bottom;  // B
    double middle;  // B − 1, lowered to B − 0.9 with two lines per row
    double top;     // B − 2, lowered to B − 1.9 with two lines per row
    double extra;   // B − 1 in the normal form, B − 2 in the change-estimate form
};
RowLines CurrentRowLines();

// The column heads on line 5 (three lines per row) or 3.5 (two), and in the
// change-estimate form "当初" and "変更" beside the quantity column.
void PrintColumnHeads(printdoc::Document& doc);

// An amount by "###,###,###,##0" framed by `open` and `close`, and a
// quantity with up to three decimals in the amount format, printed at
// (x, y) by PrintAligned: a figure wider than its field is printed whole.
void PrintFramed(printdoc::Document& doc, double x, double y, double v, const char* open, const char* close);
void PrintQuantity(printdoc::Document& doc, double x, double y, double q);

// The extra amount chosen by ExtraAmountKind at column 5 on line `line`,
// when it is not 0: secondary products "(" ")", disposal or pipe "[" "]".
void PrintExtraAmount(printdoc::Document& doc, double line, double niji, double shobun, double kanzai);

}  // namespace print
