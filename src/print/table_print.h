#pragma once
// The table print of the lists (KOJI_L_PR): a page header whose "|" parts
// stand left, centre and right with the page number for "%d", then the
// column titles and the rows of the request's TableRows laid out by
// TableFormat, the titles repeated on every page.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/document.h"
#include "shell/print_request.h"

namespace print {

// One column of the table format.
struct TableColumn {
    char align = '<';  // '<' left, '>' right, '^' centre
    double chars = 0;  // width in characters of the table font
};
// "+>9|+^13|+<40;" read into its columns; a column without a mark is left-aligned.
std::vector<TableColumn> ParseTableFormat(std::string_view format);

// The page header of a list's table print: "title|lower～upper|" & today's
// date of the clock as an era date ("gg ee/m/d") & "  PAGE %d".
std::string ListPrintHeader(std::string_view title, double lower, double upper);

// Draws the table of `table` (TableTitle, TableFormat, TableRows); `stop` is
// asked before each row (true: the drawing ends there and the caller discards
// the document).
void DrawTable(printdoc::Document& doc, const shell::PrintHandover& table, const std::function<bool()>& stop);

// Registers the table print under KOJI_L_PR, titled with the request's
// PrintJobTitle (the list's 一覧表印刷 names it; a preview is untitled).
void registerTablePrint();

}  // namespace print
