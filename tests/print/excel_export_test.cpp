// The breakdown written into the export grid on the print fixture's job
// (a 大計 row of 91,100, 101 × 2.5, 102 × 1 and the composed job price 45 ×
// 12): the page geometry of the grid and the cells of each line, read back
// from the saved workbook.
#include <gtest/gtest.h>

#include <optional>

#include "platform/sheet/xlsx.h"
#include "print/excel_export.h"
#include "print/excel_page.h"
#include "print/excel_uchi.h"
#include "print/request.h"
#include "print_fixture.h"
#include "support/handed_print.h"
#include "support/xlsx_reader.h"

namespace excel_export_test {

using printtest::PrintFixture;

// The export filled as the EXCEL window fills it: with the request handed
// over active.
inline print::ExcelFillEnd fillExport(print::ExcelSheet& x) {
    const print::ActiveRequest active(testsupport::handedPrint());
    return print::FillExcelExport(x);
}

class ExcelBreakdown : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        print::SetupExcelSheet(x);
        x.grid.setRowCount(40);  // the quotation cover's rows
        handBreakdown();
        active.emplace(testsupport::handedPrint());
        auto& s = print::state();
        s.PrintRow = 0;
        s.PrintPage = 1;
    }
    void TearDown() override {
        active.reset();
        PrintFixture::TearDown();
    }
    void writeLine(int32_t n, int row) {
        const store::UchiLine l = store::GetUchiLine(job::ShownJobFiles(), n);
        print::ExcelUchiLine(x, l.line, l.ext);
        print::ExcelUchiRate(x, row, l.line.Code);
    }
    std::string text(int row, int col) const { return x.grid.textOf(row, col); }

    print::ExcelSheet x;
    // The breakdown's rows are written as the export writes them: with the
    // request handed over active.
    std::optional<print::ActiveRequest> active;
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

// The whole export on the fixture job: the detail sheet 45 (101 × 0.53,
// 102 × 0.21, a 5 % rate line on base 2 of 13,750, 諸雑費 "2", × 1.5, per
// 10 m2) with its closing lines, the sheets in code order, and the pages.
#include "print/excel_cover.h"
#include "print/excel_export.h"

namespace excel_export_test {

class ExcelExport : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        handBreakdown();
    }
    // The first row at or after `from` whose column `col` holds `text`.
    int rowOf(int col, const std::string& text, int from = 1) const {
        for (int r = from; r <= x.grid.rowCount(); ++r)
            if (x.grid.textOf(r, col) == text) return r;
        return 0;
    }
    std::string text(int row, int col) const { return x.grid.textOf(row, col); }
    double number(int row, int col) const { return x.grid.cell(row, col).number; }
    // A composed job price with one line of `qty` × 101 (20,000 a person).
    int32_t composed(int32_t code, double qty, double price) {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = code;
        b.Name = "床掘り";
        b.Unit = "m3";
        b.Price = {price, price};
        b.MeisaiMark = "+";
        b.SheetQty = 1;
        b.UnitBase = 1;
        b.Multiplier = 1;
        const int32_t r = store::AppendTankaB(job::ShownJobFiles());
        sheetLine(code, 101, qty, " ");
        return r;
    }

    print::ExcelSheet x;
};

TEST_F(ExcelExport, DetailSheetLinesAndClosingLinesInTheirCells) {
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    const int title = rowOf(1, "    第    45号表");
    ASSERT_GT(title, 0);
    EXPECT_EQ((title - 42) % 36, 0) << "a sheet starts on a page of its own";
    EXPECT_EQ(text(title, 9), "明細表");
    EXPECT_EQ(text(title, 10), "     10m2    当り");
    EXPECT_EQ(text(title + 3, 8), " 　  単　　価");
    struct Cell {
        int row;  // from the title block's second row
        int col;
        const char* text;
    };
    // Line n's second row is title + 3 × n + 3.
    const Cell cells[] = {
        {6, 4, "普通作業員"}, {7, 7, "0.53"},       {7, 8, "20000"},  {7, 9, "10600"}, {7, 12, "  101 A"},
        {9, 4, "生コンクリート"}, {10, 4, "18-8-40"}, {10, 6, "m3"},  {10, 9, "3150"},
        {12, 4, "機械損料"},  {13, 6, "％"},          {13, 7, "5"},     {13, 8, ""},      {13, 9, "687"},
        {15, 4, "諸\u3000雑\u3000費"}, {16, 6, "式"}, {16, 7, "1"},     {16, 9, "63"},
        {18, 4, "計"},        {19, 9, "14500"},
        {21, 4, "×"},         {22, 7, "1.5"},
        {24, 4, "計"},        {25, 9, "21750"},
        {27, 4, "m2    当り"}, {28, 9, "2175"},
    };
    for (const Cell& c : cells) EXPECT_EQ(text(title + c.row, c.col), c.text) << "row +" << c.row << " col " << c.col;
    EXPECT_EQ(x.grid.cell(title + 7, 7).kind, sheet::CellKind::Number);
    // The sheet's per-unit price is the one stored by its repricing.
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), sheetRecord).Price[1], 2175);
    // The last page is filled to ten lines; every row below the cover has
    // the standard height.
    EXPECT_EQ((x.grid.rowCount() - 40) % 36, 0);
    EXPECT_DOUBLE_EQ(x.grid.rowHeight(x.grid.rowCount()), x.rowHeight);
    EXPECT_EQ(testsupport::handedPrint().ContinuousPrintMode, 0);
}

