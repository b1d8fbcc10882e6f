// The documents of the fixture job drawn through the preview window on the
// recording surface: every text at its column and line, by row kind.
#include <gtest/gtest.h>

#include <string>

#include "support/handed_print.h"
#include "print_fixture.h"
#include "platform/text/fixed_field.h"

namespace printtest {
namespace documents_test {

// A text field as stored: blank-padded to its width in CP932 bytes.
std::string stored(const char* text, int width) { return text::fitText(text, width); }
std::string amount(const std::string& digits) { return std::string(15 - digits.size(), ' ') + digits; }
std::string price(const std::string& digits) { return " " + std::string(13 - digits.size(), ' ') + digits + " "; }

using DocumentsTest = PrintFixture;

TEST_F(DocumentsTest, BreakdownRowsStandAtTheirColumnsAndLines) {
    handBreakdown();
    runJob(shell::kUchiPrintJob);
    ASSERT_TRUE(document().complete());
    ASSERT_EQ(document().pages().size(), 1u);
    const auto all = printed();
    EXPECT_FLOAT_EQ(all.front().font.size, 12.5f) << "A4 takes the print font to 12.5 points";
    expectPlaced(all, {
        {"header", "県道改良工事", 1, 10, 1.2},
        {"header", "第１工区", 1, 10, 2.2},
        {"header", "内訳表          作成Ｎｏ．1", 5, -3, 2.2},
        {"header", "種\u3000    \u3000    \u3000別", 1, 4, 5},
        {"header", "金\u3000\u3000\u3000額", 5, 4, 5},
        {"heading row", "道路工", 0, 1, 8},
        {"heading row", "計", 0, 30, 8},
        {"heading row", "････････････････････", 3, 4, 9},
        {"heading row", " " + amount("91,100"), 5, 0, 9},
        {"heading row", "100.0%", 6, 8, 8},
        {"heading row", "( 91%)", 6, 15, 8},
        {"basic line", stored("普通作業員", 30), 1, 1, 11},
        {"basic line", stored("人", 4), 2, 1, 12},
        {"basic line", "         2.5  ", 3, 0, 12},
        {"basic line", price("20,000"), 4, 0, 12},
        {"basic line", " " + amount("50,000"), 5, 0, 12},
        {"basic line", "       101", 6, 8, 10},
        {"basic line", " 54.9%", 6, 8, 11},
        {"quantity 1", stored("18-8-40", 30), 1, 1, 15},
        {"quantity 1", "         1    ", 3, 0, 15},
        {"quantity 1", " " + amount("15,000"), 5, 0, 15},
        {"composed job price", stored("型枠工", 30), 1, 1, 17},
        {"composed job price", price("2,175"), 4, 0, 18},
        {"composed job price", " " + amount("26,100"), 5, 0, 18},
        {"composed job price", " 第   45号表", 6, 0, 18},
        {"total row", "直接工事費\u3000計", 0, 1, 20},
        {"total row", "********************", 3, 4, 21},
        {"total row", " " + amount("91,100"), 5, 0, 21},
        {"total row", "諸経費率 (", 6, 6, 20},
    });
    // Texts that follow on the same line: the mark after the code, the rate after its label.
    const auto* a = find(all, " A");
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->x, colX(6, 8) + 10 * kCell);
    const auto* rate = find(all, "  9%)");
    ASSERT_NE(rate, nullptr);
    EXPECT_DOUBLE_EQ(rate->x, colX(6, 6) + 10 * kCell);
    // A quantity of exactly 1 shows the amount only.
    EXPECT_EQ(find(all, price("15,000")), nullptr);
    // The company name ends at the table's right edge under the frame.
    const auto* company = find(all, "東西建設株式会社");
    ASSERT_NE(company, nullptr);
    EXPECT_DOUBLE_EQ(company->x, kCols[7] - 16 * kCell);
    EXPECT_DOUBLE_EQ(company->y, lineY(34.3));
}

TEST_F(DocumentsTest, TableFrameOfAPage) {
    handBreakdown();
    runJob(shell::kUchiPrintJob);
    const auto& ops = document().pages().at(0).ops;
    std::vector<printdoc::Op> rects, lines;
    for (const auto& op : ops) {
        if (op.kind == printdoc::Op::Kind::Rect) rects.push_back(op);
        if (op.kind == printdoc::Op::Kind::Line) lines.push_back(op);
    }
    const double x0 = kCols[0] - kCell / 2, x7 = kCols[7] - kCell / 2;
    ASSERT_EQ(rects.size(), 2u);
    // The shaded band over the column heads (lines 4 to 7), then the outer frame (lines 1 to 34).
    EXPECT_EQ(rects[0].fillStyle, printdoc::kFillSolid);
    EXPECT_DOUBLE_EQ(rects[0].y1, lineY(4));
    EXPECT_DOUBLE_EQ(rects[0].y2, lineY(7));
    EXPECT_DOUBLE_EQ(rects[1].x1, x0);
    EXPECT_DOUBLE_EQ(rects[1].x2, x7);
    EXPECT_DOUBLE_EQ(rects[1].y1, lineY(1));
    EXPECT_DOUBLE_EQ(rects[1].y2, lineY(34));
    EXPECT_DOUBLE_EQ(rects[1].radius, 200);
    EXPECT_EQ(rects[1].penWidth, 10);
    // Five vertical rulings (columns 2 to 6) and ten horizontal ones.
    ASSERT_EQ(lines.size(), 15u);
    for (int i = 2; i <= 6; ++i) {
        const auto& l = lines[static_cast<std::size_t>(i - 2)];
        EXPECT_DOUBLE_EQ(l.x1, kCols[i] - kCell / 2);
        EXPECT_DOUBLE_EQ(l.y1, lineY(4));
        EXPECT_DOUBLE_EQ(l.y2, lineY(34));
    }
    for (int k = -1; k <= 8; ++k) {
        const auto& l = lines[static_cast<std::size_t>(5 + k + 1)];
        EXPECT_DOUBLE_EQ(l.y1, lineY(3 * (k + 2) + 1));
        EXPECT_DOUBLE_EQ(l.x1, x0);
        EXPECT_DOUBLE_EQ(l.x2, x7);
    }
}

TEST_F(DocumentsTest, DetailSheetRowsAndClosingArithmetic) {
    handSheet();
    runJob(shell::kMeiPrintJob);
    ASSERT_TRUE(document().complete());
    ASSERT_EQ(document().pages().size(), 1u);
    const auto all = printed();
    // 10,600 + 3,150 + 5 % of 13,750 (687) = 14,437; 諸雑費 to three digits 63
    // makes 14,500; × 1.5 = 21,750; per unit of 10: 2,175.
    expectPlaced(all, {
        {"header", "      第     45号表", 0, 0, 2},
        {"header", "明細表               10m2    当り", 5, 2, 2},
        {"priced line", stored("普通作業員", 30), 1, 0, 8},
        {"priced line", "         0.53 ", 3, 0, 9},
        {"priced line", price("20,000"), 4, 0, 9},
        {"priced line", amount("10,600") + " ", 5, 0, 9},
        {"priced line", "       101", 6, 8, 7},
        {"priced line", amount("3,150") + " ", 5, 0, 12},
        {"rate line", "機械損料", 1, 0, 14},
        {"rate line", "％", 2, 1, 15},
        {"rate line", "         5    ", 3, 0, 15},
        {"rate line", amount("687") + " ", 5, 0, 15},
        {"諸雑費", "諸\u3000雑\u3000費", 1, 0, 17},
        {"諸雑費", "式", 2, 1, 18},
        {"諸雑費", "         1    ", 3, 0, 18},
        {"諸雑費", amount("63") + " ", 5, 0, 18},
        {"total", "計", 1, 0, 20},
        {"total", amount("14,500") + " ", 5, 0, 21},
        {"multiplier", "×", 1, 0, 23},
        {"multiplier", "         1.5  ", 3, 0, 24},
        {"total after ×", amount("21,750") + " ", 5, 0, 27},
        {"per unit", "m2    当り", 1, 0, 29},
        {"per unit", amount("2,175") + " ", 5, 0, 30},
    });
    // The sheet's name and specification follow forty blanks, as stored.
    EXPECT_NE(find(all, std::string(40, ' ') + "型枠工" + std::string(24, ' ')), nullptr);
    // A one-page sheet has no page number.
    EXPECT_EQ(find(all, "(1)"), nullptr);
}

TEST_F(DocumentsTest, ASheetOverTwoPagesNumbersBoth) {
    shell::state().PrintRowsPerPage = 4;
    handSheet();
    runJob(shell::kMeiPrintJob);
    ASSERT_EQ(document().pages().size(), 2u);
    const auto all = printed();
    expectPlaced(all, {
        {"page break", "(1)", 0, 26, 2, 1},
        {"last page", "(2)", 0, 26, 2, 2},
        {"page 2 header", "      第     45号表", 0, 0, 2, 2},
        {"page 2 row 1", "計", 1, 0, 8, 2},
        {"page 2 row 4", amount("2,175") + " ", 5, 0, 18, 2},
    });
}

// Singles print by their pattern as the decimals they show: a line's share
// of 12.45 % to one decimal is 12.5 %, a multiplier of 1.0005 to three
// decimals is 1.001 (half up by hand; their binary floats lie below).
TEST_F(DocumentsTest, SinglesPrintAsTheDecimalsTheyShow) {
    handBreakdown();
    testsupport::handedPrint().PrintLineRatios[2] = 12.45f;
    runJob(shell::kUchiPrintJob);
    expectPlaced(printed(), {{"basic line", " 12.5%", 6, 8, 11}});

    store::TankaRecordB sheet45 = store::GetTankaB(job::ShownJobFiles(), sheetRecord);
    sheet45.Multiplier = 1.0005f;
    store::WriteTankaB(job::ShownJobFiles(), sheetRecord, sheet45);
    handSheet();
    runJob(shell::kMeiPrintJob);
    expectPlaced(printed(), {{"multiplier", "         1.001", 3, 0, 24}});
}

TEST_F(DocumentsTest, QuotationCoverTotalAndDateLine) {
    runJob(shell::kCover2PrintJob);
    ASSERT_TRUE(document().complete());
    const auto all = printed();
    // Cover 2: a column is "H" wide (125), a line "H" high (250); 10 columns
    // from the left, 6 lines from the top.
    auto col = [](double x) { return 1250 + x * 125; };
    auto line = [](double y) { return 1500 + y * 250; };
    const auto* total = find(all, "御見積総額          \u00a5110,000 －  ");
    ASSERT_NE(total, nullptr);
    EXPECT_DOUBLE_EQ(total->x, col(2));
    EXPECT_DOUBLE_EQ(total->y, line(19));
    EXPECT_FLOAT_EQ(total->font.size, 14.5f);
    std::string date;
    for (const auto& e : all)
        if (e.y == line(7) && e.x >= col(90)) date += e.text;
    EXPECT_EQ(date, "2024 年  4 月  1 日");
    EXPECT_NE(find(all, "御\u3000見\u3000積\u3000金\u3000額         \u00a5100,000 －"), nullptr);
    EXPECT_NE(find(all, "消費税・地方消費税          \u00a510,000 －"), nullptr);
    const auto* company = find(all, "東西建設株式会社");
    ASSERT_NE(company, nullptr);
    EXPECT_DOUBLE_EQ(company->x, col(76));
    EXPECT_DOUBLE_EQ(company->y, line(17.5));
    EXPECT_EQ(company->font.name, "ＭＳ ゴシック");
}

}  // namespace
}  // namespace printtest

