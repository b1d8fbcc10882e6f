#pragma once
// A grid's own print: the grid laid out as ruled table pages of a print
// document, with the column heads (header row 0) repeated on every page
// and a page header written in the grid's header codes: "/l", "/c", "/r"
// start its left, centre and right parts, "/p" is the page number, "/n"
// starts a new header line. Hidden columns (width 0) are left out; column
// widths follow the grid's widths in characters.
#include <string>
#include <vector>

#include "platform/print/document.h"

namespace ui {
class GridModel;
}

namespace printdoc {

struct GridPrintSettings {
    std::string header;
    std::string jobName;   // the print job's name
    double marginTop = 1080, marginBottom = 200, marginLeft = 720, marginRight = 135;
    bool landscape = false;
};

// One line of a page header in its three parts.
struct GridHeaderLine {
    std::string left, centre, right;
};
// The header of page `page`.
std::vector<GridHeaderLine> GridHeaderLines(const std::string& header, int page);

// Lays the grid out on `doc` from StartDoc to EndDoc.
void PrintGridPages(Document& doc, const ui::GridModel& grid, const GridPrintSettings& settings);

}  // namespace printdoc