TEST_F(ExcelExport, DocumentsInOrderAndSheetsByCode) {
    composed(40, 1, 20000);  // a lower code stored after sheet 45
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    const int breakdown = rowOf(8, "内訳表");
    const int statement = rowOf(6, "＊＊＊\u3000経\u3000費\u3000\u3000内\u3000訳\u3000表\u3000＊＊＊");
    const int first = rowOf(1, "    第    40号表"), second = rowOf(1, "    第    45号表");
    EXPECT_EQ(breakdown, 42);
    EXPECT_GT(statement, breakdown);
    EXPECT_GT(first, statement);
    EXPECT_GT(second, first);
    for (int r : {statement - 1, first - 1, second - 1}) EXPECT_EQ((r - 41) % 36, 0) << r;  // page starts
    EXPECT_EQ(text(first + 7, 9), "20000");
}

TEST_F(ExcelExport, ModesOverTenExportNoSheetAndStoreNone) {
    testsupport::handedPrint().ContinuousPrintMode = 11;
    store::TankaRecordB t = store::GetTankaB(job::ShownJobFiles(), sheetRecord);
    t.Price = {1, 1};
    store::WriteTankaB(job::ShownJobFiles(), sheetRecord, t);
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    EXPECT_EQ(rowOf(1, "    第    45号表"), 0);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), sheetRecord).Price[1], 1) << "a sheet not exported is not repriced";
}

// A sheet whose stored price differs from its lines: repriced and stored,
// then the question; "No" goes on, "Yes" stops the export there.
TEST_F(ExcelExport, AChangedPriceAsksWhetherToStop) {
    composed(40, 1, 19000);
    dialogs.answer(ui::vbNo);
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    const auto messages = dialogs.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(dialogs.calls().back().prompt, "再計算の必要があります。変換を中止しますか？");
    EXPECT_EQ(dialogs.calls().back().title, "No40 の金額が変更されています。");
    EXPECT_GT(rowOf(1, "    第    45号表"), 0);

    store::TankaRecordB t = store::GetTankaB(job::ShownJobFiles(), store::FindTankaByCodeB(job::ShownJobFiles(), 40));
    t.Price = {19000, 19000};
    store::WriteTankaB(job::ShownJobFiles(), store::FindTankaByCodeB(job::ShownJobFiles(), 40), t);
    dialogs.answer(ui::vbYes);
    EXPECT_EQ(fillExport(x), print::ExcelFillEnd::Stopped);
    EXPECT_TRUE(testsupport::handedPrint().Stop.stopRequested());
    EXPECT_EQ(rowOf(1, "    第    45号表"), 0);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), store::FindTankaByCodeB(job::ShownJobFiles(), 40)).Price[1], 20000) << "stored before the question";
}

// Esc on that question is a user backing out: the export stops as on "Yes",
// and the sheets after it are not written.
TEST_F(ExcelExport, EscOnAChangedPriceStopsTheExport) {
    composed(40, 1, 19000);
    dialogs.cancel();
    EXPECT_EQ(fillExport(x), print::ExcelFillEnd::Stopped);
    EXPECT_EQ(dialogs.calls().back().prompt, "再計算の必要があります。変換を中止しますか？");
    EXPECT_TRUE(testsupport::handedPrint().Stop.stopRequested());
    EXPECT_EQ(rowOf(1, "    第    45号表"), 0);
}

// Eleven lines: the page number of page 1 in column 4 of line 10's third
// row, a new header, the eleventh line as line 1 of page 2, and the page
// number of the last page after the closing lines.
TEST_F(ExcelExport, ALongSheetBreaksItsPageWithNumbers) {
    for (int i = 0; i < 8; ++i) sheetLine(45, 101, 1, "1");
    dialogs.answer(ui::vbNo);  // the price changes with the lines added
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    const int title = rowOf(1, "    第    45号表");
    ASSERT_GT(title, 0);
    EXPECT_EQ(text(title + 34, 4), "                 (1)");
    EXPECT_EQ(text(title + 36, 1), "    第    45号表");
    EXPECT_EQ(text(title + 42, 4), "普通作業員");  // line 1 of page 2
    EXPECT_EQ(text(title + 54, 4), "計");           // after 諸雑費, 計, ×
    EXPECT_EQ(text(title + 58, 4), "                 (2)");  // after the per-unit line
}