namespace printtest {
namespace documents_test {

// The paper rule: the size the table is drawn with, and the print font
// restored after the job.
TEST_F(PrintFixture, PaperRuleOfThePrintFont) {
    struct Case {
        int16_t paper;
        double stored;
        float drawn;
    } cases[] = {
        {ui::kPaperA4, 10, 12.5f}, {259, 14, 12.5f},     {ui::kPaperB5, 12, 10.8f},
        {ui::kPaperB5, 10, 10.0f}, {ui::kPaperB4, 11, 10.8f}, {ui::kPaperB4, 14, 14.0f},
    };
    handBreakdown();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.paper) + " " + std::to_string(c.stored));
        ui::printer().PaperSize = c.paper;
        shell::state().PrintFontSize = c.stored;
        runJob(shell::kUchiPrintJob);
        const auto all = printed();
        const auto* head = find(all, "県道改良工事");
        ASSERT_NE(head, nullptr);
        EXPECT_FLOAT_EQ(head->font.size, c.drawn);
        EXPECT_EQ(shell::state().PrintFontSize, c.stored);
    }
}

// The change-estimate form: 当初 above 変更 on every row, the initial direct
// cost in the total row.
TEST_F(PrintFixture, ChangeEstimateFormShowsInitialAboveCurrent) {
    testsupport::handedPrint().ChangePrintMode = 1;
    job::state().JobRecordBuffer.DirectCost = {80000, 91100};
    handBreakdown();
    runJob(shell::kUchiPrintJob);
    const auto all = printed();
    auto at = [&](const std::string& text, int col, double cells, double line) {
        SCOPED_TRACE(text);
        const auto it = std::find_if(all.begin(), all.end(), [&](const printdoc::TextEntry& e) {
            return e.text == text && e.y == lineY(line);
        });
        ASSERT_NE(it, all.end());
        EXPECT_DOUBLE_EQ(it->x, colX(col, cells));
    };
    at("当初", 3, -0.5, 4.3);
    at("変更", 3, -0.5, 5.8);
    // Line 101 in row 2 (lines 10 to 12): initial quantity, price and amount
    // on the middle line, current ones on the bottom line.
    at("         2.5  ", 3, 0, 11);
    at("         2.5  ", 3, 0, 12);
    at(" " + std::string(9, ' ') + "50,000", 5, 0, 11);
    // A quantity of 1 is printed in the change-estimate form too, and its
    // zero unit price is left out only because the quantity is 1.
    at("         1    ", 3, 0, 14);
    at(" " + std::string(9, ' ') + "80,000", 5, 0, 20);
}

