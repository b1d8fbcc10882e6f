// The breakdown written into the export grid on the print fixture's job
// (a 大計 row of 91,100, 101 × 2.5, 102 × 1 and the composed job price 45 ×
// 12): the page geometry of the grid and the cells of each line, read back
// from the saved workbook.
#include <gtest/gtest.h>

#include "platform/sheet/xlsx.h"
#include "print/excel_page.h"
#include "print/excel_uchi.h"
#include "print_fixture.h"
#include "support/xlsx_reader.h"

namespace {

using printtest::PrintFixture;

class ExcelBreakdown : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        print::SetupExcelSheet(x);
        x.grid.setRowCount(40);  // the quotation cover's rows
        handBreakdown();
        auto& s = print::state();
        s.PrintRow = 0;
        s.PrintPage = 1;
    }
    void writeLine(int32_t n, int row) {
        const store::UchiLine l = store::GetUchiLine(n);
        print::ExcelUchiLine(x, l.line, l.ext);
        print::ExcelUchiRate(x, row, l.line.Code);
    }
    std::string text(int row, int col) const { return x.grid.textOf(row, col); }

    print::ExcelSheet x;
};

// Line n of page p starts on grid row 47 + 36 (p − 1) + 3 (n − 1); the name
// stands in the line's second row.
TEST_F(ExcelBreakdown, LinesAndHeadersFallOnTheirGridRows) {
    print::ExcelUchiHeader(x);
    EXPECT_EQ(text(41, 4), "県道改良工事");
    EXPECT_EQ(text(42, 4), "第１工区");
    EXPECT_EQ(text(42, 8), "内訳表");
    EXPECT_EQ(text(42, 9), "作成Ｎｏ．1");
    EXPECT_EQ(text(45, 6), " 単位");
    EXPECT_EQ(x.grid.cell(45, 8).kind, sheet::CellKind::Text);  // a label in a number column
    for (int i = 0; i < 20; ++i) writeLine(2, 2);
    EXPECT_EQ(text(48, 4), "普通作業員");           // page 1 line 1: rows 47-49
    EXPECT_EQ(text(77, 4), "県道改良工事");         // page 2 header: rows 77-82
    EXPECT_EQ(text(83 + 1, 4), "普通作業員");       // page 2 line 1: rows 83-85
    EXPECT_EQ(text(110 + 1, 4), "普通作業員");      // page 2 line 10: rows 110-112
    EXPECT_EQ(x.grid.rowCount(), 112);
    EXPECT_EQ(print::state().PrintPage, 2);
    // Each line is framed as the groups 1-5 | 6 | 7 | 8 | 9 | 10-12, three rows high.
    EXPECT_EQ(x.grid.cell(110, 1).edges, sheet::kTop | sheet::kLeft);
    EXPECT_EQ(x.grid.cell(111, 3).edges, 0);
    EXPECT_EQ(x.grid.cell(111, 9).edges, sheet::kLeft | sheet::kRight);
    EXPECT_EQ(x.grid.cell(112, 12).edges, sheet::kBottom | sheet::kRight);
    EXPECT_DOUBLE_EQ(x.grid.rowHeight(111), x.grid.defaultRowHeight() * 1.17);
}

TEST_F(ExcelBreakdown, ExactlyTenLinesPutTheTotalOnAFullSecondPage) {
    print::ExcelUchiHeader(x);
    for (int i = 0; i < 10; ++i) writeLine(2, 2);
    EXPECT_EQ(x.grid.rowCount(), 76);
    print::ExcelUchiTotal(x);
    EXPECT_EQ(text(77, 4), "県道改良工事");  // a whole header first
    EXPECT_EQ(text(84, 1), "直接工事費　計");
    EXPECT_EQ(x.grid.cell(85, 9).number, 500000);
    EXPECT_EQ(print::state().PrintRow, 1);
    print::ExcelFillPage(x);  // nine empty framed lines
    EXPECT_EQ(x.grid.rowCount(), 85 + 27);
    EXPECT_EQ(x.grid.cell(112, 12).edges, sheet::kBottom | sheet::kRight);
    EXPECT_EQ(print::state().PrintRow, 1);

    print::state().PrintRow = 10;
    print::ExcelFillPage(x);  // a full page gets nothing more
    EXPECT_EQ(x.grid.rowCount(), 112);
    print::state().PrintRow = 0;
    print::ExcelFillPage(x);  // right after a header: ten lines
    EXPECT_EQ(x.grid.rowCount(), 142);
}

TEST_F(ExcelBreakdown, PageNumberCell) {
    x.grid.setRowCount(43);
    print::state().PrintPage = 2;
    print::ExcelPageNumber(x);
    EXPECT_EQ(text(43, 4), "                 (2)");
}

TEST_F(ExcelBreakdown, BreakdownRowsAreSavedInTheirCellsWithTheColumnWidths) {
    print::ExcelUchiHeader(x);
    for (int n = 1; n <= 4; ++n) writeLine(n, n);
    print::ExcelUchiTotal(x);
    print::ExcelFillPage(x);
    const std::string file = area.file("export.xlsx");
    ASSERT_TRUE(sheet::saveXlsx(x.grid, file));
    const testsupport::XlsxSheet s = testsupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    // 大計 row (rows 47-49).
    EXPECT_EQ(s.at("A48"), "道路工  計");
    EXPECT_EQ(s.at("I49"), "91100");
    EXPECT_EQ(s.at("K48"), "100.0%");
    // 101 × 2.5 (rows 50-52).
    EXPECT_EQ(s.at("D51"), "普通作業員");
    EXPECT_EQ(s.at("F52"), "人");
    EXPECT_EQ(s.at("G52"), "2.5");
    EXPECT_EQ(s.at("H52"), "20000");
    EXPECT_EQ(s.at("I52"), "50000");
    EXPECT_EQ(s.at("L52"), "  101 A");
    EXPECT_EQ(s.at("K51"), " 54.9%");
    EXPECT_EQ(s.at("L51"), "( 50%)");
    // 102 × 1: no unit price.
    EXPECT_EQ(s.at("D54"), "生コンクリート");
    EXPECT_EQ(s.at("D55"), "18-8-40");
    EXPECT_EQ(s.at("H55"), "");
    EXPECT_EQ(s.at("I55"), "15000");
    // The composed job price 45 × 12 names its sheet.
    EXPECT_EQ(s.at("D57"), "型枠工");
    EXPECT_EQ(s.at("I58"), "26100");
    EXPECT_EQ(s.at("J58"), " 第   45号表");
    // Total line (rows 59-61): 50,000 + 15,000 + 26,100.
    EXPECT_EQ(s.at("A60"), "直接工事費　計");
    EXPECT_EQ(s.at("I61"), "91100");
    // Widths 3,3,3,23,14,5,13,13,17,11,6,9 (stored with Excel's padding).
    for (int c = 1; c <= 12; ++c) EXPECT_NEAR(s.columnWidths.at(c), print::kExcelColumnWidths[c - 1] + 0.71, 0.01) << c;
    EXPECT_NE(s.stylesXml.find("#,##0.000"), std::string::npos);
}

}  // namespace
