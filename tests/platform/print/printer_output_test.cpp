// A document sent to a printer: the printer set up as the print dialog chose
// it (duplex only reaches a real printer: a file keeps none), the page
// range, a stop from the progress box, an output that cannot start; printed
// to a file and read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/print/document.h"
#include "platform/print/print_progress.h"
#include "platform/print/render.h"
#include "support/scratch.h"
#include "support/program_output.h"

namespace printer_output_test {

// Two of the tests turn a ui::PrintRequest into a set-up QPrinter with configurePrinter, then hand
// it to printTo with the three-page document. The one that reads the PDF back runs pdftotext and
// pdfinfo, so it asks here first and is skipped when `which` prints no path. The progress box is
// tested on its own, without a printer.
bool havePoppler() { return !testsupport::ProgramOutput("which", {"pdftotext"}).empty(); }

// Three pages, each naming itself.
printdoc::Document threePages() {
    printdoc::Document d;
    d.setMetrics(printdoc::fixedMetrics());
    d.setLandscape(true);
    d.startDoc();
    for (int page = 1; page <= 3; ++page) {
        // startDoc has already begun page 1, so only pages 2 and 3 ask for a new one.
        if (page > 1) d.newPage();
        d.setCurrentX(1440);
        d.setCurrentY(1440);
        // The marker differs on each page, so a search of the extracted text tells which pages
        // were printed.
        d.print("PAGE-" + std::to_string(page));
    }
    d.endDoc();
    return d;
}

TEST(PrinterOutput, ThePrinterIsSetUpAsTheDialogChose) {
    struct Case {
        const char* what;
        ui::PrintRequest choice;
        int copies;
        bool collate;
        QPrinter::PrintRange range;
        int from, to;
    };
    auto choice = [](int copies, bool collate, int duplex, int from, int to, const char* file) {
        ui::PrintRequest r;
        r.copies = copies;
        r.collate = collate;
        r.duplex = duplex;
        r.fromPage = from;
        r.toPage = to;
        r.outputFile = file;
        return r;
    };
    // A first page of 0 means the whole document, so the range stays AllPages with 0 and 0. A last
    // page of 0 after a first page of 2 means that page alone: 2 and 0 become 2 to 2. The duplex
    // values 1 and 2 are passed in but not checked.
    const Case cases[] = {
        {"two copies, collated, long edge", choice(2, true, 1, 0, 0, "/tmp/a.pdf"), 2, true, QPrinter::AllPages, 0, 0},
        {"pages 2 to 3, short edge", choice(1, false, 2, 2, 3, "/tmp/b.pdf"), 1, false, QPrinter::PageRange, 2, 3},
        {"from page 2 only", choice(1, false, 0, 2, 0, "/tmp/c.pdf"), 1, false, QPrinter::PageRange, 2, 2},
        {"no copies asked is one copy", choice(0, false, 0, 0, 0, "/tmp/d.pdf"), 1, false, QPrinter::AllPages, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new printer, so no setting carries over from the case before.
        QPrinter printer(QPrinter::HighResolution);
        printdoc::configurePrinter(printer, c.choice, QStringLiteral("内訳表\u3000印刷"));
        EXPECT_EQ(printer.docName(), QStringLiteral("内訳表\u3000印刷"));
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName().toStdString(), c.choice.outputFile);
        EXPECT_EQ(printer.copyCount(), c.copies);
        EXPECT_EQ(printer.collateCopies(), c.collate);
        EXPECT_EQ(printer.printRange(), c.range);
        EXPECT_EQ(printer.fromPage(), c.from);
        EXPECT_EQ(printer.toPage(), c.to);
    }
}

TEST(PrinterOutput, PrintedToAFileWithItsPageRange) {
    if (!havePoppler()) GTEST_SKIP() << "no pdftotext";
    testsupport::ScratchDir dir;
    const printdoc::Document doc = threePages();
    struct Case {
        int from, to;
        std::vector<int> pages;
    } cases[] = {{0, 0, {1, 2, 3}}, {2, 3, {2, 3}}, {3, 9, {3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        ui::PrintRequest choice;
        choice.outputFile = dir.file("out" + std::to_string(c.from) + ".pdf");
        choice.fromPage = c.from;
        choice.toPage = c.to;
        QPrinter printer(QPrinter::HighResolution);
        printdoc::configurePrinter(printer, choice, QStringLiteral("連\u3000続\u3000印\u3000刷"));
        std::vector<int> seen;
        // Returning true lets the output go on. The numbers are the document's own pages, not
        // places within the range: for 2 to 3 the callback sees 2 and 3.
        EXPECT_EQ(printdoc::printTo(doc, printer, [&seen](int n) { seen.push_back(n); return true; }),
                  printdoc::PrintResult::Printed);
        EXPECT_EQ(seen, c.pages) << "the progress is told each page";
        const QString file = QString::fromStdString(choice.outputFile);
        const std::string info = testsupport::ProgramOutput("pdfinfo", {file});
        // The newline ends the match, so a count of 1 is not found in 10 or 12.
        EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages.size()) + "\n"), std::string::npos) << info;
        EXPECT_NE(info.find("連　続　印　刷"), std::string::npos) << "titled after the document: " << info;
        const std::string text = testsupport::ProgramOutput("pdftotext", {file, "-"});
        // Pages outside the range must be absent too: for 3 to 9, neither PAGE-1 nor PAGE-2 may
        // appear.
        for (int page = 1; page <= 3; ++page) {
            const bool wanted = std::find(c.pages.begin(), c.pages.end(), page) != c.pages.end();
            EXPECT_EQ(text.find("PAGE-" + std::to_string(page)) != std::string::npos, wanted) << page;
        }
    }
}

