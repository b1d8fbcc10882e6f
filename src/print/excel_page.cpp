/*
 * Builds the export grid's pages from its end: every append adds three rows and formats exactly
 * those, and the cell writers fill rows the caller names or the last ones. SetupExcelSheet has to
 * run first, since the appended rows take their height from the value it measures.
 * SetExcelPageSetup belongs after the last append, because it derives the page breaks from the
 * final row count.
 */
#include "print/excel_page.h"

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/printer.h"
#include "print/layout.h"
#include "print/state.h"
#include "shell/format.h"

namespace print {

void SetupExcelSheet(ExcelSheet& x) {
    sheet::Grid& g = x.grid;
    g = sheet::Grid(12);
    g.setFont("ＭＳ 明朝", 11);
    for (int c = 1; c <= 12; ++c) g.setColumnWidth(c, kExcelColumnWidths[c - 1]);
    g.numberColumn(7) = {true, 3, true, false};
    g.numberColumn(8) = {true, 0, true, true};
    g.numberColumn(9) = g.numberColumn(8);
    // One row exists just long enough to have its height read; it is removed again so that the
    // first append starts at row 1.
    g.setRowCount(1);
    x.rowHeight = g.rowHeight(1) * 1.17;
    g.setRowCount(0);
}

void SetExcelPageSetup(ExcelSheet& x) {
    sheet::PageSetup& page = x.grid.pageSetup();
    const int16_t paper = ui::printer().PaperSize;
    page.paper = paper == ui::kPaperA3 || paper == ui::kPaperB4 || paper == ui::kPaperB5 ? paper : ui::kPaperA4;
    page.landscape = true;
    page.fitWidth = 1;
    page.pageStarts.clear();
    // With 112 rows the pages start at rows 41 and 77; the next start, 113, lies past the end and
    // is left out.
    for (int r = kExcelCoverRows + 1; r <= x.grid.rowCount(); r += kExcelRowsPerPage) page.pageStarts.push_back(r);
    page.printArea = true;
}

void FormatExcelTail(ExcelSheet& x) {
    sheet::Grid& g = x.grid;
    const int n = g.rowCount();
    for (int r = n - 2; r <= n; ++r) g.setRowHeight(r, x.rowHeight);
    g.outline(n - 2, 1, n, 12);
}

void FormatExcelTailWide(ExcelSheet& x) {
    sheet::Grid& g = x.grid;
    const int n = g.rowCount();
    for (int r = n - 2; r <= n; ++r) g.setRowHeight(r, x.rowHeight);
    // Columns 1 to 6 are framed together first; the loop then frames 6 by itself, which leaves 1
    // to 5 as the first group.
    g.outline(n - 2, 1, n, 6);
    for (int c = 6; c <= 9; ++c) g.outline(n - 2, c, n, c);
    g.outline(n - 2, 10, n, 12);
}

void AppendExcelLine(ExcelSheet& x) {
    x.grid.setRowCount(x.grid.rowCount() + 3);
    FormatExcelTailWide(x);
}

void AppendExcelBlock(ExcelSheet& x) {
    x.grid.setRowCount(x.grid.rowCount() + 3);
    FormatExcelTail(x);
}

void ExcelFillPage(ExcelSheet& x) {
    State& s = state();
    for (int n = s.PrintRow + 1; n <= kExcelLinesPerPage; ++n) AppendExcelLine(x);
    s.PrintRow = 1;
}

void ExcelPageNumber(ExcelSheet& x) {
    x.grid.setText(x.grid.rowCount(), 4, std::string(17, ' ') + "(" + std::to_string(state().PrintPage) + ")");
}

void ExcelQuantityCell(ExcelSheet& x, int row, int col, double value) {
    if (value == 0) return;
    x.grid.setNumber(row, col, value, shell::ShownDecimals(value, 2));
}

double ExtraAmountOf(double niji, double shobun, double kanzai) {
    switch (job::state().ExtraAmountKind) {
    case 0: return niji;
    case 2: return shobun;
    case 3: return kanzai;
    default: return 0;
    }
}

void ExcelCodeColumn(ExcelSheet& x, int row, const store::TankaRecordA& price) {
    // Suppressed codes leave out the memo of a basic price as well, unlike the memo of a job price
    // in ExcelMeiReference.
    if (job::state().CodePrintOff != 0) return;
    x.grid.setText(row, 12,
                   CodeTextOf(price.Code, price.Code2, price.Code3, {"#####", "@@@@@"}) +
                       (price.MeisaiMark == "+" ? " AT" : " A"));
    if (price.MemoPrint == "1") x.grid.setText(row, 10, text::trimBlanks(price.Memo));
}

void ExcelMeiReference(ExcelSheet& x, const store::TankaRecordB& price) {
    sheet::Grid& g = x.grid;
    const int first = g.rowCount() - 2, third = g.rowCount();
    const bool composed = price.MeisaiMark == "+";
    if (composed) {
        g.setText(third, 10,
                  CodeTextOf(price.Code, price.Code2, price.Code3, {"#####", "@@@@@", " 第", "号表", " ", "号"}));
    } else if (job::state().CodePrintOff == 0) {
        const std::string code = CodeTextOf(price.Code, price.Code2, price.Code3, {"#####", "@@@@@"});
        if (!code.empty()) g.setText(first, 12, code + (price.PackWorkType >= 1 ? " Bp" : " B"));
    }
    // The reference of a composed price occupies column 10 of the third row, so its memo moves to
    // the first row instead of overwriting it.
    if (price.MemoPrint == "1") g.setText(composed ? first : third, 10, text::trimBlanks(price.Memo));
}

}  // namespace print
