#pragma once
// A grid's own print: the grid laid out as ruled table pages of a print
// document, with the column heads (header row 0) repeated on every page
// and a page header written in the grid's header codes: "/l", "/c", "/r"
// start its left, centre and right parts, "/p" is the page number, "/n"
// starts a new header line. Hidden columns (width 0) are left out; column
// widths follow the grid's widths in characters.
#include <memory>
#include <string>
#include <vector>

#include "platform/print/document.h"

class QWidget;

namespace ui {
class GridModel;
}

namespace printdoc {

struct GridPrintSettings {
    std::string header;
    std::string jobName;       // the print job's name
    std::string progressText;  // shown while the pages go to the printer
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

// The small window that stands while the grid's pages go to the printer:
// the job name as its caption and the progress text, from construction to
// destruction. Nothing shows without a progress text.
class GridPrintProgress {
public:
    explicit GridPrintProgress(const GridPrintSettings& settings);
    ~GridPrintProgress();
    GridPrintProgress(const GridPrintProgress&) = delete;
    GridPrintProgress& operator=(const GridPrintProgress&) = delete;

    // The window's object name, by which it can be found among the windows.
    static constexpr const char* kObjectName = "GridPrintProgress";

private:
    std::unique_ptr<QWidget> box_;
};

}  // namespace printdoc
