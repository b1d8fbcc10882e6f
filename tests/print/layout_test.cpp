// The layout helpers on a bare document: columns and offsets, the frame in
// its variants, the ruling of printed lists and the recurring cells.
#include <gtest/gtest.h>

#include <cmath>

#include "job/state.h"
#include "platform/print/document.h"
#include "platform/text/fixed_field.h"
#include "print/layout.h"
#include "print/state.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace layout_test {

// Each test sets the shared shell, job, store and print state by hand, calls layout helpers on a
// fresh document and reads back the operations it recorded, so positions can be checked as plain
// numbers. The states are global, hence the reset before and after each test. Cell width and line
// height go in first, SetPrintColumns and then ScalePrintColumns turn them into offsets and
// columns, and the drawing helpers use the result. Loops that draw open a new page for each case
// and check only that page or its last text.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        shell::state().reset();
        job::state().reset();
        store::state().reset();
        print::state().reset();
        doc.setMetrics(printdoc::fixedMetrics());
        doc.setLandscape(true);
        doc.startDoc();
    }
    void TearDown() override {
        shell::state().reset();
        job::state().reset();
        store::state().reset();
        print::state().reset();
    }
    // A cell of 100 twips and a line of 300 at column 0 = 1000 and so on.
    void cells(double cw, double lh) {
        print::state().PrintCharWidth = cw;
        print::state().PrintLineHeight = lh;
    }
    std::vector<printdoc::TextEntry> texts() const { return printdoc::texts(doc); }
    // Collects one kind of operation from the last page in drawing order; assertions that index
    // into the result depend on that order. A page must exist, since back() is called without a
    // check.
    std::vector<printdoc::Op> ops(printdoc::Op::Kind kind) const {
        std::vector<printdoc::Op> out;
        for (const auto& op : doc.pages().back().ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    printdoc::Document doc;
};

TEST_F(Layout, TopOffsetAndColumnsOnThePage) {
    // At a line height of 300 the top sits at 750, two and a half lines down. A start offset of 9
    // adds 270 and -9 takes 270 off, so one unit is 30 twips.
    struct Case {
        int16_t start;
        double lh, top;
    } tops[] = {{-9, 300, 480}, {0, 300, 750}, {9, 300, 1020}};
    for (const Case& c : tops) {
        shell::state().PrintStartOffset = c.start;
        cells(100, c.lh);
        print::SetPrintColumns();
        EXPECT_EQ(print::state().PrintTopOffset, c.top) << c.start;
    }
    // A4 landscape is 16838 twips wide; 120 cells of 100 leave 4838:
    // the table starts one cell plus half of that from the left.
    cells(100, 300);
    print::SetPrintColumns();
    print::ScalePrintColumns(doc, 7);
    // A reference into the state, not a copy: the checks further down see the values of each later
    // ScalePrintColumns call through it.
    const auto& col = print::state().PrintColumns;
    EXPECT_EQ(print::state().PrintLeftOffset, 100 + 2419);
    EXPECT_EQ(col[0], 2519);
    EXPECT_EQ(col[2], 2519 + 4000);
    EXPECT_EQ(col[7], 2519 + 12000);
    // Five per cent more page width moves the table right.
    shell::state().PrintWidthAdjust = 5;
    print::SetPrintColumns();
    print::ScalePrintColumns(doc, 7);
    EXPECT_GT(col[0], 2519);
    // A table wider than the page starts half a cell from the edge.
    shell::state().PrintWidthAdjust = 0;
    // 120 cells of 150 make 18,000 twips, more than the page has, so there is no spare width to
    // halve and the last column is held to the page width instead of landing at 75 + 18,000.
    cells(150, 300);
    print::SetPrintColumns();
    print::ScalePrintColumns(doc, 7);
    EXPECT_EQ(print::state().PrintLeftOffset, 75);
    EXPECT_EQ(col[7], std::lround(150 + (doc.pageWidth() - 5)));
}

TEST_F(Layout, FrameVariants) {
    // The expected lines follow from the row height: a shaded band is the second row, from lines +
    // 1 to 2 × lines + 1, and the frame ends at 1 + lines × (rows + 2). For 2 lines and 14 rows
    // this gives 3, 5 and 33; for 3 lines and 9 rows 4, 7 and 34.
    struct Case {
        int16_t lines, rows, shade, corners, noPrice;
        double bandTop, bandBottom, frameBottom;
        bool band, company;
        double radius;
    } cases[] = {
        {2, 14, 3, 0, 0, 3, 5, 33, true, true, 200},
        {3, 9, 1, 1, 0, 4, 7, 34, true, true, 0},
        {3, 9, 0, 0, 1, 0, 0, 34, false, false, 200},
    };
    cells(100, 300);
    job::state().CompanyBuffer.CompanyLine[0] = "東西建設";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines, shade " + std::to_string(c.shade));
        auto& sh = shell::state();
        sh.PrintLinesPerRow = c.lines;
        sh.PrintRowsPerPage = c.rows;
        sh.PrintShadeColor = c.shade;
        sh.PrintFrameCorners = c.corners;
        job::state().PriceOmitPrint = c.noPrice;
        print::SetPrintColumns();
        print::ScalePrintColumns(doc, 7);
        doc.newPage();
        print::DrawTableFrame(doc);
        const auto rects = ops(printdoc::Op::Kind::Rect);
        // The band comes first when there is one, so back() is the frame in all three cases.
        ASSERT_EQ(rects.size(), c.band ? 2u : 1u);
        if (c.band) {
            EXPECT_DOUBLE_EQ(rects[0].y1, print::LineY(c.bandTop));
            EXPECT_DOUBLE_EQ(rects[0].y2, print::LineY(c.bandBottom));
        }
        EXPECT_DOUBLE_EQ(rects.back().y1, print::LineY(1));
        EXPECT_DOUBLE_EQ(rects.back().y2, print::LineY(c.frameBottom));
        EXPECT_DOUBLE_EQ(rects.back().radius, c.radius);
        EXPECT_EQ(ops(printdoc::Op::Kind::Line).size(), 5u + c.rows + 1u);
        // The texts cover every page so far, so the last entry's page is compared with the page
        // count; otherwise the company name of an earlier case would pass for one on this page.
        EXPECT_EQ(!printdoc::texts(doc).empty() && printdoc::texts(doc).back().page ==
                                                       static_cast<int>(doc.pages().size()),
                  c.company);
    }
}

