/*
 * Draws one detail sheet as table rows and keeps its running totals in the shared print state. The
 * header is drawn first and sets the row counter back; each detail line then takes a row, works
 * out its amounts and adds them to the totals. The closing steps change those totals in place, so
 * each works on the result of the one before: they must run once per sheet, in order, on totals
 * that started at zero. The sheet's own price is read afresh for each closing row, so only the
 * state links the steps.
 */
#include "print/mei_print.h"

#include <cmath>

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/vb/math.h"
#include "platform/vb/single.h"
#include "print/drawing_settings.h"
#include "print/layout.h"
#include "print/prices.h"
#include "print/request.h"
#include "print/state.h"
#include "print/table_rows.h"
#include "shell/format.h"
#include "shell/print_handover.h"
#include "shell/rounding.h"
#include "shell/state.h"
#include "store/price_book.h"
#include "store/sheet_amounts.h"
#include "store/sheet_compute.h"
#include "store/state.h"

namespace print {

namespace {

bool changeForm() { return changeFormRequested(); }
// Holds back the printing of prices and amounts only: quantities still appear, and the totals are
// worked out as usual.
bool noPrice() { return job::state().PriceOmitPrint != 0; }
bool blank(const std::string& s) { return text::trimBlanks(s).empty(); }
// An amount at (x, y): its field and a blank after it.
void printAmount(printdoc::Document& doc, double x, double y, double v) { PrintFramed(doc, x, y, v, "", " "); }

// The amount columns of every kind of row.
void printAmountColumns(printdoc::Document& doc, const LineAmounts& a, double q, double q0, bool jobSheet) {
    // In the change form a row carries two sets of figures: the present ones on the bottom line
    // and, for job sheets, the initial ones on the middle line. Zero quantities and amounts stay
    // blank otherwise, but are printed in the change form so that both sets can be compared.
    const RowLines r = CurrentRowLines();
    if (!noPrice()) PrintExtraAmount(doc, r.extra, a.niji, a.shobun, a.kanzai);
    if (q != 0 || changeForm()) PrintQuantity(doc, ColumnX(3), LineY(r.bottom), q);
    if (!noPrice() && (a.amount != 0 || changeForm())) printAmount(doc, ColumnX(5), LineY(r.bottom), a.amount);
    if (jobSheet && changeForm()) {
        PrintQuantity(doc, ColumnX(3), LineY(r.middle), q0);
        if (!noPrice()) printAmount(doc, ColumnX(5), LineY(r.middle), a.initial);
    }
}

// The amounts of a row of the sheet's total (after 計, × and 単位変換, and
// the per-unit row).
void printTotalAmounts(printdoc::Document& doc, bool jobSheet) {
    if (noPrice()) return;
    const State& s = state();
    const RowLines r = CurrentRowLines();
    // A present total of 0 stays blank even in the change form, unlike the amount of a detail
    // line; the initial total below is printed there even when it is 0.
    if (s.SheetAmountTotal != 0) printAmount(doc, ColumnX(5), LineY(r.bottom), s.SheetAmountTotal);
    PrintExtraAmount(doc, r.extra, s.SheetNijiTotal, s.SheetShobunTotal, s.SheetKanzaiTotal);
    if (jobSheet && changeForm()) printAmount(doc, ColumnX(5), LineY(r.middle), s.SheetOrigTotal);
}

void printPriceRow(printdoc::Document& doc, const LinePrice& p, double q, double q0) {
    const RowLines r = CurrentRowLines();
    PrintAt(doc, ColumnX(1), LineY(r.middle), p.name());
    PrintAt(doc, ColumnX(2, 1), LineY(r.bottom), p.isJob() ? p.unit() : text::rtrimBlanks(p.unit()));
    if (!noPrice()) {
        const double price = p.price();
        // With quantity 1 the unit price would only repeat the amount, so it is left out, in the
        // change form too. For any other quantity a price of 0 is printed only in the change form:
        // quantity 3 at price 0 is blank on an ordinary sheet.
        if (!(q == 1 || (price == 0 && !changeForm()))) {
            // PrintBracketAmount draws at the current position, so printing an empty text first
            // moves the position to the price column. Without it the figure would follow whatever
            // was printed last.
            PrintAt(doc, ColumnX(4), LineY(r.bottom), "");
            PrintBracketAmount(doc, price, 0);
        }
        // A basic price shows its extra unit price only with a quantity other than 1.
        if (const ExtraPrice e = ExtraUnitPrice(p); e.value != 0 && (p.isJob() || q != 1)) {
            PrintAt(doc, ColumnX(4), LineY(r.extra), "");
            PrintBracketAmount(doc, e.value, e.mode);
        }
        // The test is on the initial quantity, not the present one: a line going from 1 to 5 shows
        // its present unit price but no initial one.
        if (changeForm() && q0 != 1) {
            PrintAt(doc, ColumnX(4), LineY(r.middle), "");
            PrintBracketAmount(doc, p.initialPrice(), 0);
        }
    }
    PrintAt(doc, ColumnX(1), LineY(r.bottom), p.spec());
}

}  // namespace

// Fills only the member that `job` selects; the other keeps its defaults, so read the result
// through the accessors or check `job` first. Each call gives the caller a copy of its own, which
// is why the closing rows can pass it on as a non-const reference.
SheetPrice ReloadDetailTanka() {
    SheetPrice s;
    s.job = requestedPriceBook().isJob();
    const int32_t r = request().PrintSheetRecord;
    if (s.job)
        s.b = ReadJobPrice(r);
    else
        s.a = ReadBasicPrice(r);
    return s;
}

SheetLine ReadSheetLine(int i, int32_t r) {
    const store::PriceBook& book = requestedPriceBook();
    const store::BookLine l = book.line(r);
    SheetLine line;
    line.code = l.ComponentCode;
    line.qty = l.Quantity;
    line.initialQty = l.InitialQuantity;
    if (!book.isJob()) {
        // Position i counts from 0 here, while the index given to MeiLineAmounts counts from 1. A
        // position outside the list gives record 0; a negative i becomes a huge unsigned value and
        // fails the same test.
        const auto& prices = request().PrintPriceRecordList;
        line.priceRecord = static_cast<std::size_t>(i) < prices.size() ? prices[static_cast<std::size_t>(i)] : 0;
    }
    return line;
}

void PrintMeiHeader(printdoc::Document& doc) {
    const store::SheetHeader h = requestedPriceBook().header(request().PrintSheetRecord);
    DrawTableFrame(doc);
    const int L = LinesPerRow();
    const double line = L == 2 ? 1.1 : L - 1;
    const std::string& code2 = h.Code2;
    const std::string& code3 = h.Code3;
    const int16_t kind = store::state().CodeKind;
    std::string number;
    // Kinds 1 and 2 use their own code when it is filled in and fall back to the sheet number when
    // it is blank. A kind outside 0 to 2 leaves the number empty, and the rest of the header is
    // printed all the same.
    if (kind == 1 && !blank(code2))
        number = vb::FormatText(text::trimBlanks(code2), "@@@@@@@@@@") + "号";
    else if (kind == 2 && !blank(code3))
        number = vb::FormatText(text::trimBlanks(code3), "@@@@@@@@@@") + "号";
    else if (kind >= 0 && kind <= 2)
        number = "第 " + shell::FormatAligned(h.Code, "######", 0) + "号表";
    // The name is printed from the same left edge as the number, set in by 40 blanks, so its place
    // does not depend on the length of the number and the specification below lines up with it.
    const std::string blanks40(40, ' ');
    PrintAt(doc, ColumnX(0), LineY(line), "      " + number);
    PrintAt(doc, ColumnX(0), LineY(line), blanks40 + h.Name);
    PrintAt(doc, ColumnX(5, 2), LineY(line),
            std::string(shell::state().MeiSheetTitleDaika == 0 ? "明細表" : "代価表") + "          " +
                shell::FormatAligned(h.SheetQty, "###,##0", 0) + h.Unit + "  当り");
    PrintAt(doc, ColumnX(0), LineY(L), blanks40 + h.Spec);
    if (h.MemoPrint == "1")
        PrintAt(doc, ColumnX(6), LineY(L), text::trimBlanks(h.Memo));
    PrintColumnHeads(doc);
    // Rows are counted before they are drawn, so 0 here makes the first NextMeiRow give row 1.
    state().PrintRow = 0;
}

// Must be called before CurrentRowLines is asked for the new row. On overflow the page number goes
// onto the full page before the new one is begun, then the header is repeated. With 20 rows per
// page, the 21st becomes row 1 of the next page. A page that never overflows gets no number from
// here.
void NextMeiRow(printdoc::Document& doc) {
    State& s = state();
    ++s.PrintRow;
    if (s.PrintRow > RowsPerPage()) {
        PrintPageNumber(doc);
        ++s.PrintPage;
        doc.newPage();
        PrintMeiHeader(doc);
        s.PrintRow = 1;
    }
}

// Not a pure calculation: a base-2 rate line may use up the residual and set the rounding mode in
// the state. Asking twice for the absorbing line would give the reduced amount first and the full
// amount the second time.
MeiLineFigures MeiLineAmounts(int index, const SheetLine& line) {
    MeiLineFigures f;
    const bool jobSheet = requestedPriceBook().isJob();
    const store::LineKind kind = store::ClassifyLine(line.code);
    f.kind = static_cast<int>(kind);
    const double q = line.qty, q0 = line.initialQty;
    LineAmounts& a = f.amounts;
    if (kind == store::LineKind::RateBase1 || kind == store::LineKind::RateBase2) {
        const bool base2 = kind == store::LineKind::RateBase2;
        const shell::PrintHandover& h = request();
        // The quantity of a rate line is a percentage, so the base is divided by 100 first: 5 on a
        // base of 20,000 is 5 × 200 = 1,000. Only the amount, niji and, on job sheets, the initial
        // amount are derived this way.
        a.amount = store::FloorProduct(q, (base2 ? h.RateBase2Amount : h.RateBase1Amount) / 100);
        a.niji = store::FloorProduct(q, (base2 ? h.RateBase2Niji : h.RateBase1Niji) / 100);
        // The residual of the sheet's computation comes off its absorbing row,
        // once per document.
        const shell::SheetRounding& res = h.Residual;
        State& s = state();
        // The residual is taken only if something above 0 remains: 1,000 less 30 becomes 970, but
        // an amount of 30 with a residual of 30 stays as it is, and neither the flag nor the
        // rounding mode is set. A negative residual raises the amount.
        if (base2 && !s.ResidualPriceTaken && std::abs(res.price) > 0 && index == res.row &&
            a.amount - res.price > 0) {
            a.amount -= res.price;
            // Codes -197 to -194 choose mode 1000; -2, -3 and -193 to -5 choose mode 1. Any other
            // code, -4 among them, leaves the mode as it was.
            if (line.code >= -197 && line.code <= -194)
                s.PerUnitRoundMode = 1000;
            else if (line.code == -2 || line.code == -3 || (line.code >= -193 && line.code <= -5))
                s.PerUnitRoundMode = 1;
            s.ResidualPriceTaken = true;
        }
        if (jobSheet) {
            a.initial = store::FloorProduct(q0, (base2 ? h.RateBase2Orig : h.RateBase1Orig) / 100);
            // The initial amount has a flag and a test of its own, so the residual may come off
            // one of the two amounts and not the other.
            if (base2 && !s.ResidualInitialTaken && std::abs(res.initial) > 0 && index == res.row &&
                a.initial - res.initial > 0) {
                a.initial -= res.initial;
                s.ResidualInitialTaken = true;
            }
        }
        return f;
    }
    // Job lines are looked up by code, basic lines by the record handed over with them. If nothing
    // is found the amounts keep their defaults and `found` tells the caller.
    f.price = jobSheet ? FindLinePrice(line.code) : BasicLinePrice(line.priceRecord);
    f.found = f.price.found();
    if (f.found) {
        a = AmountsOf(f.price, q, q0);
        // Basic sheets carry no initial total, so nothing may reach SheetOrigTotal through
        // AddToSheetTotals.
        if (!jobSheet) a.initial = 0;
    }
    return f;
}

std::string RateLineName(int32_t code) {
    // Rate codes are negative and their names are indexed by the absolute value: -25 reads entry
    // 25. The range test keeps other codes from reading outside the names and gives them an empty
    // text.
    const int k = std::abs(code);
    return k >= 1 && k <= 210 ? store::state().CostItemNames[k] : std::string();
}

void AddToSheetTotals(const LineAmounts& a) {
    State& s = state();
    s.SheetAmountTotal += a.amount;
    s.SheetNijiTotal += a.niji;
    s.SheetOrigTotal += a.initial;
    s.SheetShobunTotal += a.shobun;
    s.SheetKanzaiTotal += a.kanzai;
}

void PrintMeiLine(printdoc::Document& doc, int index, const SheetLine& line) {
    // An empty line takes no row and leaves the rounding mode alone.
    if (line.code == 0) return;
    const bool jobSheet = requestedPriceBook().isJob();
    // Cleared for each line with a code, so a mode chosen by MeiLineAmounts reaches
    // DivideTotalsPerUnit only if no further such line is printed after it.
    state().PerUnitRoundMode = 0;
    NextMeiRow(doc);
    const RowLines r = CurrentRowLines();
    doc.setCurrentY(LineY(r.middle));
    const double q = line.qty, q0 = line.initialQty;
    const MeiLineFigures f = MeiLineAmounts(index, line);
    const LineAmounts& a = f.amounts;
    const auto kind = static_cast<store::LineKind>(f.kind);
    if (kind == store::LineKind::RateBase1 || kind == store::LineKind::RateBase2) {
        PrintAt(doc, ColumnX(1), LineY(r.middle), RateLineName(line.code));
        PrintAt(doc, ColumnX(2, 1), LineY(r.bottom), "％");
        printAmountColumns(doc, a, q, q0, jobSheet);
    } else if (jobSheet) {
        // The row has already been taken, so a job line without a price leaves an empty row
        // behind; it adds nothing to the totals.
        if (!f.found) {
            ui::beep();
            return;
        }
        printPriceRow(doc, f.price, q, q0);
        printAmountColumns(doc, a, q, q0, true);
        if (f.price.isJob())
            PrintMeiReference(doc, f.price.job);
        else
            PrintCodeColumn(doc, f.price.basic);
    } else {
        // A basic line without a price is not dropped as a job line is: its quantity and remarks
        // are still printed, only the name, unit and price are left out.
        if (f.found) printPriceRow(doc, f.price, q, q0);
        printAmountColumns(doc, a, q, q0, false);
        PrintCodeColumn(doc, f.price.basic);
    }
    AddToSheetTotals(a);
}

void PrintMeiReference(printdoc::Document& doc, const store::TankaRecordB& price) {
    const int L = LinesPerRow();
    const RowLines r = CurrentRowLines();
    const double B = r.bottom;
    const bool composed = price.MeisaiMark == "+";
    const int16_t kind = store::state().CodeKind;
    const std::string* other = nullptr;
    if (kind == 1 && !blank(price.Code2)) other = &price.Code2;
    if (kind == 2 && !blank(price.Code3)) other = &price.Code3;
    // A kind outside 0 to 2 suppresses the sheet number or code, but not the memo below.
    const bool printable = kind >= 0 && kind <= 2;
    if (composed) {
        if (printable)
            PrintAt(doc, ColumnX(6), LineY(B),
                    other ? " " + vb::FormatText(text::trimBlanks(*other), "@@@@@") + "号"
                          : " 第" + shell::FormatAligned(price.Code, "#####", 0) + "号表");
    } else if (job::state().CodePrintOff == 0 && printable) {
        // With three lines per row the code moves up to the top line, set in by 8 cells, which
        // leaves the bottom line to the memo. The mark printed next has no position of its own and
        // continues right after the code.
        PrintAt(doc, ColumnX(6, 8), LineY(L == 3 ? B - 2 : B),
                other ? " " + vb::FormatText(text::trimBlanks(*other), "@@@@@")
                      : shell::FormatAligned(price.Code, "##########", 0));
        doc.print(price.PackWorkType < 1 ? " B" : " Bp");
    }
    if (price.MemoPrint != "1") return;
    const std::string memo = text::trimBlanks(price.Memo);
    // The memo takes the line that the reference leaves free. With three lines that is the top one
    // for a composed price, whose sheet number stands at the bottom, and the bottom one otherwise.
    // With two lines it is printed only when KoseiPrintOff is 1.
    if (L == 2 && job::state().KoseiPrintOff == 1)
        PrintAt(doc, ColumnX(6), LineY(B - 1), memo);
    else if (L == 3)
        PrintAt(doc, ColumnX(6), LineY(composed ? B - 2 : B), memo);
}

LumpSum AddSozappiToTotals(SheetPrice& sp) {
    State& s = state();
    // Option "1" passes 0, any other option passes 1; WriteClosingLines asks for this row only
    // with "1" or "2".
    const int16_t threeDigits = sp.zappiMode() != "1" ? 1 : 0;
    LumpSum l;
    l.amount = sp.job ? store::SozappiRounding(sp.b, s.SheetAmountTotal, threeDigits)
                      : store::SozappiRoundingA(sp.a, s.SheetAmountTotal, threeDigits);
    if (sp.job) {
        l.initial = store::SozappiRounding(sp.b, s.SheetOrigTotal, threeDigits);
        s.SheetOrigTotal += l.initial;
    }
    // Added only after the lump sum has been worked out from the total without it. A second call
    // would start from the raised total and add another lump sum.
    s.SheetAmountTotal += l.amount;
    return l;
}

void MultiplyTotals(SheetPrice& sp) {
    State& s = state();
    // The totals are changed in place through pointers, so a new total of this kind has to be
    // added to this list and to those of the two divisions below. The initial total is handled
    // apart because only job sheets have one.
    for (double* t : {&s.SheetAmountTotal, &s.SheetNijiTotal, &s.SheetShobunTotal, &s.SheetKanzaiTotal})
        *t = sp.job ? store::ApplyMultiplier(sp.b, *t) : store::ApplyMultiplierA(sp.a, *t);
    if (sp.job) s.SheetOrigTotal = store::ApplyMultiplier(sp.b, s.SheetOrigTotal);
}

// WriteClosingLines skips this step for a conversion value of 0 or 1, so the divisor is not 0 on
// that path.
void DivideTotalsByUnitBase(SheetPrice& sp) {
    State& s = state();
    for (double* t : {&s.SheetAmountTotal, &s.SheetNijiTotal, &s.SheetShobunTotal, &s.SheetKanzaiTotal})
        *t = sp.job ? store::DivideByUnitBase(sp.b, *t) : store::DivideByUnitBaseA(sp.a, *t);
    if (sp.job) s.SheetOrigTotal = store::DivideByUnitBase(sp.b, s.SheetOrigTotal);
}

void DivideTotalsPerUnit(SheetPrice& sp) {
    State& s = state();
    for (double* t : {&s.SheetAmountTotal, &s.SheetNijiTotal, &s.SheetShobunTotal, &s.SheetKanzaiTotal})
        *t = sp.job ? store::DivideBySheetQty(sp.b, *t) : store::DivideBySheetQtyA(sp.a, *t);
    if (sp.job) s.SheetOrigTotal = store::DivideBySheetQty(sp.b, s.SheetOrigTotal);
    // The mode applies to the amount and the initial total only; the other three stay as the
    // division left them. Mode 0 means no further rounding.
    if (s.PerUnitRoundMode == 1) {
        // cut: a sheet's total per unit, a sum of whole-yen amounts, cut by the shared rule
        s.SheetAmountTotal = shell::TruncTo4Digits(s.SheetAmountTotal);
        // cut: a sheet's total per unit, a sum of whole-yen amounts, cut by the shared rule
        s.SheetOrigTotal = shell::TruncTo4Digits(s.SheetOrigTotal);
    } else if (s.PerUnitRoundMode == 1000) {
        // cut: a sheet's total per unit, a sum of whole-yen amounts, cut by the shared rule
        s.SheetAmountTotal = shell::RoundUpTo100Or500(s.SheetAmountTotal);
        // cut: a sheet's total per unit, a sum of whole-yen amounts, cut by the shared rule
        s.SheetOrigTotal = shell::RoundUpTo100Or500(s.SheetOrigTotal);
    }
    // The mode serves one division only; left set, it would also round a later sheet whose lines
    // choose none.
    s.PerUnitRoundMode = 0;
}

void PrintMeiLumpSum(printdoc::Document& doc) {
    SheetPrice sp = ReloadDetailTanka();
    NextMeiRow(doc);
    const RowLines r = CurrentRowLines();
    PrintAt(doc, ColumnX(1), LineY(r.middle), store::state().CostItemNames[1]);
    // The lump sum joins the totals even when prices are not printed, so the later closing rows
    // still work on the full sum.
    const LumpSum lump = AddSozappiToTotals(sp);
    if (!noPrice()) printAmount(doc, ColumnX(5), LineY(r.bottom), lump.amount);
    PrintAt(doc, ColumnX(2, 1), LineY(r.bottom), "式");
    PrintQuantity(doc, ColumnX(3), LineY(r.bottom), 1);
    if (sp.job && changeForm() && !noPrice()) printAmount(doc, ColumnX(5), LineY(r.middle), lump.initial);
}

void PrintMeiTotal(printdoc::Document& doc) {
    const SheetPrice sp = ReloadDetailTanka();
    NextMeiRow(doc);
    PrintAt(doc, ColumnX(1), LineY(CurrentRowLines().middle), "計");
    printTotalAmounts(doc, sp.job);
}

void PrintMeiFactor(printdoc::Document& doc) {
    SheetPrice sp = ReloadDetailTanka();
    // Multiplied before either row is drawn, so the second row shows the new totals. The two rows
    // are taken separately and a page break may fall between them.
    MultiplyTotals(sp);
    NextMeiRow(doc);
    RowLines r = CurrentRowLines();
    PrintAt(doc, ColumnX(1), LineY(r.middle), "×");
    PrintQuantity(doc, ColumnX(3), LineY(r.bottom), vb::ShownValue(sp.multiplier()));
    NextMeiRow(doc);
    // The row's lines are asked for again, since `r` still holds those of the × row.
    PrintAt(doc, ColumnX(1), LineY(CurrentRowLines().middle), "計");
    printTotalAmounts(doc, sp.job);
}

void PrintMeiConversion(printdoc::Document& doc) {
    SheetPrice sp = ReloadDetailTanka();
    // Here too the totals are converted first, and the result appears on the 計 row after the
    // divisor's own row.
    DivideTotalsByUnitBase(sp);
    NextMeiRow(doc);
    const RowLines r = CurrentRowLines();
    PrintAt(doc, ColumnX(1), LineY(r.middle), "単位変換");
    PrintAt(doc, ColumnX(2), LineY(r.bottom), "\u3000÷");
    PrintQuantity(doc, ColumnX(3), LineY(r.bottom), sp.unitBase());
    NextMeiRow(doc);
    PrintAt(doc, ColumnX(1), LineY(CurrentRowLines().middle), "計");
    printTotalAmounts(doc, sp.job);
}

void PrintMeiPerUnit(printdoc::Document& doc) {
    SheetPrice sp = ReloadDetailTanka();
    NextMeiRow(doc);
    // The divided totals are shown on this same row, without a 計 row after it. The division must
    // come before the printing, and it also uses up the rounding mode.
    DivideTotalsPerUnit(sp);
    PrintAt(doc, ColumnX(1), LineY(CurrentRowLines().middle), sp.unit() + "  当り");
    printTotalAmounts(doc, sp.job);
}

}  // namespace print