// A basic sheet: lines of nMEI.mas, each line's price by the record handed over.
TEST_F(PrintFixture, BasicSheetTakesItsLinePricesByRecord) {
    store::TankaRecordA sheet;
    sheet.Code = 601;
    sheet.Name = "基本明細";
    sheet.Unit = "式";
    sheet.MeisaiMark = "+";
    const int32_t own = store::AppendTankaA(sheet);
    store::MeiLineRecordA line;
    line.OwnerCode = 601;
    line.ComponentCode = 102;
    line.Quantity = 3;
    const int32_t lineRec = store::AppendMeiLineA(line);
    auto& h = testsupport::handedPrint();
    h.UseTankaB = 0;
    h.PrintSheetRecord = own;
    h.PrintRecordList = {0, lineRec};
    h.PrintPriceRecordList = {0, 2};  // 102 is the second basic price
    runJob(shell::kMeiPrintJob);
    const auto all = printed();
    EXPECT_NE(find(all, text::fitText("生コンクリート", 30)), nullptr) << "the name as stored";
    EXPECT_NE(find(all, "m3"), nullptr) << "the unit of a basic price is trimmed";
    EXPECT_NE(find(all, std::string(9, ' ') + "45,000 "), nullptr);
    EXPECT_NE(find(all, "       102"), nullptr);
    EXPECT_NE(find(all, " A"), nullptr);
    EXPECT_EQ(print::state().SheetAmountTotal, 45000);
    EXPECT_EQ(preview().JobTitle, "基本単価\u3000明細表 印刷");
}

