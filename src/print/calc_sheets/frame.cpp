#include "print/calc_sheets/frame.h"

#include <algorithm>
#include <stdexcept>

#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/reset_registry.h"
#include "print/layout.h"
#include "print/mei_print.h"
#include "print/state.h"
#include "shell/state.h"

namespace print {

namespace {

int16_t calcSheetLines = 0;

// The program starts with no sheet printed.
const vb::ResetRegistration resetCalcSheetLines{[] { calcSheetLines = 0; }};

template <typename T>
const T* at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

CalcSheetPrinter printer = PrintCalculationSheet;
const vb::ResetRegistration resetPrinter{[] { printer = PrintCalculationSheet; }};

void printConditionLines(printdoc::Document& doc, const calc::SheetDefinition& sheet, const calc::Calculation& c) {
    const int16_t item = c.input.item;
    const int last = c.input.lastCondition;
    for (int i = 0; i <= last; ++i) {
        const int16_t* code = at(c.result.answers, i);
        if (!code || *code < 1) continue;
        const double y = CalcSheetLineY(i + 1);
        if (const std::string* title = at(c.input.texts.names, i)) PrintAt(doc, ColumnX(0), y, *title);
        std::optional<std::string> answer;
        if (sheet.answer) {
            answer = sheet.answer(c, i);
        } else if (const auto* options = at(c.input.texts.options, i)) {
            if (const std::string* text = at(*options, *code - 1)) answer = *text;
        }
        const double column = sheet.answerColumnOf ? sheet.answerColumnOf(item) : sheet.answerColumn;
        if (answer) PrintAt(doc, ColumnX(0, column), y, *answer);
    }
}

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
    const shell::State& sh = shell::state();
    ++s.PrintRow;
    const int perRow = std::max<int>(sh.PrintLinesPerRow, 1);
    const int t = s.PrintRow + 1 + (calcSheetLines - 1) / perRow;
    if (t > sh.PrintRowsPerPage)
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

double CalcSheetLineY(int n) { return LineY((state().PrintRow + 1) * shell::state().PrintLinesPerRow + n); }

std::string CalcValueText(const calc::WorkValue& value, const std::string& format) {
    if (value.empty()) return {};
    if (!format.empty()) return vb::Format(value.number(), format);
    if (value.isInteger()) return vb::NumText(static_cast<int>(value.number()));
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
    printConditionLines(doc, sheet, c);
    for (const calc::FormulaLine& l : lines)
        if (const std::optional<std::string> text = FormulaLineText(l, c))
            PrintAt(doc, ColumnX(l.column, l.cells), CalcSheetLineY(l.line), *text);
}

void PrintCalculationSheet(printdoc::Document& doc, const calc::Calculation& c) {
    if (const calc::GroupDefinition* g = calc::findGroup(c.input.group)) PrintCalcSheet(doc, g->sheet, c);
}

CalcSheetPrinter& calcSheetPrinter() { return printer; }

}  // namespace print
