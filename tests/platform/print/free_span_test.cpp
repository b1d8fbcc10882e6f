// The free stretch of a line a figure may take, on pages whose things were
// drawn in any order: what shows of each text on the line (its blanks left
// out), a taller text that starts above the line and reaches into it, the
// rules crossing the line unless a white rectangle drawn later covers them;
// other lines and other pages pass over. The widths of the fixed metrics are
// 10 twips a point for each byte, a line 20 twips a point high.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/print/document.h"
#include "platform/print/fitting.h"

namespace free_span_test {

using printdoc::Document;
using printdoc::Span;

constexpr double kGap = 50;

// A document of fixed widths, a page begun, the font 10 points (a byte 100
// twips wide, a line 200 twips high).
Document page() {
    Document doc;
    doc.setMetrics(printdoc::fixedMetrics());
    doc.startDoc();
    doc.setFontSize(10);
    return doc;
}

void text(Document& doc, double x, double y, const std::string& t, float size = 10) {
    const float was = doc.fontSize();
    doc.setFontSize(size);
    doc.setCurrentX(x);
    doc.setCurrentY(y);
    doc.print(t);
    doc.setFontSize(was);
}

TEST(FreeSpan, TheLineAFigureMayTakeLeavesOutWhatShowsBesideItAndTheRules) {
    struct Case {
        const char* name;
        std::function<void(Document&)> draw;
        double left, right;  // the span the look at y 1000 between 0 and 9000, anchored at 4000, finds
    };
    const Case cases[] = {
        {"nothing on the line", [](Document&) {}, 0, 9000},
        {"a name before, a figure after",
         [](Document& d) {
             text(d, 500, 1000, "ABCD");    // 500..900
             text(d, 6000, 1000, "12,345");  // 6000..6600
         },
         900 + kGap, 6000 - kGap},
        {"blanks at either end of a text are not what shows",
         [](Document& d) {
             text(d, 500, 1000, "AB      ");   // shows 500..700
             text(d, 5000, 1000, "   345");    // shows 5300..5600
         },
         700 + kGap, 5300 - kGap},
        {"texts of other lines and pages pass over",
         [](Document& d) {
             text(d, 500, 1000, "AB");  // on the line, on the first page
             d.newPage();
             text(d, 500, 1300, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ");  // the line below
             text(d, 500, 600, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ");   // the line above
         },
         0, 9000},
        {"a taller text starting above the line reaches into it",
         [](Document& d) {
             text(d, 6000, 1000, "9");
             text(d, 1000, 700, "AB", 30);  // 600 twips high: 700..1300
         },
         1000 + 600 + kGap, 6000 - kGap},
        {"drawn out of the order of the lines",
         [](Document& d) {
             text(d, 500, 3000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
             text(d, 500, 1000, "ABC");
             text(d, 500, 200, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
             text(d, 7000, 1000, "X");
         },
         800 + kGap, 7000 - kGap},
        {"rules crossing the line, one covered by a white rectangle drawn later",
         [](Document& d) {
             d.line(2000, 0, 2000, 5000);
             d.line(8000, 500, 8000, 1500);
             d.line(3000, 0, 3000, 5000);
             d.setFillStyle(printdoc::kFillSolid);
             d.setFillColor(0xFFFFFF);
             d.setPenStyle(printdoc::kPenNone);
             d.rectangle(2900, 900, 3100, 1300);
         },
         2000 + kGap, 8000 - kGap},
        {"a rule on another line and a level one pass over",
         [](Document& d) {
             d.line(2000, 3000, 2000, 5000);
             d.line(0, 1100, 9000, 1100);
         },
         0, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = page();
        // A look before the things are drawn sees none of them, and the
        // look after sees every one drawn since.
        EXPECT_EQ(printdoc::FreeSpan(doc, 1000, 0, 9000, 4000, kGap).left, 0);
        c.draw(doc);
        const Span s = printdoc::FreeSpan(doc, 1000, 0, 9000, 4000, kGap);
        EXPECT_EQ(s.left, c.left);
        EXPECT_EQ(s.right, c.right);
        // A copy of the document looks at its own things.
        const Document copy = doc;
        const Span again = printdoc::FreeSpan(copy, 1000, 0, 9000, 4000, kGap);
        EXPECT_EQ(again.left, c.left);
        EXPECT_EQ(again.right, c.right);
    }
}

}  // namespace free_span_test
