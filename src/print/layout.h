#pragma once
// The ruled table shared by the breakdown, the detail sheets and the later
// statements: columns in character cells scaled onto the page, the frame
// with its shaded band of column heads, page numbers; the ruling of the
// printed lists; and the recurring cells (code of a basic price, sheet
// reference of a job price, an amount framed by blanks or brackets).
//
// Text line n of a page lies at PrintTopOffset + n × PrintLineHeight; a
// position c cells right of column k is PrintColumns[k] + c × PrintCharWidth.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/print/document.h"

namespace store {
struct TankaRecordA;
struct TankaRecordB;
}  // namespace store

namespace print {

// Vertical position of text line n (n may have a fraction).
double LineY(double n);
// Horizontal position c cells right of column k.
double ColumnX(int k, double cells = 0);
// The rule left of table column k (the frame's edges at 0 and 7).
double ColumnRuleX(int k);
// What a printed figure keeps clear of its neighbours and of a rule: half a
// cell.
double FigureClearance();
// Prints `text` at (x, y).
void PrintAt(printdoc::Document& doc, double x, double y, const std::string& text);
// Prints `text` at the current position so that it ends half a cell before
// the rule right of table column k (PrintBefore).
void PrintInsideColumn(printdoc::Document& doc, int k, const std::string& text);
// Prints `text` at (x, y) so that it ends before `right` and half a cell
// before anything drawn on its line right of x: a text too long for that is
// drawn whole in a font just small enough, standing on the same line.
void PrintBefore(printdoc::Document& doc, double x, double y, const std::string& text, double right);

// Prints a figure at (x, y): `text` holds a number aligned in a field of
// `field` characters (shell::FormatAligned with what frames it). A figure
// keeps the right end of its field, so that a column stays aligned on its
// last digit, and half a cell clear of the rules of the column x lies in
// and of whatever stands on its line before it. A text no longer than its
// field that stands clear prints as it is. A wider one runs over to the
// left into the blanks of its cell, and where even that is not room enough
// (or its neighbour stands too near) it is drawn whole in a font narrowed
// just enough, standing on the line of the others.
void PrintFigure(printdoc::Document& doc, double x, double y, const std::string& text, std::size_t field);
// The stretch of its line a figure may take.
struct FigureRoom {
    double left, right;
};
// The room of the table column x lies in: from half a cell right of its
// rule to half a cell left of the next one (no end where the print sets no
// column after it).
FigureRoom ColumnRoomAt(double x);
// The same within `room`: a field that would take the figure's last digit
// past its right end keeps that end instead.
void PrintFigure(printdoc::Document& doc, double x, double y, const std::string& text, std::size_t field,
                 const FigureRoom& room);
// Prints open & FormatAligned(v, pattern, decimals) & close at (x, y) by
// PrintFigure, its field the pattern's width and what frames it.
void PrintAligned(printdoc::Document& doc, double x, double y, double v, std::string_view pattern, int decimals,
                  std::string_view open = "", std::string_view close = "");

// Sets the document font to the print font's size (11 points drawn as
// 10.8) and the cell width and line height from the text "H" (× 1.2).
void SetTableFont(printdoc::Document& doc);
// PrintTopOffset and PrintColumns[0..7] in cells (0, 6, 40, 47, 62, 80, 98, 120).
void SetPrintColumns();
// PrintColumns[0..n] from cells to twips, the table centred on the page
// width adjusted by PrintWidthAdjust and moved one cell right.
void ScalePrintColumns(const printdoc::Document& doc, int n);
// Frame, shaded band, rulings, company name and design-document number of one page.
void DrawTableFrame(printdoc::Document& doc);
// Covers the dashed column rules of table rows `first` to `last` (rows of
// the page outside 1..RowsPerPage() are left alone), so that those rows
// read as one cell across the table; the row rules and the frame stay.
void CoverColumnRules(printdoc::Document& doc, int first, int last);
// "(" & PrintPage & ")" on line 2.
void PrintPageNumber(printdoc::Document& doc);
// The ruling of a printed list: `columns` + 1 vertical lines at the column
// positions, `rows` + 1 horizontal lines, rows 1.5 lines high.
void DrawPrintGrid(printdoc::Document& doc, int columns, int rows);

// "##,###,##0", the amount format of the screens and sheets.
std::string GetAmountFormat();
// Code, mark (" A", " AT") and memo of a basic price in the remarks column
// of the current row.
void PrintCodeColumn(printdoc::Document& doc, const store::TankaRecordA& price);
// " 第   45号表" (or the second or third code) of a composed job price in the
// remarks column of the current row.
void PrintSheetReference(printdoc::Document& doc, const store::TankaRecordB& price);
// The code of a price as CodeKind names it: 0 the number by `numeric`
// (FormatAligned, 0 decimals), 1 / 2 Code2 / Code3 trimmed and set right by
// `other` (a blank one falls back to the number); "" for any other kind.
// `otherAffix` and `numericAffix` go around the chosen form.
struct CodeForms {
    const char* numeric;
    const char* other;
    const char* numericPrefix = "";
    const char* numericSuffix = "";
    const char* otherPrefix = "";
    const char* otherSuffix = "";
};
std::string CodeTextOf(int32_t code, const std::string& code2, const std::string& code3, const CodeForms& forms);
// The value at the current position with only the decimals it needs (up to
// two), framed by mode: 0 blanks, 1 "(" ")", 2 "[" "]", other none
// (PrintAligned: a figure wider than its field kept whole).
void PrintBracketAmount(printdoc::Document& doc, double value, int mode);

}  // namespace print
