#include "print/layout.h"

#include <algorithm>
#include <limits>

#include "job/state.h"
#include "platform/print/fitting.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/vb/math.h"
#include "print/drawing_settings.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace print {

namespace {

constexpr double kCornerRadius = 200;
constexpr std::array<double, 8> kCells = {0, 6, 40, 47, 62, 80, 98, 120};

bool blank(const std::string& s) { return text::trimBlanks(s).empty(); }

// The frame's pens: the outer frame and the dashed rulings inside it.
int16_t framePen() { return static_cast<int16_t>(2 * shell::state().PrintFrameWidth + 10); }
int16_t rulingPen() { return static_cast<int16_t>(2 * shell::state().PrintFrameWidth + 1); }
// The rule above table row r (row 0 is the band of column heads).
double rowRuleY(int r) { return LineY(LinesPerRow() * (r + 1) + 1); }
}  // namespace

double LineY(double n) { return state().PrintTopOffset + n * state().PrintLineHeight; }

double ColumnRuleX(int k) { return state().PrintColumns[static_cast<std::size_t>(k)] - state().PrintCharWidth / 2; }

double FigureClearance() { return state().PrintCharWidth / 2; }

double ColumnX(int k, double cells) {
    return state().PrintColumns[static_cast<std::size_t>(k)] + cells * state().PrintCharWidth;
}

void PrintAt(printdoc::Document& doc, double x, double y, const std::string& text) {
    doc.setCurrentX(x);
    doc.setCurrentY(y);
    doc.print(text);
}

namespace {

// Positions within this of each other (twips) are the same place.
constexpr double kSame = 1;

// The table column position x lies in: the last column whose start is not
// right of x, among the columns set for the print (each right of the one
// before it).
std::size_t columnAt(double x) {
    const auto& cols = state().PrintColumns;
    std::size_t k = 0;
    while (k + 1 < cols.size() && cols[k + 1] > cols[k] && cols[k + 1] <= x) ++k;
    return k;
}

}  // namespace

void PrintInsideColumn(printdoc::Document& doc, int k, const std::string& text) {
    PrintBefore(doc, doc.currentX(), doc.currentY(), text, ColumnRuleX(k + 1) - FigureClearance());
}

void PrintBefore(printdoc::Document& doc, double x, double y, const std::string& text, double right) {
    const std::string shown = text::rtrimBlanks(text);
    const double end = x + doc.textWidth(shown);
    const printdoc::Span free = printdoc::FreeSpan(doc, y, x, right, x, FigureClearance());
    if (end <= free.right + kSame || shown.empty()) {
        PrintAt(doc, x, y, text);
        return;
    }
    printdoc::PrintFitted(doc, shown, y, x, free.right, printdoc::Anchor::Left);
}

FigureRoom ColumnRoomAt(double x) {
    const auto& cols = state().PrintColumns;
    const std::size_t k = columnAt(x);
    const bool next = k + 1 < cols.size() && cols[k + 1] > cols[k];
    const auto rule = [](std::size_t i) { return ColumnRuleX(static_cast<int>(i)); };
    return {rule(k) + FigureClearance(),
            next ? rule(k + 1) - FigureClearance() : std::numeric_limits<double>::infinity()};
}

void PrintFigure(printdoc::Document& doc, double x, double y, const std::string& text, std::size_t field) {
    PrintFigure(doc, x, y, text, field, ColumnRoomAt(x));
}

void PrintFigure(printdoc::Document& doc, double x, double y, const std::string& text, std::size_t field,
                 const FigureRoom& room) {
    // The blanks before and after the figure (a blank is as wide as any
    // other); a text of blanks prints as it is.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        PrintAt(doc, x, y, text);
        return;
    }
    const double blank = doc.blankWidth();
    const double trail = static_cast<double>(text.size() - 1 - text.find_last_not_of(' ')) * blank;
    const bool wide = text.size() > field;
    // The field's right end: where the last `field` characters of the text
    // end when it starts at x; the figure's width from its first character.
    // Each is measured once: the figure is printed with the width found.
    const double measured = doc.textWidth(wide ? text.substr(text.size() - field) : text);
    double end = x + measured;
    const double width = wide ? doc.textWidth(text.substr(first)) : end - x - static_cast<double>(first) * blank;
    // A field that would take its last digit past the room keeps the
    // room's end instead.
    double over = end - trail - room.right;
    if (over > kSame) end -= over;
    else over = 0;
    const double start = end - width, shownEnd = end - trail;
    // It may run over to the left into the blanks of its cell, as far as
    // the room goes, and no nearer than half a cell to what stands on its
    // line before it.
    const double from = std::min(x, room.left);
    const double left = printdoc::FreeSpan(doc, y, from, shownEnd, shownEnd, FigureClearance()).left;
    if (start >= left - kSame) {
        doc.setCurrentY(y);
        if (wide) {
            const double at = from + (end - from) - width;
            doc.setCurrentX(at);
            doc.printMeasured(text.substr(first), width, at, at + width - trail);
        } else {
            doc.setCurrentX(x - over);
            doc.printMeasured(text, measured, start, shownEnd);
        }
        return;
    }
    // Narrowed, its last digit stays where the field's blanks begin; what
    // follows the figure starts at the field's end.
    printdoc::PrintFitted(doc, text::trimBlanks(text), y, left, shownEnd, printdoc::Anchor::Right);
    doc.setCurrentX(end);
}

