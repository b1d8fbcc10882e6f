/*
 * Prints the calculation sheet of one package price: frame, heading, conditions, a table of the K,
 * R, Z and S items, and the formula that leads from the standard price to the rounded one.
 * PrintPackSheet works on a readable copy of the record and runs down the page with one line
 * counter that its lambdas share. PackFormulaLines only builds text with positions, so the widths
 * can be measured before anything is placed. Columns and line height come from the print state and
 * must be set before drawing: registerPackSheet does this for a sheet printed alone, while the
 * functions it hands to packSheetSeam leave it to their caller.
 */
#include "print/pack_sheet.h"

#include <algorithm>

#include "job/state.h"
#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "pricedb/pack_rules.h"
#include "print/drawing_settings.h"
#include "print/layout.h"
#include "print/print_jobs.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "store/state.h"

namespace print {

using store::cell;

namespace {

constexpr double kCornerRadius = 200;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
std::string plain(vb::Single v) { return vb::NumText(v); }
std::string plain(double v) { return vb::NumText(v); }
std::string plain(const dec::Currency& v) { return v.toString(); }
// A product or difference of the sheet's figures, worked exactly from the
// figures as they are shown and written with a Double's 15 significant
// digits (the last rounded half away from zero), not the binary product's.
dec::Decimal shown(double v) { return dec::Decimal::fromDouble(v); }
std::string plain(const dec::Decimal& v) {
    const std::string t = v.toString();
    const std::size_t from = t[0] == '-' ? 1 : 0;
    // Without a point, find gives npos and min turns it into the text's length, so all the digits
    // count as whole.
    const std::size_t point = std::min(t.find('.'), t.size());
    // The digits before the point, or minus the zeros after it of a value below 1.
    int whole = static_cast<int>(point - from);
    if (whole == 1 && t[from] == '0') {
        whole = 0;
        for (std::size_t i = point + 1; i < t.size() && t[i] == '0'; ++i) --whole;
    }
    // 123.45 has three whole digits and may keep 12 decimals; 0.00123 counts as minus two and may
    // keep 17. With more than 15 whole digits the count goes negative and the value is passed on
    // unrounded.
    const int decimals = std::min(15 - whole, 28);
    return vb::NumText((decimals >= 0 ? v.roundHalfAway(decimals) : v).toDouble());
}
std::string FA(double v, const char* pattern, int d) { return shell::FormatAligned(v, pattern, d); }
std::string FFD(double v, const char* pattern, int d) { return shell::FormatFixedDecimals(v, pattern, d); }

// The amount in bold: whole from 1 up, else Int(v × 10 + 0.005) / 10 on the
// exact figure.
double shownAmount(double v) {
    // 0.25 gives Int(2.505) / 10 = 0.2, while 0.9995 gives Int(10) / 10 = 1.
    return v >= 1 ? v : dec::cut(shown(v), 1, dec::Cut::intPlus("0.005")).toDouble();
}

// Term of item n: ratio/100 x area/standard.
template <std::size_t N>
std::string term(vb::Single ratio, const std::array<dec::Currency, N>& price, int n) {
    // Column 0 of the price table is the standard price and column 1 the area's: a ratio of 30
    // with prices 1000 and 1100 reads 30/100 x 1100/1000.
    return plain(ratio) + "/100 x " + plain(cell(price, n, 1)) + "/" + plain(cell(price, n, 0));
}

// The text of one group: the sum of its terms and the sum of ratios it is divided by. `all` stays
// true only while no item has a ratio of 0, and PackFormulaLines breaks the line by it.
struct GroupFormula {
    std::string terms, divisor;
    bool all = true;
};
template <std::size_t N>
GroupFormula groupFormula(const std::array<vb::Single, 5>& ratio, const std::array<dec::Currency, N>& price,
                          int items) {
    GroupFormula g;
    g.divisor = " /( " + plain(ratio[1]);
    if (ratio[1] != 0) g.terms = term(ratio[1], price, 1);
    else g.all = false;
    for (int n = 2; n <= items; ++n) {
        // An item without a ratio is left out of both sums: ratios 20, 0 and 30 give the divisor
        // 20 + 30 and clear `all`.
        if (ratio[at(n)] == 0) {
            g.all = false;
            continue;
        }
        g.terms += " + " + term(ratio[at(n)], price, n);
        g.divisor += " + " + plain(ratio[at(n)]);
    }
    g.divisor += " )";
    return g;
}

// The records written before the machine premiums existed carry no valid
// machine unit prices or premiums: the area price stands for both.
store::PackRecord readable(const store::PackRecord& stored) {
    store::PackRecord r = stored;
    if (r.olderLayout()) {
        for (int i = 1; i <= 3; ++i)
            for (int c = 0; c <= 1; ++c) cell(r.KUnitPrice, i, c) = cell(r.KPrice, i, c);
        // A factor of 0 makes withBase leave out its bracket, so these records show the area price
        // alone.
        r.KFactor.fill(0);
    }
    return r;
}

void DrawPackSheetFrame(printdoc::Document& doc) {
    const State& s = state();
    const shell::State& sh = shell::state();
    const int L = LinesPerRow(), R = RowsPerPage();
    const double cw = s.PrintCharWidth;
    const double x0 = s.PrintColumns[0] - cw / 2, x7 = s.PrintColumns[7] - cw / 2;
    doc.setPenWidth(static_cast<int16_t>(2 * sh.PrintFrameWidth + 10));
    doc.setFillStyle(printdoc::kFillTransparent);
    doc.rectangle(x0, LineY(1), x7, LineY((R + 3) * L - (L - 1)), sh.PrintFrameCorners == 1 ? 0 : kCornerRadius);
    // The rule lies under the two heading lines, L - 1 and L. The pen stays dashed on return, so
    // whatever draws a rule afterwards must set its own style.
    doc.setPenStyle(printdoc::kPenDash);
    doc.setPenWidth(static_cast<int16_t>(2 * sh.PrintFrameWidth + 1));
    doc.line(x0, LineY(L + 1), x7, LineY(L + 1));
    const job::State& j = job::state();
    if (j.PriceOmitPrint == 0) {
        const std::string name = text::rtrimBlanks(j.CompanyBuffer.CompanyLine[0]);
        // The frame ends on line (R + 2) x L + 1, so the name starts 0.3 of a line below it, with
        // its right end at column 7.
        PrintAt(doc, s.PrintColumns[7] - doc.textWidth(name), LineY((R + 2) * L + 1.3), name);
    }
    if (j.SekeiNoSetting == 1)
        PrintAt(doc, s.PrintColumns[0] + cw, LineY(0), text::rtrimBlanks(requestedJobRecord().OtherText));
}

}  // namespace

// Builds the formula in print order. Each line says how many cells left of column 2 it starts; the
// lines for supplied materials also carry a label for column 0, and that mark tells PrintPackSheet
// that the last line is the net price. The brace opened by the first line is closed by the line
// with the remainder, so the groups between must keep their order.
std::vector<PackFormulaLine> PackFormulaLines(const store::PackRecord& r, double base) {
    std::vector<PackFormulaLine> out;
    // In the K, R and Z arrays entry 0 is the group's share and the items start at 1; S has a
    // single item and its share is read from entry 1.
    const vb::Single K = r.KRatio[0], R = r.RRatio[0], Z = r.ZRatio[0], S = r.SRatio[1];
    const GroupFormula k = groupFormula(r.KRatio, r.KPrice, 3);
    // With all its items a group takes two lines, the terms first and the share with the divisor
    // below; a group lacking an item is written on one line.
    if (k.all) {
        out.push_back({17, "x{( " + k.terms + " ) "});
        out.push_back({17, "x " + plain(K) + k.divisor});
    } else {
        out.push_back({17, "x{( " + k.terms + ") x " + plain(K) + k.divisor});
    }
    // A fourth Z item makes that group's line longer, so it and the R group above both start ten
    // cells further left.
    const double indent = r.ZRatio[4] != 0 ? 40 : 30;
    const GroupFormula rr = groupFormula(r.RRatio, r.RPrice, 4);
    if (rr.all) {
        out.push_back({indent, "+( " + rr.terms + " ) "});
        out.push_back({indent, "x " + plain(R) + rr.divisor});
    } else {
        out.push_back({indent, "+( " + rr.terms + ")x " + plain(R) + rr.divisor});
    }
    const GroupFormula z = groupFormula(r.ZRatio, r.ZPrice, 4);
    if (z.all) {
        out.push_back({indent, "+( " + z.terms + " ) "});
        out.push_back({indent, "x " + plain(Z) + z.divisor});
    } else {
        out.push_back({indent, "+( " + z.terms + ") x " + plain(Z) + z.divisor});
    }
    if (S != 0)
        out.push_back({30, "+ " + plain(S) + " /100 x " + plain(cell(r.SPrice, 1, 1)) + " / " +
                               plain(cell(r.SPrice, 1, 0))});
    out.push_back({30, "+(100 - " + plain(K) + " - " + plain(R) + " - " + plain(Z) + " - " + plain(S) + " )x100} " +
                           " = " + FA(base, "###,###", 5) + " x " + plain(r.PriceFactor) + " = " +
                           plain(shown(base) * shown(r.PriceFactor))});
    bool supplied = false;
    std::string parts;
    for (int n = 1; n <= 4; ++n) {
        // The supplied marks, like the specs, codes and factors, count items from 0, while ratios
        // and prices count from 1; hence n - 1 here and n below.
        if (r.ZSupplied[at(n - 1)] != "1") continue;
        supplied = true;
        if (n >= 2) parts += "+ ";
        parts += plain(r.ZRatio[at(n)]) + "/100 x " + plain(cell(r.ZPrice, n, 1)) + "/ " + plain(cell(r.ZPrice, n, 0));
    }
    if (supplied) {
        out.push_back({20,
                       "x" + parts + "= " + FA(base, "###,###", 5) + " x " + plain(r.SuppliedFactor) + " = " +
                           plain(shown(r.SuppliedFactor) * shown(base)),
                       true, "支給品費  = " + plain(base)});
        // The same product as on the line that closes the brace, less the supplied amount: 1500
        // less 200 is written as 1300. The text ends with an open equals sign because
        // PrintPackSheet sets the rounded price right after it and then adds no sign of its own.
        const dec::Decimal gross = shown(base) * shown(r.PriceFactor);
        out.push_back({30,
                       "= " + plain(gross) + " - " + plain(r.SuppliedAmount) + " = " +
                           plain(gross - shown(r.SuppliedAmount)) + "= ",
                       true, "積算単価 P"});
    }
    return out;
}

// Draws one whole sheet on `doc`. The font size found on entry is the size of the heading and the
// final price, the rest is two points smaller, and it is put back at the end with bold off.
void PrintPackSheet(printdoc::Document& doc, const store::PackRecord& stored, const store::TankaRecordB& price) {
    const store::PackRecord r = readable(stored);
    const int L = LinesPerRow();
    const double lh = state().PrintLineHeight;
    const float saved = doc.fontSize();
    // The standard price in the price's unit: per ha or a for the packages
    // priced by area.
    const int16_t unit = pricedb::IsAreaPriced(r.WorkTypeId) ? pricedb::AreaUnitOfText(text::trimBlanks(price.Unit))
                                                              : pricedb::kAreaSquareMetre;
    const double base = pricedb::AreaBase(r.StdPrice, unit);

    DrawPackSheetFrame(doc);
    int row = 0;
    // `row` is captured by reference, so each ++row moves all later printing down. It counts
    // single lines, not rows of L lines: row 0 is line L + 1, just under the heading.
    auto lineY = [&] { return LineY(L + 1 + row); };
    const double head = LineY(L - 1) + (L == 2 ? 0.1 * lh : 0);
    PrintAt(doc, ColumnX(0), head, "      第 " + FA(price.Code, "######", 0) + "号");
    // The number and the name are printed from the same x. The 40 blanks carry the name past the
    // number and line it up with the spec below, which has the same 40.
    PrintAt(doc, ColumnX(0), head, std::string(40, ' ') + text::fitText(price.Name, 30));
    PrintAt(doc, ColumnX(5, 2), head, "施工パッケージ単価　計算表" + std::string(8, ' ') + text::fitText(price.Unit, 4));
    PrintAt(doc, ColumnX(0), LineY(L), std::string(40, ' ') + text::fitText(price.Spec, 30));
    if (price.MemoPrint == "1") PrintAt(doc, ColumnX(5, -4), LineY(L), text::fitText(price.Memo, 40));

    doc.setFontSize(saved - 2);
    PrintAt(doc, ColumnX(1), lineY(), "施工パッケージ名称");
    PrintAt(doc, ColumnX(2), lineY(),
            ": " + text::fitText(r.CondLevelText[0], 50) + " (No " + vb::NumText(r.StdDataId) + ")");
    // Entry 0 is the package name printed above. A blank level takes no line, so the table starts
    // higher when fewer conditions are set.
    for (std::size_t h = 1; h <= 9; ++h) {
        if (text::trimBlanks(r.CondLevelText[h]).empty()) continue;
        ++row;
        PrintAt(doc, ColumnX(1), lineY(), r.CondLevelTitle[h]);
        PrintAt(doc, ColumnX(2), lineY(), ": " + text::rtrimBlanks(r.CondLevelText[h]));
        // The print wording is added in brackets only where it differs from the condition's own
        // text, blanks at the ends aside.
        if (text::trimBlanks(r.CondLevelPrintText[h]) != text::trimBlanks(r.CondLevelText[h]))
            PrintAt(doc, ColumnX(5), lineY(), "(" + text::rtrimBlanks(r.CondLevelPrintText[h]) + ")");
    }
    ++row;
    PrintAt(doc, ColumnX(1), lineY(), "---  規    格   -------------------------------------");
    PrintAt(doc, ColumnX(4, -12), lineY(), "構成比(%)--");
    PrintAt(doc, ColumnX(5, -19), lineY(), "標準単価(円) -----------");
    PrintAt(doc, ColumnX(6, -19), lineY(), " 地区単価(円) --------------");
    PrintAt(doc, ColumnX(6, 4), lineY(), " 推定数量 ---");
    PrintAt(doc, ColumnX(6, 14), lineY(), " コード");

    // A price of the table, and the base and factor that follow it. Each
    // figure keeps the right end of its field (a price wider than its
    // pattern too, and what follows it starts there) and stays clear of the
    // one before it on the line; what follows a price, and the estimated
    // quantity, end before the figure after them.
    struct Price {
        dec::Currency value;
        std::string after;
    };
    auto price1 = [](const dec::Currency& v) { return FA(v.toDouble(), "###,###", 1); };
    // The bracket shows the price behind `p` and its multiplier, which is the factor for K and R
    // items and the quantity for Z and S. A multiplier of 0 gives an empty text, which printPrice
    // skips.
    auto withBase = [&](const dec::Currency& p, const dec::Currency& b, vb::Single m) {
        return Price{p, m != 0 ? "(" + price1(b) + "x" + plain(m) + ")" : ""};
    };
    // Where `text`, printed at x in a field of `field` characters, shows its
    // first character when it fits: a text before it ends half a cell
    // sooner.
    const double clear = FigureClearance();
    auto before = [&](double x, const std::string& text, std::size_t field) {
        // The formatted figures are padded on the left, so a price with three leading blanks
        // leaves the width of those three to the text before it.
        const std::size_t blanks = text.size() - text::ltrimBlanks(text).size();
        return (text.size() > field ? x : x + doc.textWidth(text.substr(0, blanks))) - clear;
    };
    // These widths repeat the patterns used in price1 and in the ratio and code texts. A pattern
    // changed in one place only would leave the figures measured against the wrong field.
    const std::size_t priceField = shell::AlignedWidth("###,###", 1), ratioField = shell::AlignedWidth("##0", 2);
    const std::size_t codeField = shell::AlignedWidth("#####0", 0);
    // The sheet rules no columns: a figure may run left as far as its
    // column starts (the area price as far as the standard price's field
    // ends), and right as far as the frame.
    const double frame = ColumnRuleX(7) - clear;
    auto figure = [&](double x, const std::string& text, std::size_t field, double from) {
        PrintFigure(doc, x, lineY(), text, field, {from, frame});
    };
    const auto columnStart = [](double x) { return ColumnRoomAt(x).left; };
    auto printPrice = [&](double x, const Price& p, double from, double next) {
        figure(x, price1(p.value), priceField, from);
        // The bracket starts at doc.currentX(), where the price just ended, so nothing may be
        // printed between the two calls.
        if (!p.after.empty()) PrintBefore(doc, doc.currentX(), lineY(), p.after, next);
    };
    auto item = [&](const std::string& label, const std::string& spec, vb::Single ratio, const Price& std,
                    const Price& area, vb::Single qty, int32_t code) {
        // Each block moves down before it prints, so `row` stays on the last line used and the
        // next block need not know how many items were left out.
        ++row;
        PrintAt(doc, ColumnX(0), lineY(), label);
        PrintAt(doc, ColumnX(1, -3), lineY(), text::trimBlanks(spec));
        figure(ColumnX(4, -10), FFD(vb::ShownValue(ratio), "##0", 2), ratioField, columnStart(ColumnX(4, -10)));
        // The line is printed from left to right, but each text must end before the figure after
        // it. So the code is formatted here, ahead of the quantity that it limits, and the area
        // price is formatted once to limit the standard price's bracket before it is printed
        // itself.
        const std::string codeText = FA(code, "#####0", 0);
        const double stdEnd = ColumnX(5, -20) + doc.textWidth(std::string(priceField, '0'));
        printPrice(ColumnX(5, -20), std, columnStart(ColumnX(5, -20)),
                   before(ColumnX(6, -18), price1(area.value), priceField));
        // The area price may grow to the left only up to the end of the standard price's field,
        // and its bracket must stop before the quantity.
        printPrice(ColumnX(6, -18), area, stdEnd + clear, ColumnX(6, 7) - clear);
        PrintBefore(doc, ColumnX(6, 7), lineY(), vb::Format(vb::ShownValue(qty), "###,##0.0000"),
                    before(ColumnX(6, 14), codeText, codeField));
        figure(ColumnX(6, 14), codeText, codeField, columnStart(ColumnX(6, 14)));
    };
    auto header = [&](const char* g, vb::Single share) {
        ++row;
        PrintAt(doc, ColumnX(0), lineY(), g);
        figure(ColumnX(4, -10), FFD(vb::ShownValue(share), "##0", 2), ratioField, columnStart(ColumnX(4, -10)));
    };
    // The group line with its share is printed even when the share is 0, while an item with a
    // ratio of 0 takes no line.
    header("K", r.KRatio[0]);
    for (int n = 1; n <= 3; ++n)
        if (r.KRatio[at(n)] != 0)
            item(" K" + std::to_string(n), r.KSpec[at(n - 1)], r.KRatio[at(n)], Price{cell(r.KPrice, n, 0), ""},
                 withBase(cell(r.KPrice, n, 1), cell(r.KUnitPrice, n, 1), r.KFactor[at(n - 1)]), r.KEstQty[at(n)],
                 r.KCode[at(n - 1)]);
    header("R", r.RRatio[0]);
    for (int n = 1; n <= 4; ++n)
        if (r.RRatio[at(n)] != 0)
            item(" R" + std::to_string(n), r.RSpec[at(n - 1)], r.RRatio[at(n)], Price{cell(r.RPrice, n, 0), ""},
                 withBase(cell(r.RPrice, n, 1), cell(r.RUnitPrice, n, 1), r.RFactor[at(n - 1)]), r.REstQty[at(n)],
                 r.RCode[at(n - 1)]);
    // Z items can carry a bracket after both prices, each with the unit price and quantity of its
    // own column; K and R items have one after the area price only.
    header("Z", r.ZRatio[0]);
    for (int n = 1; n <= 4; ++n)
        if (r.ZRatio[at(n)] != 0)
            item(" Z" + std::to_string(n), r.ZSpec[at(n - 1)], r.ZRatio[at(n)],
                 withBase(cell(r.ZPrice, n, 0), cell(r.ZUnitPrice, n, 0), cell(r.ZQty, n, 0)),
                 withBase(cell(r.ZPrice, n, 1), cell(r.ZUnitPrice, n, 1), cell(r.ZQty, n, 1)), r.ZEstQty[at(n)],
                 r.ZCode[at(n - 1)]);
    // S is one item without a group line above it. Its ratio, price and quantity are read at 1,
    // its spec and code at 0.
    if (r.SRatio[1] != 0)
        item("S", r.SSpec[0], r.SRatio[1], Price{cell(r.SPrice, 1, 0), ""},
             withBase(cell(r.SPrice, 1, 1), cell(r.SUnitPrice, 1, 1), cell(r.SQty, 1, 1)), r.SEstQty[1], r.SCode[0]);
    ++row;
    PrintBefore(doc, ColumnX(1), lineY(), std::string(136, '-'), frame);

    // The formula: each line ends before the frame's rule, the first (on
    // the line of P) starts after the base, and the last leaves room for
    // the price after it.
    const std::vector<PackFormulaLine> lines = PackFormulaLines(r, base);
    const auto lineX = [](const PackFormulaLine& l) { return ColumnX(2, -l.cellsLeftOfColumn2); };
    ++row;
    PrintAt(doc, ColumnX(0), lineY(), "積算単価　P=");
    doc.setFontBold(true);
    // The base starts where the label ended and must stop short of the first formula line, which
    // shares this line of the page. Without formula lines it could run to the frame.
    PrintBefore(doc, doc.currentX(), lineY(), FA(base, "###,###", 5) + " ",
                lines.empty() ? frame : lineX(lines.front()) - clear);
    doc.setFontBold(false);
    bool supplied = false;
    for (const PackFormulaLine& l : lines) supplied = supplied || l.column0;
    // The price after the last line: the net price with supplied materials.
    const std::string result = (supplied ? "" : " = ") + FA(shownAmount(r.RoundedPrice), "###,###", 1);
    // The final price is measured in the size and weight it is printed in, full size and bold,
    // before the smaller formula lines are placed, because its width decides how far the last of
    // them may run.
    doc.setFontSize(saved);
    doc.setFontBold(true);
    const double resultWidth = doc.textWidth(text::rtrimBlanks(result));
    doc.setFontBold(false);
    doc.setFontSize(saved - 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PackFormulaLine& l = lines[i];
        // The first formula line stays beside the base, so only those after it move down.
        if (i > 0) ++row;
        if (l.column0) PrintBefore(doc, ColumnX(0), lineY(), l.label, lineX(l) - clear);
        PrintBefore(doc, lineX(l), lineY(), l.text, i + 1 < lines.size() ? frame : frame - resultWidth);
    }
    doc.setFontSize(saved);
    doc.setFontBold(true);
    // The price follows directly on the last formula line at the document's current position, so
    // nothing else may be printed after the loop.
    PrintBefore(doc, doc.currentX(), doc.currentY(), result, frame);
    doc.setFontBold(false);
    doc.setFontSize(saved);
}

// Registers the handler that prints a sheet on its own and fills the seam through which the sheets
// of the requested job's package file are counted and drawn into a document already open.
void registerPackSheet() {
    shell::registerPrint(shell::form::DB_P_P, [](const shell::PrintRequest& r) {
        const auto* source = std::any_cast<PackSheetSource>(&r.Content);
        // any_cast on a pointer gives null when the request holds another type; such a request
        // prints nothing.
        if (source == nullptr) return;
        const ActiveRequest active(r);
        // The drawing function keeps only a pointer into the request's content, so it must run
        // while the request is alive.
        RunPrint("施工パッケージ　計算 印刷", JobLayout::Own, "", [source](printdoc::Document& doc) {
            state().PrintFirstItemDone = 0;
            SetTableFont(doc);
            // The columns are set before they are scaled, and both come before PrintPackSheet,
            // which reads them from the print state.
            SetPrintColumns();
            ScalePrintColumns(doc, 7);
            PrintPackSheet(doc, source->record, source->price);
        });
    });
    PackSheetSeam& seam = packSheetSeam();
    seam.resultCount = []() -> int32_t {
        const std::string path = store::PackFilePath(requestedJobFiles());
        // A job without a package file counts as 0 sheets, and the file is not opened at all.
        if (!vb::fileExists(path)) return 0;
        return vb::RecordFile(path, store::kPackRecordLength, vb::RecordFile::Access::Read).recordCount();
    };
    seam.print = [](printdoc::Document& doc, int32_t record, const store::TankaRecordB& price) {
        // The record is read from the requested job's file at each call, so the sheet shows what
        // is stored at that moment.
        PrintPackSheet(doc, store::ReadPackRecord(requestedJobFiles(), record), price);
    };
}

}  // namespace print
