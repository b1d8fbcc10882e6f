/*
 * Writes the breakdown statement into the export grid, three grid rows for each table line. A line
 * first takes its place through nextLine, which may start a new page, and is then appended and
 * filled as a heading total or as a priced line. Priced lines add their amounts to the sheet
 * totals in print::state(), which the closing line rounds and shows. The ratios go into the line
 * written last, so they have to be asked for before the next line is appended.
 */
#include "print/excel_uchi.h"

#include <string>

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "print/prices.h"
#include "print/request.h"
#include "print/state.h"
#include "print/uchi_print.h"
#include "shell/rounding.h"
#include "store/state.h"

namespace print {

namespace {

bool changeForm() { return changeFormRequested(); }
bool noPrice() { return job::state().PriceOmitPrint != 0; }

void nextLine(ExcelSheet& x) {
    State& s = state();
    // This counts the line and turns the page after the tenth, but appends no line; callers do
    // that next. The header sets PrintRow to 0, hence the 1 after it.
    if (++s.PrintRow > kExcelLinesPerPage) {
        ++s.PrintPage;
        ExcelUchiHeader(x);
        s.PrintRow = 1;
    }
}

void headingRow(ExcelSheet& x, const store::UchiRecord& line, const store::UchiExtRecord& ext) {
    sheet::Grid& g = x.grid;
    const int r2 = g.rowCount() - 1, r3 = g.rowCount();
    // The heading level sets the indent: code -1 starts in column 1, -2 in column 2 and -3 in
    // column 3.
    const int col = line.Code == -1 ? 1 : line.Code == -2 ? 2 : 3;
    g.setText(r2, col, text::rtrimBlanks(line.HeadingName) + "  計");
    if (noPrice()) return;
    // A heading of code -1 shows its amount even when it is 0; the lower levels leave the cell
    // empty. Heading amounts are not added to the sheet totals.
    if (line.Code == -1 || line.Amount[1] != 0) g.setNumber(r3, 9, line.Amount[1]);
    if (changeForm() && line.Amount[0] != 0) g.setNumber(r2, 9, line.Amount[0]);
    const double extra = ExtraAmountOf(line.NijiAmount[1], line.ShobunAmount, ext.KanzaiAmount[1]);
    if (extra != 0) g.setNumber(changeForm() ? r2 - 1 : r2, 9, extra);
}

void pricedLine(ExcelSheet& x, const store::UchiRecord& line) {
    const LinePrice p = FindLinePrice(line.Code);
    // The line is already appended and counted, so an unknown price leaves an empty framed line
    // and does not touch the totals.
    if (!p.found()) {
        ui::beep();
        return;
    }
    sheet::Grid& g = x.grid;
    const int r1 = g.rowCount() - 2, r2 = g.rowCount() - 1, r3 = g.rowCount();
    const double q = line.Quantity[1], q0 = line.Quantity[0];
    const LineAmounts a = AmountsOf(p, q, q0);
    const int extraRow = changeForm() ? r1 : r2;
    g.setText(r2, 4, text::rtrimBlanks(p.name()));
    g.setText(r3, 6, p.isJob() ? p.unit() : text::rtrimBlanks(p.unit()));
    if (!noPrice()) {
        // A quantity of exactly 1 leaves the unit price out. The current quantity decides for the
        // current and the extra price, the initial quantity for the initial price.
        if (q != 1) ExcelQuantityCell(x, r3, 8, p.price());
        if (const ExtraPrice e = ExtraUnitPrice(p); q != 1) ExcelQuantityCell(x, extraRow, 8, e.value);
        if (changeForm() && q0 != 1) ExcelQuantityCell(x, r2, 8, p.initialPrice());
    }
    g.setText(r3, 4, text::rtrimBlanks(p.spec()));
    if (!noPrice()) {
        const double extra = ExtraAmountOf(a.niji, a.shobun, a.kanzai);
        if (extra != 0) g.setNumber(extraRow, 9, extra);
    }
    if (changeForm()) {
        g.setNumber(r2, 7, q0);
        if (!noPrice()) g.setNumber(r2, 9, a.initial);
    }
    if (q != 0 || changeForm()) g.setNumber(r3, 7, q);
    if (!noPrice() && (a.amount != 0 || changeForm())) g.setNumber(r3, 9, a.amount);
    if (p.isJob())
        ExcelMeiReference(x, p.job);
    else
        ExcelCodeColumn(x, r3, p.basic);
    State& s = state();
    // The totals grow even when prices are omitted from the cells. The initial amount is not
    // summed here; the total line takes it from the job record.
    s.SheetAmountTotal += a.amount;
    s.SheetNijiTotal += a.niji;
    s.SheetShobunTotal += a.shobun;
    s.SheetKanzaiTotal += a.kanzai;
}

}  // namespace

void ExcelUchiHeader(ExcelSheet& x) {
    sheet::Grid& g = x.grid;
    const job::KojiRecord& j = requestedJobRecord();
    AppendExcelBlock(x);
    int n = g.rowCount();
    g.setText(n - 2, 4, text::rtrimBlanks(j.JobName1));
    g.setText(n - 1, 4, text::rtrimBlanks(j.JobName2));
    g.setText(n - 1, 8, "内訳表");
    g.setText(n - 1, 9, "作成Ｎｏ．" + std::to_string(j.JobNo));
    AppendExcelLine(x);
    // The rows are counted again because the column-head line has been appended below the title
    // block.
    n = g.rowCount();
    g.setText(n - 1, 4, "種　　　    　    　別");
    g.setText(n - 1, 6, " 単位");
    g.setText(n - 1, 7, "　  数　　量");
    g.setText(n - 1, 8, " 　 単　　価");
    g.setText(n - 1, 9, " 　 金　　額");
    g.setText(n - 1, 10, " 　 摘　  　　要");
    if (changeForm()) {
        g.setText(n - 2, 7, "当初");
        g.setText(n, 7, "変更");
    }
    state().PrintRow = 0;
}

void ExcelUchiLine(ExcelSheet& x, const store::UchiRecord& line, const store::UchiExtRecord& ext) {
    if (line.Code == 0) return;
    nextLine(x);
    AppendExcelLine(x);
    if (line.Code >= -3 && line.Code <= -1)
        headingRow(x, line, ext);
    else
        pricedLine(x, line);
}

void ExcelUchiRate(ExcelSheet& x, int row, int32_t code) {
    // Code 0 must stop here because ExcelUchiLine appended nothing for it; the ratios would
    // otherwise land in the line before.
    if (code == 0 || job::state().KoseiPrintOff != 0) return;
    const int r2 = x.grid.rowCount() - 1;
    x.grid.setText(r2, 11, UchiLineRatioText(row));
    if (requestedJobRecord().ContractPrice[1] > 0) x.grid.setText(r2, 12, "(" + UchiCostRatioText(row) + "%)");
}

void ExcelUchiTotal(ExcelSheet& x) {
    nextLine(x);
    State& s = state();
    const job::KojiRecord& j = requestedJobRecord();
    int16_t rounding = j.DirectRounding;  // the printed job is not changed
    // cut: the breakdown's total, a sum of whole-yen amounts, cut by the shared rule
    s.SheetAmountTotal = shell::RoundAmountBySetting(s.SheetAmountTotal, rounding);
    AppendExcelLine(x);
    sheet::Grid& g = x.grid;
    const int r2 = g.rowCount() - 1, r3 = g.rowCount();
    g.setText(r2, 1, "直接工事費　計");
    if (noPrice()) return;
    g.setNumber(r3, 9, s.SheetAmountTotal);
    const double extra = ExtraAmountOf(s.SheetNijiTotal, s.SheetShobunTotal, s.SheetKanzaiTotal);
    if (extra != 0) g.setNumber(changeForm() ? r2 - 1 : r2, 9, extra);
    // The initial direct cost comes from the job record, as pricedLine keeps no running total of
    // initial amounts.
    if (changeForm()) g.setNumber(r2, 9, j.DirectCost[0]);
    if (j.ContractPrice[1] > 0 && job::state().KoseiPrintOff == 0)
        g.setText(r2, 11, "諸経費率 (" + UchiKeihiRatioText() + "%)");
}

}  // namespace print