// The continuous print with both covers: the company lines of the covers
// stand in their own fonts, everything else of every document in the print
// font, whatever the last company line left in force (here a bold Gothic).
TEST_F(PrintFixture, ContinuousPrintReturnsToThePrintFontAfterTheCovers) {
    auto& company = job::state().CompanyBuffer;
    company.CompanyLine = {"東西建設株式会社", "代表取締役　東西太郎", "東西市中央１－１", "TEL 0123-45-6789",
                           "FAX 0123-45-6780", "", ""};
    company.CompanyLineBold[4] = -1;
    company.CompanyLineItalic[2] = -1;
    auto& sh = shell::state();
    sh.PrintFontBold = 0;
    sh.PrintFontItalic = 0;
    handBreakdown();
    testsupport::handedPrint().ContinuousPrintMode = 3;
    runJob(shell::kContinuousPrintJob);
    const auto all = printed();
    ASSERT_GE(document().pages().size(), 5u) << "two covers, the breakdown, the statement, sheet 45";
    int companyTexts = 0;
    for (const auto& e : all) {
        SCOPED_TRACE("page " + std::to_string(e.page) + ": \"" + e.text + "\"");
        const auto line = std::find(company.CompanyLine.begin(), company.CompanyLine.end(), e.text);
        if (e.page <= 2 && line != company.CompanyLine.end() && !e.text.empty()) {
            const auto k = static_cast<std::size_t>(line - company.CompanyLine.begin());
            EXPECT_EQ(e.font.name, "ＭＳ ゴシック");
            EXPECT_EQ(e.font.bold, k == 4);
            EXPECT_EQ(e.font.italic, k == 2);
            ++companyTexts;
            continue;
        }
        EXPECT_EQ(e.font.name, "ＭＳ 明朝");
        EXPECT_FALSE(e.font.bold);
        EXPECT_FALSE(e.font.italic);
    }
    EXPECT_EQ(companyTexts, 1 + 5) << "cover 1's name line and cover 2's block";
}

