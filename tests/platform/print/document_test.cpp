// The print document: what it records, how the position moves, pages and
// paper, and a PDF written from it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QProcess>

#include "platform/print/document.h"
#include "platform/print/fonts.h"
#include "platform/print/render.h"
#include "support/scratch.h"

namespace document_test {

// At 10 points the fixed metrics give 100 twips to a half-width character, 200 to a full-width one
// and 200 to a line. The exact positions expected below are built from these numbers, so changing
// the size or the metrics here shifts them all.
printdoc::Document fixedDoc() {
    printdoc::Document d;
    d.setMetrics(printdoc::fixedMetrics());
    d.setFontSize(10);
    return d;
}

TEST(PrintDocument, TextMovesAcrossAndParagraphsMoveDown) {
    auto d = fixedDoc();
    d.startDoc();
    d.setCurrentX(1000);
    d.setCurrentY(2000);
    d.print("ABC");        // three half-width characters of 100 twips
    d.print("数量");       // two full-width ones of 200
    EXPECT_DOUBLE_EQ(d.currentX(), 1000 + 300 + 400);
    EXPECT_DOUBLE_EQ(d.currentY(), 2000);
    // An empty paragraph still ends the line: x goes back to 0, as no margins are set, and y moves
    // down one line height, 2000 + 200 = 2200.
    d.paragraph("");
    EXPECT_DOUBLE_EQ(d.currentX(), 0);
    EXPECT_DOUBLE_EQ(d.currentY(), 2200);
    const auto t = printdoc::texts(d);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].text, "数量");
    // Each print is recorded as a text of its own, at the position where it began: 1000 plus the
    // 300 twips of "ABC".
    EXPECT_DOUBLE_EQ(t[1].x, 1300);
    EXPECT_FLOAT_EQ(t[1].font.size, 10);
    EXPECT_DOUBLE_EQ(d.textWidth("H"), 100);
    EXPECT_DOUBLE_EQ(d.textHeight("H"), 200);
}

TEST(PrintDocument, PagesEndAndAbort) {
    auto d = fixedDoc();
    int ended = 0;
    // The counter is captured by reference and runs on through both documents below, so an end
    // reported for the aborted one would show as 2.
    d.onEnd = [&] { ++ended; };
    d.startDoc();
    d.print("1");
    d.newPage();
    d.print("2");
    EXPECT_TRUE(d.drawing());
    d.endDoc();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(d.complete());
    ASSERT_EQ(d.pages().size(), 2u);
    // Texts carry page numbers counted from 1, while the pages themselves are indexed from 0.
    EXPECT_EQ(printdoc::texts(d).back().page, 2);
    d.startDoc();
    d.print("x");
    d.killDoc();
    // Nothing is left after the abort, neither the page with "x" nor the two pages of the document
    // finished before it.
    EXPECT_TRUE(d.pages().empty());
    EXPECT_FALSE(d.complete());
    EXPECT_EQ(ended, 1) << "an aborted document goes nowhere";
}

// A twip is 1/1440 inch, so millimetres become twips by * 1440 / 25.4: the 210 mm of A4 are about
// 11905.5. Landscape swaps the two sides, and paper code 259 has to measure the same as A4.
TEST(PrintDocument, PaperSizesInTwipsAndMargins) {
    struct Case {
        int16_t paper;
        bool landscape;
        double width, height;
    } cases[] = {
        {printdoc::kPaperA4, false, 210 * 1440 / 25.4, 297 * 1440 / 25.4},
        {printdoc::kPaperA4, true, 297 * 1440 / 25.4, 210 * 1440 / 25.4},
        {printdoc::kPaperB5, true, 257 * 1440 / 25.4, 182 * 1440 / 25.4},
        {printdoc::kPaperB4, true, 364 * 1440 / 25.4, 257 * 1440 / 25.4},
        {259, true, 297 * 1440 / 25.4, 210 * 1440 / 25.4},
    };
    for (const Case& c : cases) {
        printdoc::Document d;
        d.setPaperSize(c.paper);
        d.setLandscape(c.landscape);
        EXPECT_NEAR(d.pageWidth(), c.width, 1e-6) << c.paper;
        EXPECT_NEAR(d.pageHeight(), c.height, 1e-6) << c.paper;
    }
    printdoc::Document d;
    // Page width and height are what the margins leave of the paper, here portrait A4 by default:
    // 240 twips go from the width and 240 + 240 from the height.
    d.setMargins(240, 240, 0, 240);
    EXPECT_NEAR(d.pageWidth(), 210 * 1440 / 25.4 - 240, 1e-6);
    EXPECT_NEAR(d.pageHeight(), 297 * 1440 / 25.4 - 480, 1e-6);
}

TEST(PrintDocument, ATextBlockStartsInsideTheMarginsAndRunsOntoNewPages) {
    auto d = fixedDoc();
    d.setMargins(240, 240, 0, 240);
    d.startDoc();
    std::string text;
    // A lone carriage return ends each line, and the one after the last line adds no empty text.
    // At 200 twips each, the 100 lines need 20000, but the page has about 16358 between its
    // margins, room for 81, so a second page must follow.
    for (int i = 0; i < 100; ++i) text += "No " + std::to_string(i) + "\r";
    d.textBlock(text);
    const auto t = printdoc::texts(d);
    ASSERT_EQ(t.size(), 100u);
    EXPECT_DOUBLE_EQ(t[0].x, 240);
    EXPECT_DOUBLE_EQ(t[0].y, 240);
    EXPECT_DOUBLE_EQ(t[1].y, 440);
    EXPECT_GT(d.pages().size(), 1u);
    // y is the top of a line, so its lower edge is y + 200. The printable area ends at the top
    // margin plus the page height, and the small slack absorbs floating-point rounding.
    for (const auto& e : t) EXPECT_LE(e.y + 200, 240 + d.pageHeight() + 1e-6) << e.text;
}

