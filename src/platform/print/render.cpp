/*
 * Draws a document's recorded operations with Qt: into a preview, a PDF file or a printer. All of
 * them share one drawing routine that works in twips, and each caller scales its painter so that a
 * twip has the right size on its device. Fonts are looked up once and kept for a whole file or
 * print job, while a page drawn on its own looks them up afresh. For a printer, configurePrinter()
 * must come before printTo(), which reads the page range back from it.
 */
#include "platform/print/render.h"

#include <QBuffer>
#include <QFileInfo>

#include <algorithm>
#include <deque>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>

#include "platform/print/fonts.h"
#include "platform/ui/colors.h"
#include "platform/vb/work_file.h"

namespace printdoc {

namespace {

// Red is the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor fromBgr(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QPen penOf(const Op& op) {
    if (op.penStyle == kPenNone) return Qt::NoPen;
    QPen pen(Qt::black);
    // Widths are in twips and scale with the page. Qt takes a width of 0 as one device pixel at
    // any scale, so the least is 1.
    pen.setWidthF(std::max<double>(op.penWidth, 1.0));
    pen.setStyle(op.penStyle == kPenDash ? Qt::DashLine : Qt::SolidLine);
    // Flat ends stop exactly at the line's points; Qt's default square ends would run half a pen
    // width past them.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QBrush brushOf(const Op& op) {
    switch (op.fillStyle) {
    case kFillSolid: return QBrush(fromBgr(op.fillColor));
    case kFillCross: return QBrush(fromBgr(op.fillColor), Qt::DiagCrossPattern);
    default: return Qt::NoBrush;
    }
}

QPageSize pageSizeOf(int16_t paper) {
    switch (paper) {
    case kPaperA3: return QPageSize(QPageSize::A3);
    // The B sizes are the Japanese ones, a little larger than the ISO sizes of the same name. Any
    // paper not listed is taken as A4.
    case kPaperB4: return QPageSize(QPageSize::JisB4);
    case kPaperB5: return QPageSize(QPageSize::JisB5);
    default: return QPageSize(QPageSize::A4);
    }
}

// The drawing fonts of the document's fonts with their ascents, looked up
// once per font for all the texts and pages drawn with one painter.
class DrawFonts {
public:
    struct Entry {
        Font font;
        QFont qfont;
        double ascent;
    };
    const Entry& of(const Font& font) {
        for (const Entry& e : fonts_)
            if (e.font == font) return e;
        // The font's pixel size is in twips, so the ascent is too and can be added to a text's y
        // as it is.
        QFont f = qtFont(font);
        const double ascent = QFontMetricsF(f).ascent();
        return fonts_.emplace_back(Entry{font, std::move(f), ascent});
    }

private:
    // A deque, because of() hands out references and adding at its end leaves them valid; a vector
    // would move its entries.
    std::deque<Entry> fonts_;
};

void drawPage(QPainter& painter, const Page& page, DrawFonts& fonts) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The order is part of the picture: a filled rectangle covers what was drawn before it and not
    // what comes after.
    for (const Op& op : page.ops) {
        switch (op.kind) {
        case Op::Kind::Text: {
            const DrawFonts::Entry& f = fonts.of(op.font);
            painter.setFont(f.qfont);
            painter.setPen(Qt::black);
            // The position is the top of the text line; Qt draws on the baseline.
            painter.drawText(QPointF(op.x1, op.y1 + f.ascent), QString::fromStdString(op.text));
            break;
        }
        case Op::Kind::Line:
            painter.setPen(penOf(op));
            painter.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            break;
        case Op::Kind::Rect: {
            painter.setPen(penOf(op));
            painter.setBrush(brushOf(op));
            // The corners may come in any order: x1 = 500 and x2 = 100 give a left edge of 100 and
            // a width of 400.
            const QRectF r = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
            if (op.radius > 0)
                painter.drawRoundedRect(r, op.radius, op.radius);
            else
                painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        }
    }
}

// Replays every page on a device that has been set up for the document,
// with `unitsPerTwip` device units per twip.
void renderAll(const Document& doc, QPainter& painter, QPagedPaintDevice& device, double unitsPerTwip) {
    DrawFonts fonts;
    bool first = true;
    for (const Page& page : doc.pages()) {
        // The painter's begin has already opened the first page, so a new one is asked for only
        // before the later ones.
        if (!first) device.newPage();
        first = false;
        painter.save();
        painter.scale(unitsPerTwip, unitsPerTwip);
        drawPage(painter, page, fonts);
        painter.restore();
    }
}

}  // namespace

