/*
 * Lays a grid out as ruled table pages and keeps a small notice on the screen while its object
 * lives. The page settings go into the document before it is started; character width and line
 * height are measured after that. One row counter runs on from page to page. Each page gets its
 * header, the heading row and the rows that still fit, and its column rules last, once the foot of
 * the table is known.
 */
#include "platform/print/grid_print.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "platform/print/fitting.h"
#include "platform/ui/grid_model.h"

namespace printdoc {

// "/cList/rPage /p" on page 3 gives the centre "List" and the right "Page 3". Text before any code
// goes left, and a part named twice is added to. Even an empty header gives one line.
std::vector<GridHeaderLine> GridHeaderLines(const std::string& header, int page) {
    std::vector<GridHeaderLine> lines(1);
    std::string* part = &lines.back().left;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == '/' && i + 1 < header.size()) {
            const char code = header[i + 1];
            bool known = true;
            switch (code) {
            case 'l': part = &lines.back().left; break;
            case 'c': part = &lines.back().centre; break;
            case 'r': part = &lines.back().right; break;
            case 'p': *part += std::to_string(page); break;
            case 'n':
                // `part` points into the vector, whose lines may move as it grows, so it must be
                // set again at once.
                lines.emplace_back();
                part = &lines.back().left;
                break;
            // An unknown code stays in the text. Only its slash is used up here, so in "//p" the
            // second slash still starts a code.
            default: known = false; break;
            }
            if (known) {
                ++i;
                continue;
            }
        }
        *part += header[i];
    }
    return lines;
}

void PrintGridPages(Document& doc, const ui::GridModel& grid, const GridPrintSettings& s) {
    doc.setLandscape(s.landscape);
    doc.setMargins(s.marginLeft, s.marginTop, s.marginRight, s.marginBottom);
    doc.startDoc();
    const double left = s.marginLeft, top = s.marginTop;
    const double width = doc.pageWidth(), bottom = top + doc.pageHeight();
    const double cw = doc.textWidth("0"), lh = doc.textHeight() * 1.5;

    // Visible columns with their widths.
    std::vector<std::pair<int, double>> cols;
    for (int c = 1; c <= grid.maxCols(); ++c) {
        const double w = grid.colWidth(c);
        // A column 8 characters wide takes 9 character widths, which leaves its text the full 8
        // between the half characters kept clear at its sides.
        if (w > 0) cols.emplace_back(c, w * cw + cw);
    }
    // Each text within its column, half a character clear of its rules: a
    // text wider than that is drawn whole in a smaller font.
    auto drawRow = [&](double y, int row) {
        double x = left;
        for (auto [c, w] : cols) {
            PrintInCell(doc, grid.getText(c, row), y + (lh - doc.textHeight()) / 2, x + cw / 2, x + w - cw / 2,
                        Align::Left);
            x += w;
        }
        doc.line(left, y + lh, x, y + lh);
    };
    double tableRight = left;
    for (auto [c, w] : cols) tableRight += w;
    tableRight = std::min(tableRight, left + width);

    int page = 0, row = 1;
    while (true) {
        if (page > 0) doc.newPage();
        ++page;
        double y = top;
        for (const GridHeaderLine& h : GridHeaderLines(s.header, page)) {
            doc.setCurrentY(y);
            doc.setCurrentX(left);
            doc.print(h.left);
            doc.setCurrentX(left + (width - doc.textWidth(h.centre)) / 2);
            doc.print(h.centre);
            doc.setCurrentX(left + width - doc.textWidth(h.right));
            doc.print(h.right);
            y += doc.textHeight();
        }
        y += doc.textHeight() / 2;
        const double tableTop = y;
        doc.line(left, y, tableRight, y);
        drawRow(y, 0);
        y += lh;
        for (; row <= grid.maxRows() && y + lh <= bottom; ++row, y += lh) drawRow(y, row);
        // The column rulings of the page.
        double x = left;
        for (auto [c, w] : cols) {
            doc.line(x, tableTop, x, y);
            x += w;
        }
        doc.line(x, tableTop, x, y);
        // Tested after the rows and before the next newPage: a grid without rows still gets one
        // page with its heads, and no empty page follows the last row.
        if (row > grid.maxRows()) break;
    }
    doc.endDoc();
}

GridPrintProgress::GridPrintProgress(const GridPrintSettings& s) {
    if (s.progressText.empty()) return;
    box_ = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::WindowTitleHint);
    box_->setObjectName(QString::fromLatin1(kObjectName));
    box_->setWindowTitle(QString::fromStdString(s.jobName));
    auto* layout = new QVBoxLayout(box_.get());
    auto* text = new QLabel(QString::fromStdString(s.progressText), box_.get());
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    box_->setMinimumSize(240, 80);
    box_->adjustSize();
    // In the middle of the screen, over whatever window printed.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = box_->frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        box_->move(place.topLeft());
    }
    // The event run below leaves user input waiting, so no click or key starts anything else from
    // inside this constructor.
    box_->show();
    // Drawn before the printing takes the program's attention.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Defined here, where QWidget is a complete type; the header only declares it, and the unique_ptr
// must be able to delete it.
GridPrintProgress::~GridPrintProgress() = default;

}  // namespace printdoc