void PrintAligned(printdoc::Document& doc, double x, double y, double v, std::string_view pattern, int decimals,
                  std::string_view open, std::string_view close) {
    PrintFigure(doc, x, y, std::string(open) + shell::FormatAligned(v, pattern, decimals) + std::string(close),
                open.size() + shell::AlignedWidth(pattern, decimals) + close.size());
}

void SetTableFont(printdoc::Document& doc) {
    SetPrintFontSize(doc);
    State& s = state();
    s.PrintCharWidth = doc.textWidth("H");
    s.PrintLineHeight = doc.textHeight("H") * 1.2;
}

void SetPrintColumns() {
    State& s = state();
    // cut: a position or size on the page, not a figure
    s.PrintTopOffset = vb::CInt((shell::state().PrintStartOffset / 10.0 + 2.5) * s.PrintLineHeight);
    s.PrintLeftOffset = 0;
    for (std::size_t i = 0; i < kCells.size(); ++i) s.PrintColumns[i] = kCells[i];
}

void ScalePrintColumns(const printdoc::Document& doc, int n) {
    State& s = state();
    const double cw = s.PrintCharWidth;
    const double w = doc.pageWidth() * (shell::state().PrintWidthAdjust / 100.0 + 1);
    auto& cols = s.PrintColumns;
    const auto last = static_cast<std::size_t>(n);
    const int32_t free = vb::CLng(w - cw * cols[last]);  // cut: a position or size on the page, not a figure
    if (free <= 0) {
        s.PrintLeftOffset = cw / 2;
        cols[last] = vb::CLng(cw + (w - 5));  // cut: a position or size on the page, not a figure
    } else {
        s.PrintLeftOffset = cw + vb::Int(free / 2.0 + 0.9);  // cut: a position or size on the page, not a figure
        // cut: a position or size on the page, not a figure
        cols[last] = vb::CLng(s.PrintLeftOffset + cw * cols[last]);
    }
    cols[0] = vb::CLng(s.PrintLeftOffset);  // cut: a position or size on the page, not a figure
    // cut: a position or size on the page, not a figure
    for (std::size_t i = 1; i < last; ++i) cols[i] = vb::CLng(s.PrintLeftOffset + cw * cols[i]);
}

void DrawTableFrame(printdoc::Document& doc) {
    const State& s = state();
    const shell::State& sh = shell::state();
    const int L = LinesPerRow(), R = RowsPerPage();
    const double x0 = ColumnRuleX(0), x7 = ColumnRuleX(7);
    if (sh.PrintShadeColor > 0) {
        doc.setFillColor(ui::qbColor(sh.PrintShadeColor - 1));
        doc.setPenStyle(printdoc::kPenFrame);
        doc.setFillStyle(sh.PrintShadePattern == 1 ? printdoc::kFillSolid : printdoc::kFillCross);
        doc.setPenWidth(static_cast<int16_t>(2 * sh.PrintFrameWidth + 1));
        doc.rectangle(x0, LineY(L + 1), x7, LineY(2 * L + 1));
    }
    const double bottom = rowRuleY(R + 1);
    // The outer frame is solid on every page, whatever the rulings of the
    // page before left in force.
    doc.setPenStyle(printdoc::kPenSolid);
    doc.setPenWidth(framePen());
    doc.setFillStyle(printdoc::kFillTransparent);
    doc.rectangle(x0, LineY(1), x7, bottom, sh.PrintFrameCorners == 1 ? 0 : kCornerRadius);
    doc.setPenStyle(printdoc::kPenDash);
    doc.setPenWidth(rulingPen());
    for (int i = 2; i <= 6; ++i) {
        const double x = ColumnRuleX(i);
        doc.line(x, rowRuleY(0), x, bottom);
    }
    for (int r = 0; r <= R; ++r) doc.line(x0, rowRuleY(r), x7, rowRuleY(r));
    const job::State& j = job::state();
    if (j.PriceOmitPrint == 0) {
        const std::string name = text::rtrimBlanks(j.CompanyBuffer.CompanyLine[0]);
        PrintAt(doc, s.PrintColumns[7] - doc.textWidth(name), LineY(L * (R + 2) + 1.3), name);
    }
    if (j.SekeiNoSetting == 1)
        PrintAt(doc, s.PrintColumns[0] + s.PrintCharWidth, LineY(0), text::rtrimBlanks(requestedJobRecord().OtherText));
}