void renderPage(QPainter& painter, const Page& page) {
    DrawFonts fonts;
    drawPage(painter, page, fonts);
}

bool writePdf(const Document& doc, const QString& path, std::string* why) {
    // The false returns up to putWhole leave `why` as it was.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable()) return false;
    // Drawn into memory, then put in place whole through the door.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // Writer and painter live in a block of their own, so the PDF is finished and both are
        // gone before the buffer is read.
        QPdfWriter writer(&pdf);
        // With as many dots to the inch as twips, one device unit is one twip, hence the 1.0 given
        // to renderAll.
        writer.setResolution(static_cast<int>(kTwipsPerInch));  // cut: the page resolution, not a figure
        writer.setCreator(QStringLiteral("varnel"));
        writer.setPageLayout(QPageLayout(pageSizeOf(doc.paperSize()),
                                         doc.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        renderAll(doc, painter, writer, 1.0);
        if (!painter.end()) return false;
    }
    return vb::putWhole(path.toStdString(), std::string_view(pdf.data().constData(), pdf.data().size()), why);
}

void configurePrinter(QPrinter& printer, const ui::PrintRequest& choice, const QString& title) {
    if (!choice.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // outside the door: the printer writes its callers' work file (vb::WorkFile), put in place through the door
        printer.setOutputFileName(QString::fromStdString(choice.outputFile));
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!choice.printerName.empty()) printer.setPrinterName(QString::fromStdString(choice.printerName));
    }
    printer.setDocName(title);
    printer.setCopyCount(std::max(1, choice.copies));
    printer.setCollateCopies(choice.collate);
    printer.setDuplex(choice.duplex == 1   ? QPrinter::DuplexLongSide
                      : choice.duplex == 2 ? QPrinter::DuplexShortSide
                                           : QPrinter::DuplexNone);
    if (choice.fromPage > 0 || choice.toPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        // An open start means page 1: 0 to 5 prints pages 1 to 5. An end below the start is raised
        // to it: 3 to 0 prints page 3 alone.
        printer.setFromTo(std::max(1, choice.fromPage), std::max(choice.fromPage, choice.toPage));
    } else {
        printer.setPrintRange(QPrinter::AllPages);
        // Clears a range that an earlier job may have left in the same printer object.
        printer.setFromTo(0, 0);
    }
}

bool printerAvailable(const ui::PrintRequest& choice) {
    // An output file needs no printer; without a name the system must have a default one.
    if (!choice.outputFile.empty()) return true;
    if (choice.printerName.empty()) return !QPrinterInfo::defaultPrinter().isNull();
    return QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(choice.printerName));
}

PrintResult printTo(const Document& doc, QPrinter& printer, const std::function<bool(int page)>& onPage) {
    // Positions on a page count from the corner of the paper, margins included, so the printer
    // must not shift the origin to its own printable area.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(pageSizeOf(doc.paperSize()),
                                      doc.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    const int count = static_cast<int>(doc.pages().size());
    int first = 1, last = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        // Of 10 pages, the range 3 to 20 prints 3 to 10.
        last = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    if (!printer.isValid()) return PrintResult::Failed;
    // This also catches a document without pages. It comes before the painter begins, which would
    // open a sheet and feed out a blank one.
    if (first > last) return PrintResult::Printed;  // a range past the last page: nothing to print
    QPainter painter;
    if (!painter.begin(&printer)) return PrintResult::Failed;
    // At 600 dpi a twip is 600 / 1440 of a dot, so a margin of 720 twips takes 300 dots.
    const double unitsPerTwip = printer.resolution() / kTwipsPerInch;
    DrawFonts fonts;
    for (int n = first; n <= last; ++n) {
        // Asked before the page is begun, with its number in the document and not in the range.
        // The page count is already fixed, so onPage must not let pages be taken from the
        // document.
        if (onPage && !onPage(n)) {
            printer.abort();
            painter.end();
            return PrintResult::Stopped;
        }
        // Compared with `first`, not 1: a range starting at page 3 draws that page on the sheet
        // already open.
        if (n > first) printer.newPage();
        painter.save();
        painter.scale(unitsPerTwip, unitsPerTwip);
        drawPage(painter, doc.pages()[static_cast<std::size_t>(n - 1)], fonts);
        painter.restore();
    }
    // Some errors show only when the job is closed, so the result is settled here and not after
    // the last page.
    if (!painter.end() || printer.printerState() == QPrinter::Error) return PrintResult::Failed;
    return PrintResult::Printed;
}

}  // namespace printdoc