TEST_F(ExcelExport, NoPriceModeKeepsNamesAndQuantitiesOnly) {
    job::state().PriceOmitPrint = 1;
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    const int title = rowOf(1, "    第    45号表");
    EXPECT_EQ(text(title + 6, 4), "普通作業員");
    EXPECT_EQ(text(title + 7, 7), "0.53");
    for (int row : {7, 13, 16, 19, 25, 28}) {
        EXPECT_EQ(text(title + row, 8), "") << row;
        EXPECT_EQ(text(title + row, 9), "") << row;
    }
    EXPECT_EQ(text(title + 16, 6), "式");
}

TEST_F(ExcelExport, ChangeEstimateFormShowsTheInitialColumns) {
    testsupport::handedPrint().ChangePrintMode = 1;
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    const int title = rowOf(1, "    第    45号表");
    EXPECT_EQ(text(title + 2, 7), "当初");
    EXPECT_EQ(text(title + 4, 7), "変更");
    EXPECT_EQ(text(title + 6, 7), "0.53");   // initial quantity
    EXPECT_EQ(text(title + 6, 8), "20000");  // initial price
    EXPECT_EQ(text(title + 6, 9), "10600");  // initial amount
    EXPECT_EQ(text(title + 5, 12), "");
    EXPECT_EQ(text(title + 6, 12), "  101 A") << "a basic price's code on the second row";
    EXPECT_EQ(text(title + 18, 9), "14500");  // 計: the initial total too
}

TEST_F(ExcelExport, AStopFlagEndsItAfterTheBreakdown) {
    testsupport::handedPrint().Stop.requestStop();
    EXPECT_EQ(fillExport(x), print::ExcelFillEnd::Stopped);
    EXPECT_EQ(rowOf(8, "内訳表"), 42);
    EXPECT_EQ(rowOf(1, "    第    45号表"), 0);
}

// The quotation cover: fixed cells of rows 1-40.
TEST_F(ExcelExport, QuotationCoverCells) {
    auto& j = job::state().JobRecordBuffer;
    j.PeriodFrom = "20240501";
    j.Place = "  東西市北区";
    print::SetupExcelSheet(x);
    print::ExcelCoverMitsumori(x);
    EXPECT_EQ(x.grid.rowCount(), 40);
    EXPECT_EQ(text(3, 10), "         No.");
    EXPECT_EQ(text(3, 11), "1");
    EXPECT_EQ(text(6, 6), "御    見    積    書");
    EXPECT_EQ(x.grid.cell(8, 10).kind, sheet::CellKind::Date);
    EXPECT_EQ(x.grid.cell(8, 10).text, "20240401");
    EXPECT_TRUE(x.grid.cell(10, 3).font.underline);
    EXPECT_EQ(text(10, 3).substr(text(10, 3).size() - 7), " 御中");
    EXPECT_EQ(x.grid.cell(21, 5).kind, sheet::CellKind::Currency);
    EXPECT_EQ(x.grid.cell(21, 5).number, 110000);
    EXPECT_EQ(x.grid.cell(21, 5).font.size, 12);  // PFS + 1 at the fixture's factor 1
    EXPECT_EQ(x.grid.cell(23, 5).number, 100000);
    EXPECT_EQ(x.grid.cell(24, 5).number, 10000);
    EXPECT_EQ(text(32, 4), "工事場所 東西市北区");
    EXPECT_EQ(text(30, 8), "工事期間 2024 年  5 月  1 日～\u3000" + std::string(22, ' '));
    EXPECT_EQ(text(22, 9).substr(0, 24), "東西建設株式会社");
    EXPECT_DOUBLE_EQ(x.grid.font().size, 10.8);
    EXPECT_DOUBLE_EQ(x.grid.rowHeight(6), 2 * x.grid.defaultRowHeight());

    // Without tax rows 23 and 24 stay empty; a blank date leaves its cell empty.
    j.TaxAmount = {0, 0};
    j.SubmitDate = "        ";
    j.PeriodFrom = "";
    print::SetupExcelSheet(x);
    print::ExcelCoverMitsumori(x);
    EXPECT_EQ(x.grid.cell(21, 5).number, 100000);
    EXPECT_EQ(text(23, 4), "");
    EXPECT_EQ(x.grid.cell(24, 5).kind, sheet::CellKind::Empty);
    EXPECT_EQ(x.grid.cell(8, 10).kind, sheet::CellKind::Empty);
    EXPECT_EQ(text(30, 8), "工事期間 " + std::string(22 + 4 + 22, ' '));
    EXPECT_EQ(print::ExcelDateLine(""), "\u3000\u3000    年    月    日");

    // From the own-company form only the title, the sentences and the company.
    testsupport::handedPrint().CoverFromCompanyForm = 1;
    const print::ActiveRequest active(testsupport::handedPrint());
    print::SetupExcelSheet(x);
    print::ExcelCoverMitsumori(x);
    EXPECT_EQ(x.grid.rowCount(), 40);
    EXPECT_EQ(text(3, 10), "");
    EXPECT_EQ(text(21, 4), "");
    EXPECT_EQ(text(12, 4), "下記の通り御見積いたします。");
}

}  // namespace