void CoverColumnRules(printdoc::Document& doc, int first, int last) {
    first = std::max(first, 1);
    last = std::min<int>(last, RowsPerPage());
    if (first > last) return;
    const int16_t pen = doc.penWidth(), style = doc.penStyle(), fill = doc.fillStyle();
    const int32_t color = doc.fillColor();
    // White, with no outline, a little wider than the dashes and clear of
    // the row rules above and below.
    const double half = rulingPen() + 10.0, clear = rulingPen();
    doc.setPenStyle(printdoc::kPenNone);
    doc.setFillStyle(printdoc::kFillSolid);
    doc.setFillColor(0xFFFFFF);
    for (int r = first; r <= last; ++r)
        for (int i = 2; i <= 6; ++i)
            doc.rectangle(ColumnRuleX(i) - half, rowRuleY(r) + clear, ColumnRuleX(i) + half, rowRuleY(r + 1) - clear);
    doc.setPenWidth(pen);
    doc.setPenStyle(style);
    doc.setFillStyle(fill);
    doc.setFillColor(color);
}

void PrintPageNumber(printdoc::Document& doc) {
    PrintAt(doc, ColumnX(0, 26), LineY(2), "(" + std::to_string(state().PrintPage) + ")");
}

void DrawPrintGrid(printdoc::Document& doc, int columns, int rows) {
    const State& s = state();
    const double c = s.PrintCharWidth, h = s.PrintLineHeight, t = s.PrintTopOffset;
    for (int i = 0; i <= columns; ++i) {
        const double x = s.PrintColumns[static_cast<std::size_t>(i)] - c / 2;
        doc.line(x, t + 1.5 * h - h / 4, x, t + 1.5 * h * (rows + 1) - h / 4);
    }
    for (int j = 1; j <= rows + 1; ++j) {
        const double y = t + 1.5 * h * j - h / 4;
        doc.line(s.PrintColumns[0] - c / 2, y, s.PrintColumns[static_cast<std::size_t>(columns)] - c / 2, y);
    }
}

std::string GetAmountFormat() { return "##,###,##0"; }

void PrintCodeColumn(printdoc::Document& doc, const store::TankaRecordA& price) {
    const job::State& j = job::state();
    if (j.CodePrintOff != 0) return;
    const State& s = state();
    const int L = LinesPerRow(), r = s.PrintRow;
    doc.setCurrentX(ColumnX(6, 8));
    if (L == 2) doc.setCurrentY(LineY((r + 1) * 2 + 2));
    if (L == 3) doc.setCurrentY(LineY((r + 1) * 3 + 1));
    const std::string numeric = shell::FormatAligned(price.Code, "##########", 0);
    switch (store::state().CodeKind) {
    case 0: doc.print(numeric); break;
    case 1: doc.print(blank(price.Code2) ? numeric : vb::FormatText(text::trimBlanks(price.Code2), "@@@@@@@@@@")); break;
    case 2: doc.print(blank(price.Code3) ? numeric : vb::FormatText(text::trimBlanks(price.Code3), "@@@@@@@@@@")); break;
    default: break;
    }
    doc.print(price.MeisaiMark == "+" ? " AT" : " A");
    if (price.MemoPrint != "1") return;
    if (L == 3)
        PrintAt(doc, ColumnX(6), LineY((r + 1) * 3 + 3), text::trimBlanks(price.Memo));
    else if (L == 2 && j.KoseiPrintOff == 0)
        PrintAt(doc, ColumnX(6), LineY((r + 1) * 2 + 2), text::trimBlanks(price.Memo));
}

std::string CodeTextOf(int32_t code, const std::string& code2, const std::string& code3, const CodeForms& f) {
    const std::string numeric =
        std::string(f.numericPrefix) + shell::FormatAligned(code, f.numeric, 0) + f.numericSuffix;
    auto other = [&](const std::string& c) {
        return blank(c) ? numeric
                        : std::string(f.otherPrefix) + vb::FormatText(text::trimBlanks(c), f.other) + f.otherSuffix;
    };
    switch (store::state().CodeKind) {
    case 0: return numeric;
    case 1: return other(code2);
    case 2: return other(code3);
    default: return {};
    }
}

void PrintSheetReference(printdoc::Document& doc, const store::TankaRecordB& price) {
    if (price.MeisaiMark != "+") return;
    const int L = LinesPerRow(), r = state().PrintRow;
    doc.setCurrentX(ColumnX(6));
    doc.setCurrentY(LineY((r + 1) * L + L - 1 + (L == 2 ? 0.1 : 0)));
    doc.print(CodeTextOf(price.Code, price.Code2, price.Code3, {"#####", "@@@@@", " 第", "号表", " ", "号"}));
}

void PrintBracketAmount(printdoc::Document& doc, double value, int mode) {
    std::string open, close;
    switch (mode) {
    case 0: open = close = " "; break;
    case 1: open = "("; close = ")"; break;
    case 2: open = "["; close = "]"; break;
    default: break;
    }
    PrintAligned(doc, doc.currentX(), doc.currentY(), value, "#,###,###,##0", shell::ShownDecimals(value, 2), open,
                 close);
}

}  // namespace print
