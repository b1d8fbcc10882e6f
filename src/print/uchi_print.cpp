/*
 * Prints the rows of a cost table: headings, priced lines, their percentages and the closing
 * total. PrintRow in the shared state is the cursor: NextUchiRow moves it and breaks pages, and
 * the row printers derive their text lines from it. PrintUchiLine takes a row for itself when the
 * line is to be shown, and priced lines add to the Sheet totals in the same state. PrintUchiTotal
 * prints those sums, so it has to follow the last line; the functions here only add to them or
 * read them.
 */
#include "print/uchi_print.h"

#include <cmath>
#include <vector>

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/math.h"
#include "platform/vb/single.h"
#include "print/drawing_settings.h"
#include "print/layout.h"
#include "print/mei_print.h"
#include "print/prices.h"
#include "print/request.h"
#include "print/state.h"
#include "print/table_rows.h"
#include "shell/format.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "store/sheet_amounts.h"
#include "store/state.h"

namespace print {

namespace {

bool changeForm() { return changeFormRequested(); }
bool noPrice() { return job::state().PriceOmitPrint != 0; }
// Repeats a string, not a char, because the leader dot takes several bytes in UTF-8.
std::string dots(const char* d, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += d;
    return s;
}

// Offsets handed to ColumnX: `text` and `kei` count from column 0, `leader` from column 3.
struct HeadingKind {
    double text, kei, leader;
};

// Each level is indented by two more than the one above it: names start at 1, 3 and 5.
// PrintUchiLine lets only codes -3 to -1 through, so the default stands for -3.
HeadingKind headingKind(int32_t code) {
    switch (code) {
    case -1: return {1, 30, 4};
    case -2: return {3, 32, 6};
    default: return {5, 34, 6};
    }
}

void printHeadingRow(printdoc::Document& doc, const store::UchiRecord& line, const store::UchiExtRecord& ext) {
    const RowLines r = CurrentRowLines();
    const HeadingKind k = headingKind(line.Code);
    const int16_t style = shell::state().SubtotalPrintStyle;
    const std::string name = text::rtrimBlanks(line.HeadingName);
    // Style 1 joins name and \"計\" into one text. Otherwise \"計\" stands at its own offset, for
    // code -1 under any other style and for the lower levels under style 0.
    if (style == 1) {
        PrintAt(doc, ColumnX(0, k.text), LineY(r.middle), name + "\u3000計");
    } else if (line.Code == -1 || style == 0) {
        PrintAt(doc, ColumnX(0, k.text), LineY(r.middle), name);
        PrintAt(doc, ColumnX(0, k.kei), LineY(r.middle), "計");
    }
    PrintAt(doc, ColumnX(3, k.leader), LineY(r.bottom), dots("･", 20));
    if (noPrice()) return;
    if (line.Amount[1] != 0) PrintFramed(doc, ColumnX(5), LineY(r.bottom), line.Amount[1], " ", "");
    // In the change form the middle line is taken by the earlier amount, so the extra amount moves
    // up to the top line. With three lines per row and PrintRow 1 the bottom is 9, the middle 8
    // and the top 7.
    double extraLine = r.middle;
    if (changeForm()) {
        if (line.Amount[0] != 0) PrintFramed(doc, ColumnX(5), LineY(r.middle), line.Amount[0], " ", "");
        extraLine = r.top;
    }
    PrintExtraAmount(doc, extraLine, line.NijiAmount[1], line.ShobunAmount, ext.KanzaiAmount[1]);
}

void printPricedLine(printdoc::Document& doc, const store::UchiRecord& line) {
    const LinePrice p = FindLinePrice(line.Code);
    // A code without a price only beeps: it adds nothing to the totals, and a row already taken
    // for it stays blank.
    if (!p.found()) {
        ui::beep();
        return;
    }
    const double q = line.Quantity[1], q0 = line.Quantity[0];
    const LineAmounts a = AmountsOf(p, q, q0);
    State& s = state();
    // The other modes print no priced lines but still need their amounts, so just the drawing is
    // skipped and the sums at the end always run.
    if (request().ShokeiPrintMode == 0) {
        const RowLines r = CurrentRowLines();
        // The upper line of a unit-price row is never lowered.
        const int L = LinesPerRow();
        // With two lines per row and PrintRow 1 this gives 5, or 4 in the change form, where the
        // middle of CurrentRowLines would be 5.1.
        const double upper = (s.PrintRow + 2.0) * L - (changeForm() ? 2 : 1);
        PrintAt(doc, ColumnX(1, 1), LineY(r.middle), p.name());
        PrintAt(doc, ColumnX(2, 1), LineY(r.bottom), p.unit());
        if (!noPrice()) {
            const double price = p.price();
            // With a quantity of 1 the unit price is left out. The change form prints a price of 0
            // too, the normal form leaves it blank.
            if ((price != 0 || changeForm()) && q != 1) {
                // PrintBracketAmount takes no position, so PrintAt sets it first.
                PrintAt(doc, ColumnX(4), LineY(r.bottom), "");
                PrintBracketAmount(doc, price, 0);
            }
            if (const ExtraPrice e = ExtraUnitPrice(p); e.value != 0 && q != 1) {
                PrintAt(doc, ColumnX(4), LineY(upper), "");
                PrintBracketAmount(doc, e.value, e.mode);
            }
            if (changeForm() && q0 != 1) {
                PrintAt(doc, ColumnX(4), LineY(r.middle), "");
                PrintBracketAmount(doc, p.initialPrice(), 0);
            }
        }
        PrintAt(doc, ColumnX(1, 1), LineY(r.bottom), p.spec());
        if (!noPrice()) PrintExtraAmount(doc, upper, a.niji, a.shobun, a.kanzai);
        if (changeForm()) {
            PrintQuantity(doc, ColumnX(3), LineY(r.middle), q0);
            if (!noPrice()) {
                // cut: whether a figure is whole: nothing is cut
                const int d = vb::Int(a.initial) != a.initial ? 1 : 0;
                // One decimal appears only when there is a fraction: 1200 gets none, 1200.5 gets
                // one.
                PrintAligned(doc, ColumnX(5), LineY(r.middle), a.initial, "###,###,###,##0", d, " ");
            }
        }
        if (q != 0 || changeForm()) PrintQuantity(doc, ColumnX(3), LineY(r.bottom), q);
        if (!noPrice() && (a.amount != 0 || changeForm()))
            PrintFramed(doc, ColumnX(5), LineY(r.bottom), a.amount, " ", "");
        if (p.isJob())
            PrintMeiReference(doc, p.job);
        else
            PrintCodeColumn(doc, p.basic);
    }
    // Only the current amounts are summed; for the earlier figure PrintUchiTotal takes
    // DirectCost[0] of the job record.
    s.SheetAmountTotal += a.amount;
    s.SheetNijiTotal += a.niji;
    s.SheetShobunTotal += a.shobun;
    s.SheetKanzaiTotal += a.kanzai;
}

}  // namespace

void PrintUchiHeader(printdoc::Document& doc) {
    DrawTableFrame(doc);
    const job::KojiRecord& j = requestedJobRecord();
    PrintAt(doc, ColumnX(1, 10), LineY(2.2), text::rtrimBlanks(j.JobName2));
    PrintAt(doc, ColumnX(5, -3), LineY(2.2), "内訳表          作成Ｎｏ．" + std::to_string(j.JobNo));
    PrintAt(doc, ColumnX(1, 10), LineY(1.2), text::rtrimBlanks(j.JobName1));
    PrintColumnHeads(doc);
    // Row 0 means no row taken yet, so the first NextUchiRow lands on row 1.
    state().PrintRow = 0;
}

void NextUchiRow(printdoc::Document& doc) {
    State& s = state();
    ++s.PrintRow;
    if (s.PrintRow > RowsPerPage()) {
        ++s.PrintPage;
        doc.newPage();
        PrintUchiHeader(doc);
        // The header has just set PrintRow to 0, but the caller needs a row to print on at once.
        s.PrintRow = 1;
    }
}

void PrintUchiLine(printdoc::Document& doc, const store::UchiRecord& stored, const store::UchiExtRecord& storedExt) {
    if (stored.Code == 0) return;
    store::UchiRecord line = stored;
    store::UchiExtRecord ext = storedExt;
    // NaN compares unequal to 0, so without this a heading row would try to print it as an extra
    // amount. The copies keep the stored records unchanged.
    if (!std::isfinite(line.ShobunAmount)) line.ShobunAmount = 0;
    if (!std::isfinite(ext.KanzaiAmount[1])) ext.KanzaiAmount[1] = 0;
    const int16_t mode = request().ShokeiPrintMode;
    const bool heading = line.Code >= -3 && line.Code <= -1;
    // Mode 0 shows every line, mode 1 only headings of code -1, mode 2 all headings. The row must
    // be taken before anything is drawn, because the line positions follow PrintRow.
    const bool shown = mode == 0 || (mode == 1 && line.Code == -1) || (mode == 2 && heading);
    if (shown) NextUchiRow(doc);
    doc.setCurrentY(LineY(CurrentRowLines().middle));
    if (heading) {
        if (line.Code == -1 || mode != 1) printHeadingRow(doc, line, ext);
        return;
    }
    printPricedLine(doc, line);
}

namespace {
// Element i of a row's ratios, 0 beyond them.
double ratioAt(const std::vector<vb::Single>& v, int i) {
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? vb::ShownValue(v[static_cast<std::size_t>(i)]) : 0.0;
}
}  // namespace

std::string UchiLineRatioText(int row) {
    return shell::FormatFixedDecimals(ratioAt(request().PrintLineRatios, row), "##0", 1) + "%";
}

std::string UchiCostRatioText(int row) {
    return shell::FormatFixedDecimals(ratioAt(request().PrintCostRatios, row), "##0", 0);
}

std::string UchiKeihiRatioText() {
    // The share left over from 100, taken in decimal so that no binary remainder creeps in: a
    // total of 72 leaves 28.
    const dec::Decimal rest = dec::Decimal::fromInt(100) - dec::Decimal::fromSingle(request().PrintCostRatioTotal);
    return shell::FormatFixedDecimals(rest.toDouble(), "##0", 0);
}

// `row` only picks the ratios from the request; the height comes from PrintRow, so this has to be
// called while the line's own row is still current.
void PrintUchiRate(printdoc::Document& doc, int row, int32_t code) {
    if (code == 0 || job::state().KoseiPrintOff != 0) return;
    const double y = LineY(CurrentRowLines().middle);
    // Shares keep the right ends of their fields ("##0.0%", "(##0%)").
    PrintFigure(doc, ColumnX(6, 8), y, UchiLineRatioText(row), shell::AlignedWidth("##0", 1) + 1);
    // The widths add the characters around the digits: one for \"%\" above, three for \"(\", \"%\"
    // and \")\" here.
    if (requestedJobRecord().ContractPrice[1] > 0)
        PrintFigure(doc, ColumnX(6, 15), y, "(" + UchiCostRatioText(row) + "%)", shell::AlignedWidth("##0", 0) + 3);
}

// Prints on the current row without advancing it, so the caller has to take a fresh row first.
void PrintUchiTotal(printdoc::Document& doc) {
    const State& s = state();
    const RowLines r = CurrentRowLines();
    const int L = LinesPerRow();
    const double upper = (s.PrintRow + 2.0) * L - (changeForm() ? 2 : 1);
    PrintAt(doc, ColumnX(0, 1), LineY(r.middle), "直接工事費\u3000計");
    PrintAt(doc, ColumnX(3, 4), LineY(r.bottom), dots("*", 20));
    if (!noPrice()) {
        if (s.SheetAmountTotal != 0) PrintFramed(doc, ColumnX(5), LineY(r.bottom), s.SheetAmountTotal, " ", "");
        PrintExtraAmount(doc, upper, s.SheetNijiTotal, s.SheetShobunTotal, s.SheetKanzaiTotal);
    }
    const job::KojiRecord& j = requestedJobRecord();
    if (changeForm()) PrintFramed(doc, ColumnX(5), LineY(r.middle), j.DirectCost[0], " ", "");
    if (j.ContractPrice[1] > 0 && job::state().KoseiPrintOff == 0) {
        PrintAt(doc, ColumnX(6, 6), LineY(r.middle), "諸経費率 (");
        PrintInsideColumn(doc, 6, UchiKeihiRatioText() + "%)");
    }
}

}  // namespace print
