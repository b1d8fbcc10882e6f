/*
 * Writes a job's detail sheet into the export grid by appending three grid rows per table line and
 * filling them from the end of the grid. Header, detail lines and closing lines share the row
 * count, the page count and the sheet totals in print::state(). The header comes first because it
 * sets the row count to 0; detail lines then add to the totals, and the closing lines change those
 * totals in place before showing them, so the order of the calls decides the figures.
 */
#include "print/excel_mei.h"

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/vb/single.h"
#include "print/layout.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/sheet_compute.h"
#include "store/state.h"

namespace print {

namespace {

bool changeForm() { return changeFormRequested(); }
bool noPrice() { return job::state().PriceOmitPrint != 0; }

// The three grid rows of the last table line.
struct LineRows {
    int first, second, third;
    // The row of extra prices and amounts: the second, the first in the
    // change-estimate form.
    int extra() const { return changeForm() ? first : second; }
};
// The numbers hold until the next append. With 49 rows in the grid they are 47, 48 and 49; once
// three more rows are added the same struct points at the line before, so callers take it anew.
LineRows lastLine(const ExcelSheet& x) {
    const int n = x.grid.rowCount();
    return {n - 2, n - 1, n};
}

// The amount cells of every kind of line.
void writeAmounts(ExcelSheet& x, const LineAmounts& a, double q, double q0) {
    sheet::Grid& g = x.grid;
    const LineRows r = lastLine(x);
    if (!noPrice()) {
        if (const double extra = ExtraAmountOf(a.niji, a.shobun, a.kanzai); extra != 0) g.setNumber(r.extra(), 9, extra);
    }
    // The change-estimate form writes a current quantity of 0 too, so that it stands against the
    // initial one in the second row. Quantities are not prices and stay when prices are omitted.
    if (q != 0 || changeForm()) g.setNumber(r.third, 7, q);
    if (!noPrice() && (a.amount != 0 || changeForm())) g.setNumber(r.third, 9, a.amount);
    if (changeForm()) {
        g.setNumber(r.second, 7, q0);
        if (!noPrice()) g.setNumber(r.second, 9, a.initial);
    }
}

// The totals of a closing line: the current total, the extra total and, in
// the change-estimate form, the initial total.
void writeTotals(ExcelSheet& x) {
    if (noPrice()) return;
    sheet::Grid& g = x.grid;
    const LineRows r = lastLine(x);
    const State& s = state();
    // A current total of 0 leaves the cell empty, while the initial total of the change-estimate
    // form is written whatever its value.
    if (s.SheetAmountTotal != 0) g.setNumber(r.third, 9, s.SheetAmountTotal);
    if (const double extra = ExtraAmountOf(s.SheetNijiTotal, s.SheetShobunTotal, s.SheetKanzaiTotal); extra != 0)
        g.setNumber(r.extra(), 9, extra);
    if (changeForm()) g.setNumber(r.second, 9, s.SheetOrigTotal);
}

// A closing line: the next table line with its label.
LineRows closingLine(ExcelSheet& x, const std::string& label) {
    // ExcelNextRow counts the line and may append a new page header, but not the line itself. The
    // line's own rows must therefore be appended after it, or the header would follow the line.
    ExcelNextRow(x);
    AppendExcelLine(x);
    const LineRows r = lastLine(x);
    x.grid.setText(r.second, 4, label);
    return r;
}

}  // namespace

void ExcelMeiHeader(ExcelSheet& x) {
    const SheetPrice sp = ReloadDetailTanka();
    const store::TankaRecordB& b = sp.b;
    sheet::Grid& g = x.grid;
    AppendExcelBlock(x);
    LineRows r = lastLine(x);
    g.setText(r.second, 1, CodeTextOf(b.Code, b.Code2, b.Code3, {"######", "@@@@@", "    第", "号表", "    ", "号"}));
    g.setText(r.second, 6, text::fitText(b.Name, 30));
    g.setText(r.second, 9, shell::state().MeiSheetTitleDaika != 0 ? "代価表" : "明細表");
    g.setText(r.second, 10, shell::FormatAligned(b.SheetQty, "###,##0", 0) + text::fitText(b.Unit, 4) + "  当り");
    g.setText(r.third, 6, text::fitText(b.Spec, 30));
    if (b.MemoPrint == "1") g.setText(r.third, 10, text::trimBlanks(b.Memo));
    AppendExcelLine(x);
    // The second append moved the end of the grid, so the rows are taken again; the old ones still
    // name the title block.
    r = lastLine(x);
    g.setText(r.second, 4, "種　　　    　    　別");
    g.setText(r.second, 6, " 単位");
    g.setText(r.second, 7, "　   数　　量");
    g.setText(r.second, 8, " 　  単　　価");
    g.setText(r.second, 9, " 　  金　　　額");
    g.setText(r.second, 10, " 　 摘　  　　要");
    if (changeForm()) {
        g.setText(r.first, 7, "当初");
        g.setText(r.third, 7, "変更");
    }
    state().PrintRow = 0;
}

void ExcelNextRow(ExcelSheet& x) {
    State& s = state();
    // PrintRow 10 becomes 11 and turns the page. The page number goes first, while the last grid
    // row still belongs to the finished page and PrintPage still has its number. The header resets
    // PrintRow to 0, so the 1 for the coming line is set after it.
    if (++s.PrintRow > kExcelLinesPerPage) {
        ExcelPageNumber(x);
        ++s.PrintPage;
        ExcelMeiHeader(x);
        s.PrintRow = 1;
    }
}

void ExcelMeiLine(ExcelSheet& x, int index, const SheetLine& line) {
    if (line.code == 0) return;
    state().PerUnitRoundMode = 0;
    ExcelNextRow(x);
    AppendExcelLine(x);
    sheet::Grid& g = x.grid;
    const LineRows r = lastLine(x);
    const double q = line.qty, q0 = line.initialQty;
    const MeiLineFigures f = MeiLineAmounts(index, line);
    const auto kind = static_cast<store::LineKind>(f.kind);
    // A rate line has a name, the percent sign, its quantity and its amounts, but no unit price
    // and no code or reference. Its amounts still join the sheet totals.
    if (kind == store::LineKind::RateBase1 || kind == store::LineKind::RateBase2) {
        g.setText(r.second, 4, RateLineName(line.code));
        g.setText(r.third, 6, "％");
        writeAmounts(x, f.amounts, q, q0);
        AddToSheetTotals(f.amounts);
        return;
    }
    // The framed line is already appended and counted, so a price that is not found leaves an
    // empty line on the page and adds nothing to the totals.
    if (!f.found) {
        ui::beep();
        return;
    }
    const LinePrice& p = f.price;
    g.setText(r.second, 4, text::rtrimBlanks(p.name()));
    g.setText(r.third, 6, p.isJob() ? text::fitText(p.unit(), 4) : text::rtrimBlanks(p.unit()));
    if (!noPrice()) {
        ExcelQuantityCell(x, r.third, 8, p.price());
        // A basic disposal or pipe-material price shows its extra price only
        // with a quantity other than 1.
        const ExtraPrice e = ExtraUnitPrice(p);
        if (p.isJob() || job::state().ExtraAmountKind == 0 || q != 1) ExcelQuantityCell(x, r.extra(), 8, e.value);
        if (changeForm()) ExcelQuantityCell(x, r.second, 8, p.initialPrice());
    }
    g.setText(r.third, 4, text::rtrimBlanks(p.spec()));
    writeAmounts(x, f.amounts, q, q0);
    if (p.isJob())
        ExcelMeiReference(x, p.job);
    else
        ExcelCodeColumn(x, changeForm() ? r.second : r.third, p.basic);
    AddToSheetTotals(f.amounts);
}

void ExcelMeiLumpSum(ExcelSheet& x) {
    SheetPrice sp = ReloadDetailTanka();
    const LineRows r = closingLine(x, store::state().CostItemNames[1]);
    const LumpSum lump = AddSozappiToTotals(sp);
    sheet::Grid& g = x.grid;
    if (!noPrice()) g.setNumber(r.third, 9, lump.amount);
    g.setText(r.third, 6, "式");
    g.setNumber(r.third, 7, 1);
    if (changeForm() && !noPrice()) g.setNumber(r.second, 9, lump.initial);
}

void ExcelMeiTotal(ExcelSheet& x) {
    closingLine(x, "計");
    writeTotals(x);
}

void ExcelMeiFactor(ExcelSheet& x) {
    SheetPrice sp = ReloadDetailTanka();
    // The totals are multiplied before either line is written: the first line shows the
    // multiplier, the second the multiplied totals. Each closingLine can turn the page, so the two
    // may stand on different pages.
    MultiplyTotals(sp);
    const LineRows r = closingLine(x, "×");
    x.grid.setNumber(r.third, 7, sp.multiplier());
    closingLine(x, "計");
    writeTotals(x);
}

void ExcelMeiConversion(ExcelSheet& x) {
    SheetPrice sp = ReloadDetailTanka();
    // This divides the shared totals in place; a second call for the same sheet would divide them
    // again.
    DivideTotalsByUnitBase(sp);
    const LineRows r = closingLine(x, "単位変換");
    x.grid.setText(r.third, 6, "÷");
    x.grid.setNumber(r.third, 7, sp.unitBase());
    closingLine(x, "計");
    writeTotals(x);
}

void ExcelMeiPerUnit(ExcelSheet& x) {
    SheetPrice sp = ReloadDetailTanka();
    ExcelNextRow(x);
    AppendExcelLine(x);
    DivideTotalsPerUnit(sp);
    x.grid.setText(lastLine(x).second, 4, text::fitText(sp.unit(), 4) + "  当り");
    writeTotals(x);
}

}  // namespace print
