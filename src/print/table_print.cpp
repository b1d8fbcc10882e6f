/*
 * Prints a plain list as a table with a three-part page header. The format string is parsed into
 * columns and the title into header parts; DrawTable then walks the rows, moving the document's
 * cursor down after each one and starting a page when the next row would not fit. The registered
 * handler makes the request active first, so that the stop check passed to DrawTable polls that
 * same request.
 */
#include "print/table_print.h"

#include <algorithm>

#include "platform/print/fitting.h"
#include "platform/ui/date_pattern.h"
#include "platform/vb/dates.h"
#include "platform/vb/math.h"
#include "print/print_jobs.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace print {

namespace {

constexpr float kTableFontSize = 8;
constexpr float kHeaderFontSize = 10;
constexpr const char* kHeaderFont = "ＭＳ 明朝";

// Keeps empty parts: "a||b" gives three, and an empty text gives one empty part, not none.
std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = s.find(sep, from);
        out.emplace_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return out;
}

// The header text of one page: "%d" becomes the page number.
std::string withPage(std::string text, int page) {
    // Only the first "%d" is replaced; a text without one is returned unchanged.
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(page));
    return text;
}

}  // namespace

std::vector<TableColumn> ParseTableFormat(std::string_view format) {
    if (!format.empty() && format.back() == ';') format.remove_suffix(1);
    std::vector<TableColumn> out;
    // Needed because split() would turn an empty format into one column of no width.
    if (format.empty()) return out;
    for (std::string part : split(format, '|')) {
        TableColumn c;
        // The marks are taken in this order, "+" and then the alignment, so that the number is
        // what remains: "+>9" becomes align '>' and 9 characters.
        if (!part.empty() && part.front() == '+') part.erase(0, 1);
        if (!part.empty() && (part.front() == '<' || part.front() == '>' || part.front() == '^')) {
            c.align = part.front();
            part.erase(0, 1);
        }
        c.chars = vb::Val(part);
        out.push_back(c);
    }
    return out;
}

std::string ListPrintHeader(std::string_view title, double lower, double upper) {
    // An empty era name falls back to the default one.
    const std::string era = shell::state().EraName.empty() ? ui::kDefaultEraName : shell::state().EraName;
    // The two bars make the left, centre and right parts when DrawTable splits the text; a bar
    // inside the title would shift them.
    return std::string(title) + "|" + vb::NumText(lower) + "～" + vb::NumText(upper) + "|" +
           ui::formatDate(vb::today(), "gg ee/m/d", era) + "  PAGE %d";
}

void DrawTable(printdoc::Document& doc, const shell::PrintHandover& h, const std::function<bool()>& stop) {
    const std::vector<TableColumn> columns = ParseTableFormat(h.TableFormat);
    const std::vector<std::string> header = split(h.TableTitle, '|');
    doc.setMargins(900, 700, 700, 900);
    doc.startDoc();
    int page = 1;

    doc.setFontSize(kTableFontSize);
    // Measured in the table font, before the page header changes fonts; the column widths are
    // multiples of it.
    const double unit = doc.textWidth("A");
    const double cellMargin = unit / 2;
    const auto pageHeader = [&] {
        // The font is remembered here and put back at the end, because the rows measure and draw
        // with whatever font is set.
        const printdoc::Font table = doc.font();
        doc.setFontName(kHeaderFont);
        doc.setFontSize(kHeaderFontSize);
        const double y = doc.marginTop();
        const double left = doc.marginLeft();
        const double width = doc.pageWidth();
        for (std::size_t k = 0; k < header.size() && k < 3; ++k) {
            const std::string t = withPage(header[k], page);
            const double w = doc.textWidth(t);
            doc.setCurrentY(y);
            // The centre part has equal space on both sides: with left 100, width 1000 and a text
            // of 200 it starts at 500.
            doc.setCurrentX(k == 0 ? left : k == 1 ? left + (width - w) / 2 : left + width - w);
            doc.print(t);
        }
        // The gap is two lines of the header font, so it must be measured before the table font
        // returns.
        doc.setCurrentY(y + doc.textHeight() * 2);
        doc.setFontName(table.name);
        doc.setFontSize(table.size);
    };
    const auto row = [&](const std::vector<std::string>& cells) {
        const double y = doc.currentY();
        double x = doc.marginLeft();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const double w = columns[c].chars * unit;
            // A row shorter than the format prints blanks for the missing cells; cells beyond the
            // last column are ignored.
            const std::string t = c < cells.size() ? cells[c] : std::string();
            // Half a character of margin inside each cell, so that a right-aligned
            // amount never runs into the left-aligned text of the next column; a
            // text wider than that is drawn whole in a smaller font within it. A
            // column of no width (hidden on the screen) prints nothing.
            if (w > 0)
                printdoc::PrintInCell(doc, t, y, x + cellMargin, x + w - cellMargin,
                                      columns[c].align == '>'   ? printdoc::Align::Right
                                      : columns[c].align == '^' ? printdoc::Align::Centre
                                                                : printdoc::Align::Left);
            x += w;
        }
        // The cursor is set from the row's own top, so the row height doesn't depend on how its
        // cells were drawn.
        doc.setCurrentY(y + doc.textHeight());
    };
    double tableWidth = 0;
    for (const TableColumn& c : columns) tableWidth += c.chars * unit;
    const auto titles = [&] {
        // Row 0 holds the column titles. With no rows at all, only the page header is drawn.
        if (h.TableRows.empty()) return;
        row(h.TableRows[0]);
        const double y = doc.currentY();
        doc.line(doc.marginLeft(), y, doc.marginLeft() + tableWidth, y);
    };

    pageHeader();
    titles();
    // Starts at 1 because titles() has already drawn row 0.
    for (std::size_t r = 1; r < h.TableRows.size(); ++r) {
        // An empty function means that the drawing can't be stopped.
        if (stop && stop()) return;
        // Checked before drawing, so a row that would pass the bottom margin goes whole to the
        // next page, below a new header and titles.
        if (doc.currentY() + doc.textHeight() > doc.marginTop() + doc.pageHeight()) {
            doc.newPage();
            ++page;
            pageHeader();
            titles();
        }
        row(h.TableRows[r]);
    }
}

void registerTablePrint() {
    shell::registerPrint(shell::form::KOJI_L_PR, [](const shell::PrintRequest& r) {
        const ActiveRequest active(r);
        RunPrint(r.PrintJobTitle, JobLayout::Own, "",
                 [&r](printdoc::Document& doc) { DrawTable(doc, r, pollPrintStop); });
    });
}

}  // namespace print
