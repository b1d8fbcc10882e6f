/*
 * Places and prints the parts that ruled table sheets have in common: the lines of the current
 * row, the column captions, and the amounts and quantities in their cells. Positions come from the
 * shared row counter and the number of lines per row, and the active request decides between the
 * normal and the change form.
 */
#include "print/table_rows.h"

#include <string>

#include "job/state.h"
#include "print/drawing_settings.h"
#include "print/layout.h"
#include "print/request.h"
#include "print/state.h"
#include "store/state.h"

namespace print {

RowLines CurrentRowLines() {
    const int L = LinesPerRow();
    // For PrintRow 4 and three lines per row B is 18, giving 18, 17, 16 and then 17, or 16 on the
    // change form. With two lines B is 12, and the middle values drop by 0.1 to 11.1 and 10.1.
    const double B = (state().PrintRow + 2.0) * L;
    const double lower = L == 2 ? 0.1 : 0.0;
    return {B, B - 1 + lower, B - 2 + lower, changeFormRequested() ? B - 2 : B - 1};
}

void PrintColumnHeads(printdoc::Document& doc) {
    const double y = LineY(LinesPerRow() == 3 ? 5 : 3.5);
    PrintAt(doc, ColumnX(1, 4), y, "種\u3000    \u3000    \u3000別");
    PrintAt(doc, ColumnX(2, 1), y, "単位");
    PrintAt(doc, ColumnX(3, 4), y, "数\u3000\u3000量");
    PrintAt(doc, ColumnX(4, 4), y, "単\u3000\u3000価");
    PrintAt(doc, ColumnX(5, 4), y, "金\u3000\u3000\u3000額");
    PrintAt(doc, ColumnX(6, 4), y, "摘\u3000  \u3000\u3000要");
    if (changeFormRequested()) {
        PrintAt(doc, ColumnX(3, -0.5), LineY(4.3), "当初");
        PrintAt(doc, ColumnX(3, -0.5), LineY(5.8), "変更");
    }
}

namespace {
constexpr const char* kAmountPattern = "###,###,###,##0";
}  // namespace

void PrintFramed(printdoc::Document& doc, double x, double y, double v, const char* open, const char* close) {
    PrintAligned(doc, x, y, v, kAmountPattern, 0, open, close);
}

void PrintQuantity(printdoc::Document& doc, double x, double y, double q) {
    PrintAligned(doc, x, y, q, GetAmountFormat(), 3);
}

void PrintExtraAmount(printdoc::Document& doc, double line, double niji, double shobun, double kanzai) {
    // One kind at most is printed, in the amount column; a zero amount or another kind prints
    // nothing.
    switch (job::state().ExtraAmountKind) {
    case 0:
        if (niji != 0) PrintFramed(doc, ColumnX(5), LineY(line), niji, "(", ")");
        break;
    case 2:
        if (shobun != 0) PrintFramed(doc, ColumnX(5), LineY(line), shobun, "[", "]");
        break;
    case 3:
        if (kanzai != 0) PrintFramed(doc, ColumnX(5), LineY(line), kanzai, "[", "]");
        break;
    default: break;
    }
}

}  // namespace print