TEST_F(Layout, RulingOfAPrintedList) {
    cells(100, 240);
    print::state().PrintTopOffset = 600;
    print::state().PrintColumns = {1000, 2000, 3000};
    print::DrawPrintGrid(doc, 2, 2);
    const auto lines = ops(printdoc::Op::Kind::Line);
    // Two columns need three verticals and two rows three horizontals, verticals first. Each
    // vertical stands half a cell, 50 twips, left of its column's start.
    ASSERT_EQ(lines.size(), 3u + 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(lines[static_cast<std::size_t>(i)].x1, 1000 + 1000 * i - 50);
        EXPECT_DOUBLE_EQ(lines[static_cast<std::size_t>(i)].y1, 900);
        EXPECT_DOUBLE_EQ(lines[static_cast<std::size_t>(i)].y2, 1620);
    }
    // The first rule is 300 below the top offset of 600 and the rows are 360 high, one and a half
    // lines of 240: 900, 1,260, 1,620.
    EXPECT_DOUBLE_EQ(lines[3].y1, 900);
    EXPECT_DOUBLE_EQ(lines[4].y1, 1260);
    EXPECT_DOUBLE_EQ(lines[5].y1, 1620);
    EXPECT_DOUBLE_EQ(lines[5].x2, 3000 - 50);
}

TEST_F(Layout, CodeColumnOfABasicPrice) {
    // The code is right-aligned in ten characters; kind 1 prints AB-1 in place of 123, and kind 3
    // leaves the code out but keeps the A. The mark "+" adds the T. codeOff suppresses the whole
    // column, memo included. A memo flagged "1" prints without its leading blanks, except where
    // ratioOff is set and a row has just 2 lines.
    struct Case {
        int16_t codeKind, codeOff, ratioOff, lines;
        const char* code2;
        const char* mark;
        const char* memoPrint;
        std::vector<std::string> printed;
    } cases[] = {
        {0, 0, 0, 3, "", "+", " ", {"       123", " AT"}},
        {1, 0, 0, 3, "", " ", " ", {"       123", " A"}},
        {1, 0, 0, 3, "AB-1", " ", " ", {"      AB-1", " A"}},
        {3, 0, 0, 3, "", " ", " ", {" A"}},
        {0, 1, 0, 3, "", "+", "1", {}},
        {0, 0, 1, 2, "", " ", "1", {"       123", " A"}},
        {0, 0, 1, 3, "", " ", "1", {"       123", " A", "メモ"}},
        {0, 0, 0, 2, "", " ", "1", {"       123", " A", "メモ"}},
    };
    cells(100, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.codeKind) + "/" + std::to_string(c.codeOff) + "/" + std::to_string(c.lines));
        store::state().CodeKind = c.codeKind;
        job::state().CodePrintOff = c.codeOff;
        job::state().KoseiPrintOff = c.ratioOff;
        shell::state().PrintLinesPerRow = c.lines;
        store::TankaRecordA a;
        a.Code = 123;
        a.Code2 = c.code2;
        a.MeisaiMark = c.mark;
        a.Memo = "  メモ";
        a.MemoPrint = c.memoPrint;
        doc.newPage();
        print::PrintCodeColumn(doc, a);
        std::vector<std::string> got;
        for (const auto& e : printdoc::texts(doc))
            if (e.page == static_cast<int>(doc.pages().size())) got.push_back(e.text);
        EXPECT_EQ(got, c.printed);
    }
}