TEST(PrintDocument, LinesAndRectanglesKeepThePenAndFillInForce) {
    auto d = fixedDoc();
    d.startDoc();
    d.setPenWidth(21);
    d.setPenStyle(printdoc::kPenDash);
    d.line(0, 10, 100, 10);
    // Set only after the line was drawn: the rectangle has to carry this fill, and the line keeps
    // the pen that was in force when it was recorded.
    d.setFillStyle(printdoc::kFillCross);
    d.setFillColor(0x00C0C0C0);
    d.rectangle(0, 0, 500, 300, 200);
    // Only drawing adds an operation; the pen and fill setters add none, hence two.
    const auto& ops = d.pages().at(0).ops;
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].penWidth, 21);
    EXPECT_EQ(ops[0].penStyle, printdoc::kPenDash);
    EXPECT_EQ(ops[1].fillStyle, printdoc::kFillCross);
    EXPECT_DOUBLE_EQ(ops[1].radius, 200);
}

TEST(PrintFonts, WindowsNamesMapOntoJapaneseFonts) {
    for (const char* name : {"ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳＰ ゴシック"}) {
        const QString family = printdoc::substituteFamily(name);
        EXPECT_TRUE(family.startsWith("IPA") || family.startsWith("Noto")) << name;
    }
    // A name that needs no substitute comes back unchanged.
    EXPECT_EQ(printdoc::substituteFamily("DejaVu Sans"), "DejaVu Sans");
}

// The real metrics keep each width and height they measured: asked again, in
// any order and mixed with other fonts, a text has the width of its own font,
// the width a fresh measure gives, and a font its own height.
TEST(PrintFonts, MeasuredWidthsBelongToTheirFontAndText) {
    const printdoc::Font mincho{"ＭＳ 明朝", 11.0f, false, false};
    struct Case {
        printdoc::Font font;
        std::string text;
    };
    // The next four differ from the first in just one property each: size, bold, italic or family.
    // A kept width looked up without that property would come back for the wrong font. "1,234,56"
    // is the start of the text before it, and the empty text must measure as well.
    const Case cases[] = {
        {mincho, "工事明細"},
        {{"ＭＳ 明朝", 9.0f, false, false}, "工事明細"},
        {{"ＭＳ 明朝", 11.0f, true, false}, "工事明細"},
        {{"ＭＳ 明朝", 11.0f, false, true}, "工事明細"},
        {{"ＭＳ ゴシック", 11.0f, false, false}, "工事明細"},
        {mincho, "1,234,567"},
        {mincho, "1,234,56"},
        {mincho, ""},
    };
    // Builds new Qt metrics on each call, so the expected width owes nothing to values kept by the
    // object under test.
    const auto fresh = [](const Case& c) {
        return QFontMetricsF(printdoc::qtFont(c.font)).horizontalAdvance(QString::fromStdString(c.text));
    };
    const std::shared_ptr<printdoc::Metrics> metrics = printdoc::realMetrics();
    // The first round fills in the widths; the second asks for them again after all the other
    // fonts and texts have been measured.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.font.name + " " + std::to_string(c.font.size) + (c.font.bold ? " bold" : "") +
                         (c.font.italic ? " italic" : "") + " \"" + c.text + "\" round " + std::to_string(round));
            EXPECT_DOUBLE_EQ(metrics->textWidth(c.text, c.font), fresh(c));
            // The height is the font's pixel size, not the line height QFontMetricsF would report.
            EXPECT_DOUBLE_EQ(metrics->textHeight(c.font), printdoc::qtFont(c.font).pixelSize());
        }
    // Guards against the comparisons above passing with one width for both sizes: 11 and 9 points
    // must differ.
    EXPECT_NE(metrics->textWidth("工事明細", cases[0].font), metrics->textWidth("工事明細", cases[1].font));
}

TEST(PrintPdf, JapaneseTextIsWrittenWithItsFontEmbedded) {
    testsupport::ScratchDir dir;
    printdoc::Document d;
    d.setLandscape(true);
    d.startDoc();
    d.setFontName("ＭＳ 明朝");
    d.setFontSize(12);
    d.setCurrentX(1440);
    d.setCurrentY(1440);
    d.print("内訳表 直接工事費 12,345");
    d.rectangle(1000, 1000, 8000, 4000, 200);
    d.endDoc();
    const QString path = QString::fromStdString(dir.file("out.pdf"));
    ASSERT_TRUE(printdoc::writePdf(d, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    QProcess text;
    text.start("pdftotext", {path, "-"});
    // False when the program cannot start or runs past 20 seconds. The skip leaves the test here,
    // so the font checks below are not reached either; the file and its header have been checked
    // by then.
    if (!text.waitForFinished(20000)) GTEST_SKIP() << "pdftotext not available";
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("内訳表"));
    QProcess fonts;
    fonts.start("pdffonts", {path});
    ASSERT_TRUE(fonts.waitForFinished(20000));
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(list.contains("IPA") || list.contains("Noto")) << list.toStdString();
    EXPECT_TRUE(list.contains(" yes ")) << "embedded: " << list.toStdString();
}

TEST(PrintPdf, AFolderThatCannotBeWrittenIsReported) {
    printdoc::Document d;
    d.startDoc();
    d.endDoc();
    // Failure comes back as false, which the caller has to look at.
    EXPECT_FALSE(printdoc::writePdf(d, "/nonexistent-folder/x.pdf"));
}

}  // namespace
