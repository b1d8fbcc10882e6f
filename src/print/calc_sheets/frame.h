#pragma once
// The calculation sheet: after a detail sheet whose price a productivity
// calculation made, the sheet's block of lines is reserved on the page (or
// continued on a new one), the answered conditions are listed on the left
// and the group's formula lines stand beside them, all from the calculation
// the print computed for the sheet, by the sheet definition its group
// registered. Block line n lies at text line (PrintRow + 1) ×
// LinesPerRow() + n; the rows the block stands in are one cell across
// the table, so no text of it crosses a rule.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/registry.h"
#include "calc/slots_and_tables.h"
#include "platform/print/document.h"

namespace print {

// The lines the last calculation sheet reserved (0 before the first), kept
// for the program run.
int16_t& CalcSheetLines();

// The lines the item's block takes: the larger of the group's table value,
// the item's conditions and its last formula line, so no block runs past
// the rows it reserved.
int16_t CalcSheetLinesFor(const calc::SheetDefinition& sheet, int16_t item, int16_t condCount,
                          const std::vector<calc::FormulaLine>& lines);

// PrintRow one row on, then the fit test: when the block of CalcSheetLines()
// lines does not fit below it, the sheet continues on a new page
// (PrintCalcContinue); otherwise one more row.
void ReserveCalcSheetRows(printdoc::Document& doc);

// The finished page's number, a new page with the detail sheet's header,
// PrintRow := 2.
void PrintCalcContinue(printdoc::Document& doc);

// Vertical position of the text on block line n, centred in the line.
double CalcSheetLineY(int n);

// The text of a value: a 16-bit integer's digits, a Single to 7 and a Double
// to 15 significant digits in their shortest form, an empty slot as
// nothing; with a pattern, the number formatted by it.
std::string CalcValueText(const calc::WorkValue& value, const std::string& format = {});

// The text of a formula line of calculation `c`; nothing when one of its
// values cannot be formed.
std::optional<std::string> FormulaLineText(const calc::FormulaLine& line, const calc::Calculation& c);

// The whole sheet of a calculation by the sheet definition given: lines
// reserved, fit test, the column rules of the rows it stands in covered,
// the answered conditions (condition i on block line i + 1, an unanswered
// or unreadable one leaves its line empty), then the formula lines.
void PrintCalcSheet(printdoc::Document& doc, const calc::SheetDefinition& sheet, const calc::Calculation& c);

// The sheet of a calculation by its group's definition; nothing for a
// group that registered none.
void PrintCalculationSheet(printdoc::Document& doc, const calc::Calculation& c);

// What the print jobs call to print a calculation's sheet:
// PrintCalculationSheet. Tests may put their own in; a reset puts it back.
using CalcSheetPrinter = std::function<void(printdoc::Document&, const calc::Calculation&)>;
CalcSheetPrinter& calcSheetPrinter();

}  // namespace print