TEST_F(Layout, SheetReferenceAndBracketAmounts) {
    cells(100, 300);
    shell::state().PrintLinesPerRow = 3;
    print::state().PrintRow = 1;
    store::TankaRecordB b;
    b.Code = 45;
    print::PrintSheetReference(doc, b);
    EXPECT_TRUE(printdoc::texts(doc).empty()) << "a price without a sheet has no reference";
    b.MeisaiMark = "+";
    print::PrintSheetReference(doc, b);
    ASSERT_EQ(printdoc::texts(doc).size(), 1u);
    EXPECT_EQ(printdoc::texts(doc)[0].text, " 第   45号表");
    EXPECT_DOUBLE_EQ(printdoc::texts(doc)[0].y, print::LineY(2 * 3 + 2));

    // Mode 1 sets round brackets, 2 square ones, 0 a blank on either side, which keeps the digits
    // in line with bracketed amounts, and -1 neither. 3.125 is exact in binary, so 3.13 shows a
    // half being rounded up.
    struct Case {
        double value;
        int mode;
        std::string text;
    } amounts[] = {
        // 13 columns and a point for one decimal, 16 for two; whole amounts in 13.
        {1234.5, 1, "(" + std::string(8, ' ') + "1,234.5)"},
        {12.25, 0, " " + std::string(11, ' ') + "12.25 "},
        {0, 2, "[" + std::string(12, ' ') + "0]"},
        {3.125, -1, std::string(12, ' ') + "3.13"},
        {20000, 0, " " + std::string(7, ' ') + "20,000 "},
    };
    for (const Case& c : amounts) {
        doc.newPage();
        print::PrintBracketAmount(doc, c.value, c.mode);
        EXPECT_EQ(printdoc::texts(doc).back().text, c.text) << c.value;
    }
}


// A figure wider than its field keeps the field's right end: it takes the
// blanks of its cell to the left, as far as half a cell from the column's
// rule, and is narrowed (standing on the line) only where that is too
// little. Fixed metrics at 11 points: a character 110 twips, a line 220.
TEST_F(Layout, AFigureWiderThanItsFieldKeepsTheRightEndOfItsField) {
    cells(110, 300);
    auto& cols = print::state().PrintColumns;
    cols = {};
    cols[0] = 1000;
    cols[1] = 2000;  // the rule left of column 1 at 1945
    cols[2] = 4000;
    // A field ends at x + field × 110. In the third case that is 2,220 + 880 = 3,100; ten
    // characters take 1,100, so the text starts at 2,000, right of the rule at 1,945, and keeps 11
    // points. The fourth would start at 3,100 - 1,430 = 1,670, beyond the rule. It is narrowed to
    // the room from the column's start: 1,100 / 13 = 84.6 twips a character, taken down to 84,
    // which is 8.4 points.
    struct Case {
        const char* what;
        double x;
        std::string text;
        std::size_t field;
        double atX, atY;
        float size;
    } cases[] = {
        {"fits its field", 2000, "  1,234", 7, 2000, 1000, 11},
        {"exactly its field", 2000, "1,234,567", 9, 2000, 1000, 11},
        {"two over, into the blanks before its field", 2220, "12,345,678", 8, 2000, 1000, 11},
        // 13 characters in the 10 from the column's start to the field's end
        // (3100): 8.4 points, 1092 twips wide, its foot on the line's.
        {"three over from the column's start", 2000, "1,234,567,890", 10, 3100 - 13 * 84, 1000 + 220 - 168, 8.4f},
        // 15 in 12: 8.8 points fill the 1320 twips.
        {"a framed one", 2000, "(1,234,567,890)", 12, 2000, 1000 + 220 - 176, 8.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.newPage();
        print::PrintFigure(doc, c.x, 1000, c.text, c.field);
        const auto all = printdoc::texts(doc);
        ASSERT_FALSE(all.empty());
        const printdoc::TextEntry& e = all.back();
        EXPECT_EQ(text::trimBlanks(e.text), text::trimBlanks(c.text));
        EXPECT_NEAR(e.x, c.atX, 1e-3);
        EXPECT_NEAR(e.y, c.atY, 1e-3);
        EXPECT_FLOAT_EQ(e.font.size, c.size);
        EXPECT_FLOAT_EQ(doc.fontSize(), 11) << "the document's font is back";
    }
}

}  // namespace