TEST(PrinterOutput, AStopAndAnOutputThatCannotStart) {
    testsupport::ScratchDir dir;
    const printdoc::Document doc = threePages();
    {
        ui::PrintRequest choice;
        choice.outputFile = dir.file("stopped.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printdoc::configurePrinter(printer, choice, QStringLiteral("x"));
        // The callback agrees to page 1 and refuses page 2, so the result is Stopped although a
        // page was let through.
        EXPECT_EQ(printdoc::printTo(doc, printer, [](int n) { return n < 2; }), printdoc::PrintResult::Stopped);
    }
    {
        ui::PrintRequest choice;
        // The folder is never created, so the file cannot be opened and printTo reports Failed.
        choice.outputFile = dir.file("no such folder/out.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printdoc::configurePrinter(printer, choice, QStringLiteral("x"));
        EXPECT_EQ(printdoc::printTo(doc, printer), printdoc::PrintResult::Failed);
    }
    ui::PrintRequest unknown;
    unknown.printerName = "どこにもないプリンタ";
    EXPECT_FALSE(printdoc::printerAvailable(unknown));
    // The same unknown printer name counts as available once an output file is given, as no
    // printer is then needed.
    ui::PrintRequest file;
    file.printerName = "どこにもないプリンタ";
    file.outputFile = dir.file("x.pdf");
    EXPECT_TRUE(printdoc::printerAvailable(file));
}

TEST(PrinterOutput, ProgressBoxTextsAndCancel) {
    printdoc::PrintProgress box(QStringLiteral("事務所プリンタ"), QStringLiteral("2階"));
    box.show();
    // The page number is part of the box's text, so this call comes before the text is compared;
    // true means go on.
    EXPECT_TRUE(box.page(3));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("印刷中...."));
    EXPECT_EQ(box.text(), QStringLiteral("印刷中....\n出力先 事務所プリンタ ( 2階 )\n3 ﾍﾟｰｼﾞ目を印刷中"));
    EXPECT_EQ(box.cancelButton()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    // VARNEL_PREVIEW_HOLD=<seconds> keeps the box on screen for a picture.
    if (const char* hold = std::getenv("VARNEL_PREVIEW_HOLD")) {
        // Events are processed while waiting so that the box stays painted; a value that is not a
        // number reads as 0 and ends the wait at once.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < std::atoi(hold) * 1000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // click() runs the button's handlers before it returns, so the very next page call already
    // answers false.
    box.cancelButton()->click();
    EXPECT_FALSE(box.page(4)) << "the output stops at the next page";
}

}  // namespace
