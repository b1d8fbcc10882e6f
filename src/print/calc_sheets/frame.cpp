#include "print/calc_sheets/frame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/reset_registry.h"
#include "print/drawing_settings.h"
#include "print/layout.h"
#include "print/mei_print.h"
#include "print/state.h"

namespace print {

namespace {

int16_t calcSheetLines = 0;

// The program starts with no sheet printed.
const vb::ResetRegistration resetCalcSheetLines{[] { calcSheetLines = 0; }};

template <typename T>
const T* at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

// A formula line a row further down counts the rows as this print draws them.
const bool sheetRowsFromPrint = (calc::SetSheetLinesPerRow([] { return int{LinesPerRow()}; }), true);

CalcSheetPrinter printer = PrintCalculationSheet;
const vb::ResetRegistration resetPrinter{[] { printer = PrintCalculationSheet; }};

// A text of the block: where it starts and on which block line.
struct BlockText {
    double x;
    int line;
    std::string text;
};

// The answered conditions: condition i on block line i + 1, its title at
// column 0 and its answer at the sheet's answer column.
void addConditionLines(std::vector<BlockText>& out, const calc::SheetDefinition& sheet, const calc::Calculation& c) {
    const int16_t item = c.input.item;
    const int last = c.input.lastCondition;
    for (int i = 0; i <= last; ++i) {
        const int16_t* code = at(c.result.answers, i);
        if (!code || *code < 1) continue;
        if (const std::string* title = at(c.input.texts.names, i)) out.push_back({ColumnX(0), i + 1, *title});
        std::optional<std::string> answer;
        if (sheet.answer) {
            answer = sheet.answer(c, i);
        } else if (const auto* options = at(c.input.texts.options, i)) {
            if (const std::string* text = at(*options, *code - 1)) answer = *text;
        }
        const double column = sheet.answerColumnOf ? sheet.answerColumnOf(item) : sheet.answerColumn;
        if (answer) out.push_back({ColumnX(0, column), i + 1, *answer});
    }
}

// The table row block line n lies in (line 0 in the row above line 1's).
int rowOfLine(int n) {
    const int perRow = std::max<int>(LinesPerRow(), 1);
    // cut: a line on the page from whole counts, not a figure
    return state().PrintRow + static_cast<int>(std::floor((n - 1) / static_cast<double>(perRow)));
}

// A text line is 1.2 text heights high: the text stands 0.1 of its height
// below the line's top, centred, so a line that begins on a row's rule
// keeps clear of it and of the next.
constexpr double kTextInset = (1 - 1 / 1.2) / 2;

}  // namespace

int16_t& CalcSheetLines() { return calcSheetLines; }

int16_t CalcSheetLinesFor(const calc::SheetDefinition& sheet, int16_t item, int16_t condCount,
                          const std::vector<calc::FormulaLine>& lines) {
    int n = 0;
    if (sheet.linesNeeded) n = sheet.linesNeeded(item).value_or(0);
    n = std::max(n, condCount + 1);
    for (const calc::FormulaLine& l : lines) n = std::max(n, l.line);
    return static_cast<int16_t>(std::min(n, 1000));
}

void ReserveCalcSheetRows(printdoc::Document& doc) {
    State& s = state();
    ++s.PrintRow;
    const int perRow = std::max<int>(LinesPerRow(), 1);
    const int t = s.PrintRow + 1 + (calcSheetLines - 1) / perRow;
    if (t > RowsPerPage())
        PrintCalcContinue(doc);
    else
        ++s.PrintRow;
}

void PrintCalcContinue(printdoc::Document& doc) {
    State& s = state();
    PrintPageNumber(doc);
    ++s.PrintPage;
    doc.newPage();
    PrintMeiHeader(doc);
    s.PrintRow = 2;
}

double CalcSheetLineY(int n) {
    return LineY((state().PrintRow + 1) * LinesPerRow() + n + kTextInset);
}

std::string CalcValueText(const calc::WorkValue& value, const std::string& format) {
    if (value.empty()) return {};
    if (!format.empty()) return vb::Format(value.number(), format);
    // cut: a whole value of the group shown as the whole number it is
    if (value.isInteger()) return vb::NumText(static_cast<int>(value.number()));
    // cut: a Single kept in a double, shown as the Single it is
    if (value.isSingle()) return vb::NumText(static_cast<float>(value.number()));
    return vb::NumText(value.number());
}

std::optional<std::string> FormulaLineText(const calc::FormulaLine& line, const calc::Calculation& c) {
    std::string text;
    for (const calc::SheetPiece& p : line.pieces) {
        if (!p.value) {
            text += p.text;
            continue;
        }
        std::optional<calc::WorkValue> v;
        try {
            v = p.value(c);
        } catch (const vb::PlatformError&) {
        } catch (const std::out_of_range&) {
        }
        if (!v) return std::nullopt;
        text += CalcValueText(*v, p.format);
    }
    return text;
}

void PrintCalcSheet(printdoc::Document& doc, const calc::SheetDefinition& sheet, const calc::Calculation& c) {
    const int16_t item = c.input.item;
    const std::vector<calc::FormulaLine> lines =
        sheet.formulaLines ? sheet.formulaLines(c) : std::vector<calc::FormulaLine>{};
    calcSheetLines = CalcSheetLinesFor(sheet, item, c.input.lastCondition, lines);
    if (sheet.startsNewPage && sheet.startsNewPage(item)) {
        ++state().PrintRow;
        PrintCalcContinue(doc);
    } else {
        ReserveCalcSheetRows(doc);
    }
    std::vector<BlockText> block;
    addConditionLines(block, sheet, c);
    for (const calc::FormulaLine& l : lines)
        if (std::optional<std::string> text = FormulaLineText(l, c))
            block.push_back({ColumnX(l.column, l.cells), l.line, std::move(*text)});
    if (block.empty()) return;
    // The rows the block stands in read as one cell across the table: its
    // conditions and formulas run over the columns.
    const auto [first, last] = std::minmax_element(
        block.begin(), block.end(), [](const BlockText& a, const BlockText& b) { return a.line < b.line; });
    CoverColumnRules(doc, rowOfLine(first->line), rowOfLine(last->line));
    // Each text ends half a cell before the next on its line and before the
    // frame: a longer one is drawn whole in a smaller font.
    const double clear = FigureClearance();
    for (const BlockText& t : block) {
        double right = ColumnRuleX(7) - clear;
        for (const BlockText& u : block) {
            if (u.line != t.line || u.x <= t.x) continue;
            const std::size_t blanks = u.text.size() - text::ltrimBlanks(u.text).size();
            right = std::min(right, u.x + doc.textWidth(u.text.substr(0, blanks)) - clear);
        }
        PrintBefore(doc, t.x, CalcSheetLineY(t.line), t.text, right);
    }
}

void PrintCalculationSheet(printdoc::Document& doc, const calc::Calculation& c) {
    if (const calc::GroupDefinition* g = calc::findGroup(c.input.group)) PrintCalcSheet(doc, g->sheet, c);
}

CalcSheetPrinter& calcSheetPrinter() { return printer; }

}  // namespace print