// A job priced with its whole work (mode 1) whose whole work is gone: the
// question, "Yes" stops, "No" computes the job alone for the output while
// its record on disk keeps its results and its contract mode.
namespace excel_export_test {

class MissingWholeWork : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        handBreakdown();
        auto& j = job::state().JobRecordBuffer;
        j.ContractMode = 1;
        j.ZentaiNo = 99;
        job::WriteKojiRecord(1);
        stored = job::state().JobRecordBuffer;
    }
    void expectRecordUnchanged() {
        job::ReadKojiRecord(1);
        const auto& j = job::state().JobRecordBuffer;
        EXPECT_EQ(j.ContractMode, 1);
        EXPECT_EQ(j.ZentaiNo, 99);
        EXPECT_EQ(j.ContractPrice[1], stored.ContractPrice[1]);
        EXPECT_EQ(j.TaxAmount[1], stored.TaxAmount[1]);
    }
    void expectQuestion() {
        bool asked = false;
        for (const auto& c : dialogs.calls())
            asked |= c.prompt == "合算経費用の全体工事(No99がありません。印刷を中止しますか？" && c.title == "間接工事費印刷";
        EXPECT_TRUE(asked);
    }
    job::KojiRecord stored;
    print::ExcelSheet x;
};

TEST_F(MissingWholeWork, GoingOnShowsTheJobAloneAndWritesNothing) {
    dialogs.answer(ui::vbNo);
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    expectQuestion();
    // The fixture job has no work type: alone it is priced 0.
    EXPECT_EQ(x.grid.cell(21, 5).number, 0);
    EXPECT_EQ(job::state().JobRecordBuffer.ContractPrice[1], stored.ContractPrice[1]) << "the buffer is read again";
    expectRecordUnchanged();

    dialogs.answer(ui::vbNo);
    runJob(shell::kContinuousPrintJob);
    EXPECT_TRUE(document().complete());
    expectRecordUnchanged();
}

TEST_F(MissingWholeWork, StoppingEndsTheOutput) {
    dialogs.answer(ui::vbYes);
    EXPECT_EQ(fillExport(x), print::ExcelFillEnd::Stopped);
    EXPECT_EQ(x.grid.rowCount(), 0);
    expectRecordUnchanged();

    dialogs.answer(ui::vbYes);
    runJob(shell::kContinuousPrintJob);
    EXPECT_TRUE(document().pages().empty()) << "the document is discarded";
    expectRecordUnchanged();
}

// Esc on the question leaves the output as "Yes" does: nothing is exported
// or printed, and nothing is written to the job.
TEST_F(MissingWholeWork, EscOnTheQuestionStopsTheOutput) {
    dialogs.cancel();
    EXPECT_EQ(fillExport(x), print::ExcelFillEnd::Stopped);
    expectQuestion();
    EXPECT_EQ(x.grid.rowCount(), 0);
    expectRecordUnchanged();

    dialogs.cancel();
    runJob(shell::kContinuousPrintJob);
    EXPECT_TRUE(document().pages().empty());
    expectRecordUnchanged();
}

}  // namespace

namespace excel_export_test {

// A sheet of more than 300 lines is printed and exported whole.
TEST_F(ExcelExport, ASheetOfMoreThanThreeHundredLinesIsOutputWhole) {
    for (int i = 0; i < 310; ++i) sheetLine(45, 101, 0.01, "1");
    dialogs.answer(ui::vbNo);
    ASSERT_EQ(fillExport(x), print::ExcelFillEnd::Completed);
    int exported = 0;
    for (int r = 1; r <= x.grid.rowCount(); ++r) exported += text(r, 4) == "普通作業員";
    EXPECT_EQ(exported, 311 + 1) << "the sheet's lines and the breakdown's";

    dialogs.answer(ui::vbOK);  // the check list's message: the price changed
    runJob(shell::kContinuousPrintJob);
    int printedLines = 0;
    for (const auto& e : printed()) printedLines += e.text.rfind("普通作業員", 0) == 0;
    EXPECT_EQ(printedLines, 311 + 1) << "the sheet's lines and the breakdown's";
}

}  // namespace
