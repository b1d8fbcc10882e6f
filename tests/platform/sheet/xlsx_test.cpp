// A grid saved as .xlsx and read back from the unzipped worksheet XML.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "platform/sheet/grid.h"
#include "platform/sheet/xlsx.h"
#include "platform/vb/single.h"
#include "support/scratch.h"
#include "support/xlsx_reader.h"

namespace xlsx_test {

TEST(SheetGrid, CellsKeepTheirKindAndATextInANumberColumnStaysText) {
    sheet::Grid g(12);
    g.setRowCount(3);
    g.numberColumn(8) = {true, 0, true, true};
    g.setNumber(1, 8, 1234567);
    g.setText(2, 8, "単価");
    g.setNumber(3, 8, 1e15);  // written as it is, whatever the column's width
    EXPECT_EQ(g.cell(1, 8).kind, sheet::CellKind::Number);
    EXPECT_EQ(g.cell(2, 8).kind, sheet::CellKind::Text);
    EXPECT_EQ(g.textOf(2, 8), "単価");
    EXPECT_EQ(g.textOf(1, 8), "1234567");
    EXPECT_EQ(g.cell(3, 8).number, 1e15);
    g.setRowCount(6);  // rows grow at the end, keeping what is there
    EXPECT_EQ(g.textOf(2, 8), "単価");
    EXPECT_EQ(g.rowCount(), 6);
    EXPECT_THROW(g.cell(7, 1), std::out_of_range);
}

TEST(SheetGrid, OutlineFramesTheBlockWithoutInnerLines) {
    sheet::Grid g(12);
    g.setRowCount(3);
    g.outline(1, 1, 3, 5);
    EXPECT_EQ(g.cell(1, 1).edges, sheet::kTop | sheet::kLeft);
    EXPECT_EQ(g.cell(2, 3).edges, 0);
    EXPECT_EQ(g.cell(3, 5).edges, sheet::kBottom | sheet::kRight);
    EXPECT_EQ(g.cell(2, 5).edges, sheet::kRight);
    EXPECT_EQ(g.cell(1, 6).edges, 0);
}

TEST(SheetXlsx, SavedWorkbookHoldsCellsHeightsWidthsAndFormats) {
    testsupport::ScratchDir dir;
    sheet::Grid g(12);
    g.setFont("ＭＳ 明朝", 11);
    g.setRowCount(4);
    const double widths[12] = {3, 3, 3, 23, 14, 5, 13, 13, 17, 11, 6, 9};
    for (int c = 1; c <= 12; ++c) g.setColumnWidth(c, widths[c - 1]);
    g.setColumnWidth(11, 0);  // hidden
    g.numberColumn(7) = {true, 3, true, false};
    g.setText(1, 4, "県道改良工事 <第1工区> & 附帯");
    g.setNumber(2, 7, 12.5);
    g.setDate(3, 2, "20240401");
    g.setCurrency(3, 9, 1100000);
    g.setCellFont(1, 4, {"ＭＳＰ ゴシック", 9, true, 0xFF0000});
    g.setRowHeight(2, 15.795);
    g.setRowHeight(4, 0);  // hidden
    g.outline(2, 1, 3, 12);
    const std::string file = dir.file("book.xlsx");
    ASSERT_TRUE(sheet::saveXlsx(g, file));

    const testsupport::XlsxSheet x = testsupport::readXlsx(file);
    ASSERT_TRUE(x.ok);
    EXPECT_EQ(x.at("D1"), "県道改良工事 <第1工区> & 附帯");
    EXPECT_EQ(x.at("G2"), "12.5");
    EXPECT_EQ(x.at("I3"), "1100000");
    EXPECT_EQ(x.at("B3"), "45383");  // 2024-04-01 as a serial date
    EXPECT_DOUBLE_EQ(x.rowHeights.at(2), 15.795);
    EXPECT_NE(x.sheetXml.find("<row r=\"4\"") , std::string::npos);
    EXPECT_NE(x.sheetXml.find("hidden=\"1\""), std::string::npos);
    // Widths are stored with the cell padding Excel adds (about 0.71).
    EXPECT_NEAR(x.columnWidths.at(4), 23.71, 0.01);
    EXPECT_NEAR(x.columnWidths.at(9), 17.71, 0.01);
    EXPECT_NE(x.stylesXml.find("#,##0.000"), std::string::npos);
    EXPECT_NE(x.stylesXml.find("yyyy/mm/dd"), std::string::npos);
    EXPECT_NE(x.stylesXml.find("ＭＳＰ ゴシック"), std::string::npos);
    EXPECT_NE(x.stylesXml.find("FF0000FF"), std::string::npos);  // blue, from 0x00BBGGRR
    EXPECT_NE(x.stylesXml.find("<left style=\"thin\">"), std::string::npos);
    // A number or an amount shows whole in a cell too narrow for it (in a
    // smaller font, never as "###"); a text keeps its size.
    const auto cellFormat = [&x](const std::string& ref) {
        std::size_t at = x.stylesXml.find("<cellXfs");
        for (int i = 0; i <= x.styles.at(ref) && at != std::string::npos; ++i) at = x.stylesXml.find("<xf ", at + 1);
        const std::size_t next = at == std::string::npos ? at : x.stylesXml.find("<xf ", at + 1);
        return at == std::string::npos ? std::string() : x.stylesXml.substr(at, next - at);
    };
    for (const char* ref : {"G2", "I3"}) EXPECT_NE(cellFormat(ref).find("shrinkToFit=\"1\""), std::string::npos) << ref;
    EXPECT_EQ(cellFormat("D1").find("shrinkToFit"), std::string::npos);
}

// A figure goes into the workbook as its record holds it. A Single field,
// given as a Single, is written as the number its 7 significant digits show;
// a Double keeps every digit it has, even when it happens to be exactly a
// Single's value: whole amounts above 2^24 often are (47,603,272 and
// 80,620,328, multiples of 8), and named by 7 digits they would lose yen.
TEST(SheetXlsx, EveryFigureIsWrittenAsItsRecordHoldsIt) {
    struct Case {
        std::string what;
        std::variant<double, vb::Single> value;
        double written;  // the number the worksheet XML names
    };
    std::vector<Case> cases = {
        {"the Single 0.266", vb::Single(0.266f), 0.266},
        {"the Single 1234.567", vb::Single(1234.567f), 1234.567},
        {"the Single -0.05", vb::Single(-0.05f), -0.05},
        {"the Double 0.266", 0.266, 0.266},
        {"the Double a Single 0.266 widens to", static_cast<double>(0.266f), static_cast<double>(0.266f)},
        {"the Double 0.1", 0.1, 0.1},
        {"a price with decimals", 123.45, 123.45},
        {"a whole amount of eight digits a Single cannot hold", 12345678.0, 12345678},
        {"a whole amount beyond a Single", 113124000.0, 113124000},
        {"a binary fraction", 0.375, 0.375},
        {"a section total of eight digits", 47603272.0, 47603272},
        {"a section total of eight digits", 80620328.0, 80620328},
    };
    // Whole amounts from 2^24 to 10^10 that are Singles' values (the Singles
    // there lie 2, 4, ... 1024 apart), each the largest below a power of two
    // or of ten that 7 significant digits would change.
    for (const double top : {33554432.0, 67108864.0, 1e8, 134217728.0, 1e9, 4294967296.0, 1e10}) {
        const double step = std::ldexp(1.0, std::ilogb(top - 1) - 23);
        double v = std::floor((top - 1) / step) * step;
        while (vb::ShownValue(vb::Single(static_cast<float>(v))) == v) v -= step;
        ASSERT_EQ(static_cast<double>(static_cast<float>(v)), v) << v;  // a Single's value
        cases.push_back({"the whole amount " + std::to_string(static_cast<long long>(v)), v, v});
    }
    testsupport::ScratchDir dir;
    sheet::Grid g(2);
    g.setRowCount(static_cast<int>(cases.size()));
    for (int r = 1; r <= g.rowCount(); ++r)
        std::visit([&](auto v) { g.setNumber(r, 1, v); }, cases[static_cast<std::size_t>(r - 1)].value);
    const std::string file = dir.file("figures.xlsx");
    ASSERT_TRUE(sheet::saveXlsx(g, file));
    const testsupport::XlsxSheet x = testsupport::readXlsx(file);
    ASSERT_TRUE(x.ok);
    for (int r = 1; r <= g.rowCount(); ++r) {
        const Case& c = cases[static_cast<std::size_t>(r - 1)];
        SCOPED_TRACE(c.what);
        const std::string ref = "A" + std::to_string(r);
        EXPECT_FALSE(x.isText(ref));
        // The number the record holds, to the 16 significant digits a
        // workbook's number keeps (every whole amount below 2^53 exact).
        char held[40];
        std::snprintf(held, sizeof held, "%.16G", c.written);
        EXPECT_EQ(std::strtod(x.at(ref).c_str(), nullptr), std::strtod(held, nullptr)) << x.at(ref);
    }
}

TEST(SheetXlsx, UnwritablePathReportsFailure) {
    sheet::Grid g(12);
    g.setRowCount(1);
    g.setText(1, 1, "x");
    EXPECT_FALSE(sheet::saveXlsx(g, "/nonexistent-folder/book.xlsx"));
}

}  // namespace