// The outer frame is solid on every page of a document and in the next
// document of the session, without a shaded band (which would set the style
// itself) and after the dashed rulings of the page before.
TEST_F(PrintFixture, TableFrameIsSolidOnEveryPageAndInTheNextDocument) {
    shell::state().PrintShadeColor = 0;
    // The breakdown of two pages: its lines three more times.
    const auto breakdown = [] {
        handBreakdown();
        auto& list = testsupport::handedPrint().PrintRecordList;
        for (int i = 0; i < 3; ++i) list.insert(list.end(), {2, 3, 4});
    };
    struct Doc {
        const char* job;
        std::size_t pages;
    };
    for (const Doc d : {Doc{shell::kUchiPrintJob, 2}, Doc{shell::kMeiPrintJob, 1}, Doc{shell::kUchiPrintJob, 2}}) {
        SCOPED_TRACE(d.job);
        if (d.job == shell::kMeiPrintJob)
            handSheet();
        else
            breakdown();
        runJob(d.job);
        const auto& pages = document().pages();
        ASSERT_EQ(pages.size(), d.pages);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            int frames = 0, dashed = 0;
            for (const auto& op : pages[p].ops) {
                if (op.kind == printdoc::Op::Kind::Rect) {
                    ++frames;
                    EXPECT_NE(op.penStyle, printdoc::kPenDash) << "page " << p + 1;
                }
                dashed += op.kind == printdoc::Op::Kind::Line && op.penStyle == printdoc::kPenDash;
            }
            EXPECT_GE(frames, 1) << "page " << p + 1;
            EXPECT_GT(dashed, 0) << "the rulings stay dashed";
        }
    }
}

// Twenty continuous-print previews with both covers in a row, the preview
// on screen and painted while each job adds its pages (the job lets events
// run between lines) and again when it is complete.
TEST_F(PrintFixture, TwentyContinuousPreviewsInARow) {
    handBreakdown();
    std::size_t pages = 0;
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE(run);
        testsupport::handedPrint().ContinuousPrintMode = 3;
        runJob(shell::kContinuousPrintJob);
        ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
        print::tanka_p& p = preview();
        ASSERT_TRUE(document().complete());
        if (run == 1) pages = document().pages().size();
        EXPECT_EQ(document().pages().size(), pages);
        EXPECT_TRUE(p.isVisible());
        p.view->setFit(run % 2 ? printdoc::PreviewView::Fit::TwoPages : printdoc::PreviewView::Fit::Thumbnails);
        p.view->viewport()->repaint();
        EXPECT_FALSE(p.view->grab().isNull());
    }
    EXPECT_GE(pages, 5u);
}

}  // namespace
}  // namespace printtest
