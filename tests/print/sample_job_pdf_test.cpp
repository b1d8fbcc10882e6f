// A job on the sample data area, its prices fixed and its sheets computed as
// the sheet engine stores them: the breakdown and every detail sheet are
// previewed, saved as PDF through the preview's command and read back with
// pdftotext and pdffonts. Each sheet's printed closing arithmetic must end on
// the price the engine stored.
//
// With VARNEL_PDF_OUT set, the files are kept in that folder; with
// VARNEL_PREVIEW_HOLD=<seconds> the breakdown preview stays on screen that
// long (scripts/preview_screenshot.sh takes its picture).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "support/handed_print.h"
#include "job/keihi_compute.h"
#include "job/keihi_fixture.h"
#include "job/keihi_statement.h"
#include "job/printed_job.h"
#include "job/koji_store.h"
#include "job/price_fixing.h"
#include "job/state.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/printer.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "platform/vb/reset_registry.h"
#include "platform/vb/single.h"
#include "print/print_jobs.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/format.h"
#include "shell/print_handover.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/cost_item_names.h"
#include "store/mei_store.h"
#include "store/sheet_amounts.h"
#include "store/sheet_recompute.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/scratch.h"
#include "print/excel_export.h"
#include "print/request.h"
#include "print/excel_form.h"
#include "platform/sheet/xlsx.h"
#include "print_fixture.h"
#include "support/xlsx_reader.h"
#include "tools/sample_area.h"
#include "support/program_output.h"

namespace sample_job_pdf_test {

// The composed prices of the sample area, each after the sheets it uses.
const int32_t kSheets[] = {5001, 5002, 5003, 5004, 5101, 5102, 5201};

struct Sheet {
    int32_t code = 0, record = 0;
    std::vector<int32_t> lines;
    store::JobSheetResult result;
    double price = 0;
    std::string name;
};

// A figure as a workbook's number holds it: its 16 significant digits (the
// writer's and the spreadsheet's own precision; whole amounts below 2^53
// and the decimals of prices and quantities are exact).
std::string workbookNumber(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.16G", v);
    return text;
}

std::string yen(double v) {
    std::string s = shell::FormatAligned(v, "###,###,###,##0", 0);
    return s.substr(s.find_first_not_of(' '));
}

class SampleJobPdf : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root.path() / "prog");
        sample::writeSampleArea(root.file("area"));
        vb::setProgramFolder(root.file("prog"));
        resetAll();
        ui::forms().reset();
        shell::registerStopDialogs();
        print::registerForms();
        ui::printer().PaperSize = ui::kPaperA4;
        printtest::usePrintSettings();
        shell::state().DataFolderPath = root.file("area") + "/";
        store::LoadCostItemNames();
        job::state().CompanyBuffer.CompanyLine[0] = "東西建設株式会社";
        out = std::getenv("VARNEL_PDF_OUT") ? std::getenv("VARNEL_PDF_OUT") : root.file("");
        std::filesystem::create_directories(out);
        writeJob();
    }
    void TearDown() override {
        ui::forms().reset();
        vb::setProgramFolder("");
        resetAll();
    }
    static void resetAll() { vb::resetSharedState(); }

    void writeJob() {
        job::ClearJobRecord();
        auto& j = job::state().JobRecordBuffer;
        j.JobNo = 1;
        j.JobName1 = "県道１２号線擁壁工事";
        j.JobName2 = "第２工区";
        job::WriteKojiRecord(1);
        job::state().CurrentJobRecord = 1;
        // The breakdown: a heading, four composed prices and labour.
        const std::vector<std::pair<int32_t, double>> lines = {{5201, 25}, {5101, 120}, {5102, 18}, {5003, 1.2}, {101, 3}};
        int32_t n = 0;
        writeLine(++n, -1, 0, "擁壁工");
        for (auto [code, qty] : lines) writeLine(++n, code, qty * lineScale);
        // The job's own prices with their sheets, computed nested ones first.
        job::FixJobPrices(job::ShownJobFiles());
        for (int32_t code : kSheets) {
            Sheet s;
            s.code = code;
            s.record = store::FindTankaByCodeB(job::ShownJobFiles(), code);
            s.lines = store::ListSheetLines(job::ShownJobFiles());
            s.result = store::RecalcJobSheetRecord(job::ShownJobFiles(), shell::state().CurrentDistrict, 
                s.record, s.lines,
                [](int32_t c) {
                    if (const int32_t b = store::FindTankaByCodeB(job::ShownJobFiles(), c); b > 0) return b;
                    return -store::FindTankaByCodeA(c);
                },
                true);
            store::BlankTankaStringsB();
            store::ReadTankaB(job::ShownJobFiles(), s.record);
            s.price = store::state().TankaBufferB.Price[1];
            s.name = store::state().TankaBufferB.Name;
            sheets[code] = s;
        }
        // The heading row holds the breakdown's total, as the editor stores it.
        double total = 0;
        for (auto [code, qty] : lines) {
            double price = 0;
            if (store::FindTankaByCodeB(job::ShownJobFiles(), code) > 0) {
                price = store::state().TankaBufferB.Price[1];
            } else {
                store::FindTankaByCodeA(code);
                price = store::state().TankaBufferA.Price[1];
            }
            total += store::FloorProduct(qty * lineScale, price);
        }
        writeLine(1, -1, 0, "擁壁工", total);
        breakdownTotal = total;
        lineCount = n;
    }
    static void writeLine(int32_t n, int32_t code, double qty, const char* heading = "", double amount = 0) {
        store::ClearUchiRecord();
        auto& u = store::state().UchiLineBuffer;
        u.Code = code;
        u.Quantity = {qty, qty};
        if (*heading) u.HeadingName = heading;
        u.Amount = {amount, amount};
        store::WriteUchiLine(job::ShownJobFiles(), n);
    }

    static print::tanka_p& preview() { return ui::forms().get<print::tanka_p>(shell::kPreviewForm); }
    // Runs a print as its window asks for it: the print function gets the
    // request the test handed over.
    static void runJob(const char* form) { ASSERT_TRUE(shell::runPrint(form, testsupport::handedPrint())) << form; }
    // Saves the open preview through its PDF command; the PDF's text.
    std::string savePdf(const std::string& name) {
        const std::string path = out + "/" + name;
        dialogs.answerFile(path).answer(ui::vbOK);
        preview().makePDF.click();
        EXPECT_EQ(dialogs.last().prompt, path + "で保存しました。");
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        const std::string fonts = testsupport::ProgramOutput("pdffonts", {QString::fromStdString(path)});
        EXPECT_NE(fonts.find("IPAMincho"), std::string::npos) << fonts;
        // The column "emb" (fifth from the end) of every font is "yes".
        std::istringstream lines(fonts);
        std::string line;
        int listed = 0;
        while (std::getline(lines, line)) {
            if (line.empty() || line.rfind("name", 0) == 0 || line.rfind("---", 0) == 0) continue;
            std::vector<std::string> words;
            std::istringstream w(line);
            for (std::string word; w >> word;) words.push_back(word);
            if (words.size() < 6) { ADD_FAILURE() << line; continue; }
            EXPECT_EQ(words[words.size() - 5], "yes") << "not embedded: " << line;
            ++listed;
        }
        EXPECT_GT(listed, 0);
        return testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    }

    // Job 1 with the conditions of its indirect costs: work type 1, the
    // breakdown's total as its direct cost, environment class 1, tax 10 %.
    // The caller adds its own fields and writes the record.
    job::KojiRecord& jobWithCostConditions() {
        jobtest::installFixtureKoshu();
        job::ReadKojiRecord(1);
        auto& r = job::state().JobRecordBuffer;
        r.WorkType = 1;
        r.DirectCost = {breakdownTotal, breakdownTotal};
        r.EnvClass = {"1", "1"};
        r.JobTaxRate = {10, 10};
        return r;
    }

    // The job shown recomputed by its contract mode as the indirect-cost
    // window does it; the prints run next get it with the piled-up amounts
    // and results, as that window hands them.
    static job::PricedJob computeShownJob() {
        job::State& s = job::state();
        const job::PiledUp piled = job::PiledUpOf(job::ShownJobFiles(), s.JobRecordBuffer);
        const job::PricedJob priced = job::RecalcKojiKeihi(s.JobRecordBuffer, s.CurrentJobRecord, piled);
        s.JobRecordBuffer = priced.Record;
        job::PrintedJob shown = job::ShownPrintedJob();
        shown.Amounts = piled;
        shown.Keihi = priced.Keihi.Keihi;
        testsupport::handedPrint().Job = std::make_shared<const job::PrintedJob>(std::move(shown));
        return priced;
    }

    // The whole set exported, the sheets of `printedCodes` with their
    // 印刷対象 box ticked, saved as a workbook: its path ("" when not saved).
    std::string exportWholeJob(print::ExcelSheet& x, const std::vector<int32_t>& printedCodes) {
        auto& r = jobWithCostConditions();
        r.OrdererName = "県土木事務所";
        job::WriteKojiRecord(1);
        auto& h = testsupport::handedPrint();
        h.PrintRecordList = {0};
        for (int32_t i = 1; i <= lineCount; ++i) h.PrintRecordList.push_back(i);
        for (int32_t code : printedCodes) {
            store::TankaRecordB t = store::GetTankaB(job::ShownJobFiles(), sheets[code].record);
            t.NoPrint = " ";
            store::WriteTankaB(job::ShownJobFiles(), sheets[code].record, t);
        }
        const print::ActiveRequest active(testsupport::handedPrint());
        if (print::FillExcelExport(x) != print::ExcelFillEnd::Completed) return {};
        const std::string file = out + "/export.xlsx";
        return sheet::saveXlsx(x.grid, file) ? file : std::string();
    }

    testsupport::ScratchDir root;
    std::string out;
    std::map<int32_t, Sheet> sheets;
    double breakdownTotal = 0;
    int32_t lineCount = 0;
    double lineScale = 1;  // the breakdown's quantities times this
    ui::ScriptedDialogs dialogs;
};

TEST_F(SampleJobPdf, BreakdownAndEverySheetSavedAsPdf) {
    if (testsupport::ProgramOutput("pdftotext", {"-v"}).empty() && testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    auto& h = testsupport::handedPrint();
    h.DirectPrint = 0;
    h.PrintRecordList = {0};
    for (int32_t i = 1; i <= lineCount; ++i) h.PrintRecordList.push_back(i);
    runJob(shell::kUchiPrintJob);
    EXPECT_EQ(print::state().SheetAmountTotal, breakdownTotal) << "the total row sums what the lines print";
    const std::string breakdown = savePdf("内訳表.PDF");
    for (const char* text : {"内訳表", "作成Ｎｏ．1", "県道１２号線擁壁工事", "擁壁工", "もたれ式擁壁", "掘削",
                             "直接工事費", "東西建設株式会社"})
        EXPECT_NE(breakdown.find(text), std::string::npos) << text;
    EXPECT_NE(breakdown.find(yen(breakdownTotal)), std::string::npos) << yen(breakdownTotal);
    EXPECT_NE(breakdown.find(yen(sheets[5201].price)), std::string::npos);

    for (int32_t code : kSheets) {
        const Sheet& s = sheets[code];
        SCOPED_TRACE("sheet " + std::to_string(code));
        h.PrintRecordList = {0};
        h.PrintRecordList.insert(h.PrintRecordList.end(), s.lines.begin(), s.lines.end());
        h.PrintSheetRecord = s.record;
        h.setRateBases({s.result.base1Price, s.result.base1Niji, s.result.base1Initial},
                       {s.result.base2Price, s.result.base2Niji, s.result.base2Initial});
        h.Residual = {s.result.residualPrice, s.result.residualInitial, s.result.residualRow};
        runJob(shell::kMeiPrintJob);
        EXPECT_EQ(print::state().SheetAmountTotal, s.price) << "the printed price is the stored one";
        const std::string text = savePdf("明細表_" + std::to_string(code) + ".PDF");
        EXPECT_NE(text.find("明細表"), std::string::npos);
        std::string name = s.name;
        name.erase(name.find_last_not_of(' ') + 1);
        EXPECT_NE(text.find(name), std::string::npos) << name;
        EXPECT_NE(text.find(yen(s.price)), std::string::npos) << yen(s.price);
        EXPECT_NE(text.find(std::to_string(code) + "号表"), std::string::npos);
    }
}

// Spaces of either width removed: pdftotext lays the spaced labels out by
// their positions.
std::string squeezed(std::string s) {
    for (const std::string& blank : {std::string(" "), std::string("\u3000")})
        for (std::size_t p; (p = s.find(blank)) != std::string::npos;) s.erase(p, blank.size());
    return s;
}

TEST_F(SampleJobPdf, IndirectCostStatementSavedAsPdf) {
    if (testsupport::ProgramOutput("pdftotext", {"-v"}).empty() && testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    auto& r = jobWithCostConditions();
    r.TsumiageCodeCur[5] = 5201;  // a composed price of the job as the preparation cost
    job::WriteKojiRecord(1);
    const job::PricedJob priced = computeShownJob();
    testsupport::handedPrint().DirectPrint = 0;
    runJob(shell::kKeihiPrintJob);
    const std::string text = squeezed(savePdf("間接工事費内訳.PDF"));
    for (const char* label : {"＊＊＊経費内訳表＊＊＊", "工種区分No.1河川工事", "直接工事費", "現場環境改善費(率)",
                              "共通仮設費（率)", "共通仮設費計", "純工事費計", "現場管理費", "工事原価計", "一般管理費",
                              "工事費計", "消費税相当額", "請負金額", "第5201号表"})
        EXPECT_NE(text.find(label), std::string::npos) << label;
    const double price = priced.Keihi.Keihi.KojihiKei[1];
    EXPECT_GT(price, breakdownTotal);
    EXPECT_NE(text.find(yen(price)), std::string::npos) << yen(price);
    EXPECT_NE(text.find(yen(price + r.TaxAmount[1])), std::string::npos) << "contract price";
    EXPECT_NE(text.find(squeezed(job::StatementRateText(vb::ShownValue(priced.Keihi.Keihi.KyotuRate[1])))),
              std::string::npos);
}

// The whole set in one document: both covers, the breakdown, the statement
// and every sheet in code order, as many pages as the single documents have
// together; each sheet repriced and stored before it is drawn.
TEST_F(SampleJobPdf, ContinuousPrintOfTheWholeJob) {
    if (testsupport::ProgramOutput("pdftotext", {"-v"}).empty() && testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    auto& r = jobWithCostConditions();
    r.OrdererName = "県土木事務所";
    job::WriteKojiRecord(1);
    auto& h = testsupport::handedPrint();
    h.DirectPrint = 0;
    auto breakdownList = [&] {
        h.PrintRecordList = {0};
        for (int32_t i = 1; i <= lineCount; ++i) h.PrintRecordList.push_back(i);
    };
    auto pages = [] { return static_cast<int>(preview().VSPrinter.pages().size()); };

    // The pages of each document printed alone.
    computeShownJob();
    int expected = 2;  // the two covers
    breakdownList();
    runJob(shell::kUchiPrintJob);
    expected += pages();
    runJob(shell::kKeihiPrintJob);
    expected += pages();
    const int statementPages = pages();
    // The continuous print recomputes and hands on the job itself.
    h.Job = nullptr;
    // Every sheet's 印刷対象 box ticked but that of 5004 (fixed prices come
    // with it cleared).
    const std::vector<int32_t> printedCodes = {5001, 5002, 5003, 5101, 5102, 5201};
    for (int32_t code : printedCodes) {
        store::TankaRecordB t = store::GetTankaB(job::ShownJobFiles(), sheets[code].record);
        t.NoPrint = " ";
        store::WriteTankaB(job::ShownJobFiles(), sheets[code].record, t);
    }
    for (int32_t code : printedCodes) {
        const Sheet& s = sheets[code];
        h.PrintRecordList = {0};
        h.PrintRecordList.insert(h.PrintRecordList.end(), s.lines.begin(), s.lines.end());
        h.PrintSheetRecord = s.record;
        h.setRateBases({s.result.base1Price, s.result.base1Niji, s.result.base1Initial},
                       {s.result.base2Price, s.result.base2Niji, s.result.base2Initial});
        h.Residual = {s.result.residualPrice, s.result.residualInitial, s.result.residualRow};
        runJob(shell::kMeiPrintJob);
        expected += pages();
    }
    EXPECT_GE(statementPages, 1);

    // The company lines as the company form stores them: Gothic, the last
    // one in bold.
    auto& company = job::state().CompanyBuffer;
    company.CompanyLine = {"東西建設株式会社", "代表取締役　東西太郎", "東西市中央１－１", "TEL 0123-45-6789",
                           "FAX 0123-45-6780", "", ""};
    for (auto& f : company.CompanyLineFont) f = "ＭＳ ゴシック";
    company.CompanyLineSize = {16, 12, 12, 12, 12, 12, 12};
    company.CompanyLineBold[4] = -1;

    breakdownList();
    h.ContinuousPrintMode = 3;
    runJob(shell::kContinuousPrintJob);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CHK_t)) << "the stored prices are those the lines give";
    EXPECT_EQ(h.ContinuousPrintMode, 3);
    EXPECT_EQ(h.PrintRecordList.size(), static_cast<std::size_t>(lineCount + 1)) << "the opener's list is kept";
    EXPECT_EQ(pages(), expected);
    // Only the covers' company lines are in the company's font and bold;
    // every other text of every page is in the print font.
    for (const auto& e : printdoc::texts(preview().VSPrinter)) {
        const bool companyLine = e.page <= 2 && std::find(company.CompanyLine.begin(), company.CompanyLine.end(),
                                                          e.text) != company.CompanyLine.end();
        SCOPED_TRACE("page " + std::to_string(e.page) + ": " + e.text);
        EXPECT_EQ(e.font.name, companyLine ? "ＭＳ ゴシック" : "ＭＳ 明朝");
        EXPECT_EQ(e.font.bold, companyLine && e.text == company.CompanyLine[4]);
    }
    const std::string text = squeezed(savePdf("連続印刷.PDF"));
    // The fonts of each page of the PDF: the Gothic of the company lines on
    // the covers only.
    const QString pdf = QString::fromStdString(out + "/連続印刷.PDF");
    for (int page = 1; page <= expected; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const QString n = QString::number(page);
        const std::string fonts = testsupport::ProgramOutput("pdffonts", {"-f", n, "-l", n, pdf});
        EXPECT_NE(fonts.find("IPAMincho"), std::string::npos) << fonts;
        EXPECT_EQ(fonts.find("IPAGothic") != std::string::npos, page <= 2) << fonts;
    }

    // In document order: covers, breakdown, statement, the sheets by code.
    std::size_t at = text.find("県土木事務所");
    ASSERT_NE(at, std::string::npos) << "cover";
    for (const char* mark : {"内訳表", "＊＊＊経費内訳表＊＊＊"}) {
        const std::size_t next = text.find(mark, at);
        ASSERT_NE(next, std::string::npos) << mark;
        at = next;
    }
    for (int32_t code : printedCodes) {
        std::string name = sheets[code].name;
        name.erase(name.find_last_not_of(' ') + 1);
        const std::size_t next = text.find("第" + std::to_string(code) + "号表" + squeezed(name), at);
        ASSERT_NE(next, std::string::npos) << code;
        at = next;
        EXPECT_NE(text.find(yen(sheets[code].price), at), std::string::npos) << code;
    }
    std::string excluded = sheets[5004].name;
    excluded.erase(excluded.find_last_not_of(' ') + 1);
    EXPECT_EQ(text.find("第5004号表" + squeezed(excluded)), std::string::npos) << "a sheet left out of printing";
}

// The same set exported and saved as a workbook, read back: the cover, the
// breakdown, the statement and every printed sheet in code order, each
// document starting a page of 36 grid rows, each sheet ending on the price
// its repricing stored, to the yen.
TEST_F(SampleJobPdf, ExportOfTheWholeJobReadBack) {
    if (testsupport::ProgramOutput("which", {"unzip"}).empty()) GTEST_SKIP() << "no unzip";
    const std::vector<int32_t> printedCodes = {5001, 5002, 5003, 5101, 5102, 5201};
    print::ExcelSheet x;
    const std::string file = exportWholeJob(x, printedCodes);
    ASSERT_FALSE(file.empty());
    const testsupport::XlsxSheet s = testsupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    auto cell = [&](int col, int row) { return s.at(std::string(1, static_cast<char>('A' + col - 1)) + std::to_string(row)); };
    auto rowOf = [&](int col, const std::string& text, int from) {
        for (int row = from; row <= x.grid.rowCount(); ++row)
            if (cell(col, row) == text) return row;
        return 0;
    };
    const job::KojiRecord& j = job::state().JobRecordBuffer;
    auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };

    // Cover: the total after the indirect costs were recomputed.
    EXPECT_EQ(cell(6, 6), "御    見    積    書");
    EXPECT_NE(cell(3, 10).find("県土木事務所"), std::string::npos);
    EXPECT_GT(j.ContractPrice[1], breakdownTotal);
    EXPECT_EQ(cell(5, 21), whole(j.ContractPrice[1] + j.TaxAmount[1]));
    // Breakdown from row 41, its total line with the direct cost.
    EXPECT_EQ(cell(8, 42), "内訳表");
    EXPECT_EQ(cell(1, 48), "擁壁工  計");
    const int total = rowOf(1, "直接工事費　計", 41);
    ASSERT_GT(total, 0);
    EXPECT_EQ(cell(9, total + 1), whole(breakdownTotal));
    // The statement on the next page, with the work price.
    const int statement = rowOf(6, "＊＊＊\u3000経\u3000費\u3000\u3000内\u3000訳\u3000表\u3000＊＊＊", total);
    ASSERT_GT(statement, 0);
    EXPECT_EQ((statement - 42) % 36, 0);
    const int price = rowOf(1, "工\u3000事\u3000費\u3000計", statement);
    ASSERT_GT(price, 0);
    EXPECT_EQ(cell(9, price + 1), whole(j.ContractPrice[1]));

    // The sheets by code, each on its own pages, each ending on its price.
    int at = statement;
    for (int32_t code : printedCodes) {
        SCOPED_TRACE(code);
        const int title = rowOf(1, "    第" + shell::FormatAligned(code, "######", 0) + "号表", at);
        ASSERT_GT(title, at);
        EXPECT_EQ((title - 42) % 36, 0);
        at = title;
        // The last total of the sheet: the row below the last 計 or 当り line before the next sheet.
        int lastTotal = 0;
        for (int row = title + 1; row <= x.grid.rowCount(); ++row) {
            const std::string t = cell(1, row);
            if (t.rfind("    第", 0) == 0 && t != cell(1, title)) break;
            const std::string label = cell(4, row);
            if (label == "計" || (label.size() > 6 && label.substr(label.size() - 6) == "当り")) lastTotal = row + 1;
        }
        ASSERT_GT(lastTotal, 0);
        EXPECT_EQ(cell(9, lastTotal), whole(sheets[code].price));
    }
    EXPECT_EQ(rowOf(1, "    第  5004号表", 41), 0) << "a sheet left out of printing";
    EXPECT_EQ((x.grid.rowCount() - 40) % 36, 0);
    for (int c = 1; c <= 12; ++c) EXPECT_NEAR(s.columnWidths.at(c), print::kExcelColumnWidths[c - 1] + 0.71, 0.01) << c;
}

// Every figure of the exported workbook is a number the sheet computes with:
// no quantity, price or amount is a text, the statement's 純工事費計 is the number
// 直接工事費 + 共通仮設費計, and a breakdown quantity its record holds as a
// Double that is a Single's value (as a calculation makes it) is written as
// that Double, every digit of it (the column's format shows 0.266): a Double
// is never taken for a Single. No number carries more digits than a Double
// has.
TEST_F(SampleJobPdf, TheWorkbookHoldsItsFiguresAsNumbers) {
    if (testsupport::ProgramOutput("which", {"unzip"}).empty()) GTEST_SKIP() << "no unzip";
    store::UchiLine line = store::GetUchiLine(job::ShownJobFiles(), 5);  // 5003 × 1.2
    ASSERT_EQ(line.line.Code, 5003);
    line.line.Quantity = {static_cast<double>(0.266f), static_cast<double>(0.266f)};
    store::WriteUchiLine(job::ShownJobFiles(), 5, line);
    print::ExcelSheet x;
    const std::string file = exportWholeJob(x, {5001});
    ASSERT_FALSE(file.empty());
    const testsupport::XlsxSheet s = testsupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    const auto ref = [](int col, int row) { return std::string(1, static_cast<char>('A' + col - 1)) + std::to_string(row); };
    const auto rowOf = [&](int col, const std::string& text, int from) {
        for (int row = from; row <= x.grid.rowCount(); ++row)
            if (s.at(ref(col, row)) == text) return row;
        return 0;
    };

    std::string name = sheets[5003].name;
    name.erase(name.find_last_not_of(' ') + 1);
    const int priced = rowOf(4, name, 41);
    ASSERT_GT(priced, 0);
    EXPECT_FALSE(s.isText(ref(7, priced + 1)));
    EXPECT_EQ(s.at(ref(7, priced + 1)), workbookNumber(static_cast<double>(0.266f)));

    const int statement = rowOf(6, "＊＊＊\u3000経\u3000費\u3000\u3000内\u3000訳\u3000表\u3000＊＊＊", 41);
    ASSERT_GT(statement, 0);
    const auto amountBelow = [&](const char* label) -> std::optional<double> {
        const int row = rowOf(1, label, statement);
        if (row == 0 || s.isText(ref(9, row + 1)) || s.at(ref(9, row + 1)).empty()) return std::nullopt;
        return std::stod(s.at(ref(9, row + 1)));
    };
    const auto direct = amountBelow("直\u3000接\u3000工\u3000事\u3000費");
    const auto common = amountBelow("共\u3000通\u3000仮\u3000設\u3000費\u3000計");
    const auto net = amountBelow("純  工  事  費\u3000計");
    ASSERT_TRUE(direct && common && net);
    EXPECT_GT(*common, 0);
    EXPECT_EQ(*net, *direct + *common);

    // The quantity, unit-price and amount columns (G, H, I) of every page.
    const QRegularExpression plainFigure("^\\s*[-+]?[0-9][0-9,]*(\\.[0-9]+)?\\s*$");
    std::vector<std::string> figuresAsText, longNumbers;
    for (const auto& [at, value] : s.cells) {
        if (s.isText(at)) {
            const bool figureColumn = at[0] >= 'G' && at[0] <= 'I';
            if (figureColumn && plainFigure.match(QString::fromStdString(value)).hasMatch())
                figuresAsText.push_back(at + " " + value);
            continue;
        }
        int digits = 0;
        bool leading = true;
        for (char c : value.substr(0, value.find_first_of("eE"))) {
            if (c < '0' || c > '9') continue;
            if (leading && c == '0') continue;
            leading = false;
            ++digits;
        }
        if (digits > 17) longNumbers.push_back(at + " " + value);
    }
    EXPECT_EQ(figuresAsText, std::vector<std::string>{});
    EXPECT_EQ(longNumbers, std::vector<std::string>{});
}

// Every number of the exported workbook, read back cell by cell, is a figure
// the job's records hold as its print shows it: each equals, to its last
// digit, a figure the preview of the same documents prints (the covers, the
// breakdown, the statement and every printed sheet). On the sample job and
// on the same job at 1,024 times its quantities, whose sums reach 10^8 to
// 10^10: there many whole amounts are exactly a Single's value, which its 7
// significant digits would name a few yen off (47,603,272 as 47,603,270).
TEST_F(SampleJobPdf, EveryFigureOfTheWorkbookIsTheFigureItsRecordHolds) {
    if (testsupport::ProgramOutput("which", {"unzip"}).empty()) GTEST_SKIP() << "no unzip";
    const std::vector<int32_t> printedCodes = {5001, 5002, 5003, 5101, 5102, 5201};
    for (const double scale : {1.0, 1024.0}) {
        SCOPED_TRACE(scale);
        lineScale = scale;
        writeJob();
        print::ExcelSheet x;
        const std::string file = exportWholeJob(x, printedCodes);
        ASSERT_FALSE(file.empty());
        const testsupport::XlsxSheet book = testsupport::readXlsx(file);
        ASSERT_TRUE(book.ok);

        // The same documents printed: every figure their pages show.
        auto& h = testsupport::handedPrint();
        h.DirectPrint = 0;
        h.Job = nullptr;
        h.PrintRecordList = {0};
        for (int32_t i = 1; i <= lineCount; ++i) h.PrintRecordList.push_back(i);
        h.ContinuousPrintMode = 3;
        runJob(shell::kContinuousPrintJob);
        std::set<double> printed;
        const QRegularExpression figure("[-+]?[0-9][0-9,]*(\\.[0-9]+)?");
        for (const auto& e : printdoc::texts(preview().VSPrinter))
            for (auto it = figure.globalMatch(QString::fromStdString(e.text)); it.hasNext();)
                printed.insert(it.next().captured(0).remove(',').toDouble());
        ASSERT_TRUE(printed.contains(breakdownTotal));

        std::vector<std::string> unprinted;
        int singlesValues = 0;
        double largest = 0;
        for (const auto& [ref, value] : book.cells) {
            if (book.isText(ref) || value.empty()) continue;
            const double v = std::strtod(value.c_str(), nullptr);
            if (!printed.contains(v)) unprinted.push_back(ref + " " + value);
            largest = std::max(largest, std::fabs(v));
            const auto asSingle = static_cast<float>(v);
            if (std::fabs(v) >= 16777216 && static_cast<double>(asSingle) == v &&
                vb::ShownValue(vb::Single(asSingle)) != v)
                ++singlesValues;
        }
        EXPECT_EQ(unprinted, std::vector<std::string>{});
        // The job shows what 7 digits would change.
        if (scale > 1) {
            EXPECT_GT(singlesValues, 0);
            EXPECT_GE(largest, 1e8);
            EXPECT_LT(largest, 1e10);
        }
        ui::forms().reset();
        shell::registerStopDialogs();
        print::registerForms();
    }
}

// The workbook prints the way the program prints: landscape on the
// printer's paper, one page wide, a page break above every page of the
// export (the cover's 40 rows, then pages of 36), the print area over the
// used cells.
TEST_F(SampleJobPdf, ExportedWorkbookPrintsPageByPage) {
    if (testsupport::ProgramOutput("which", {"unzip"}).empty()) GTEST_SKIP() << "no unzip";
    for (const int16_t paper : {ui::kPaperA4, ui::kPaperB4, int16_t{264}}) {
        SCOPED_TRACE(paper);
        ui::printer().PaperSize = paper;
        print::ExcelSheet x;
        const std::string file = exportWholeJob(x, {5001, 5101});
        ASSERT_FALSE(file.empty());
        const testsupport::XlsxSheet s = testsupport::readXlsx(file);
        ASSERT_TRUE(s.ok);
        const QString xml = QString::fromStdString(s.sheetXml);
        const QRegularExpression setup("<pageSetup ([^>]*)/>");
        const QString attrs = setup.match(xml).captured(1);
        EXPECT_TRUE(attrs.contains("orientation=\"landscape\"")) << attrs.toStdString();
        EXPECT_TRUE(attrs.contains(QString("paperSize=\"%1\"").arg(paper == 264 ? 9 : paper))) << attrs.toStdString();
        EXPECT_TRUE(attrs.contains("fitToHeight=\"0\"")) << attrs.toStdString();
        EXPECT_TRUE(xml.contains("<pageSetUpPr fitToPage=\"1\"/>"));
        std::vector<int> breaks;
        const QRegularExpression brk("<brk id=\"([0-9]+)\"[^>]*man=\"1\"");
        for (auto it = brk.globalMatch(xml); it.hasNext();) breaks.push_back(it.next().captured(1).toInt());
        const int rows = x.grid.rowCount();
        ASSERT_EQ((rows - 40) % 36, 0);
        std::vector<int> expected;
        for (int after = 40; after < rows; after += 36) expected.push_back(after);
        EXPECT_EQ(breaks, expected) << "a break after the cover and after every page";
        // Every page below a break starts with its title block: the rows
        // right after it hold the document's title or a sheet number.
        for (int after : breaks) {
            bool titled = false;
            for (int c = 1; c <= 12; ++c)
                for (int r = after + 1; r <= after + 3; ++r) titled |= !s.at(std::string(1, static_cast<char>('A' + c - 1)) + std::to_string(r)).empty();
            EXPECT_TRUE(titled) << "page after row " << after;
        }
        const std::string workbook = testsupport::unzipMember(file, "xl/workbook.xml");
        EXPECT_NE(workbook.find("_xlnm.Print_Area"), std::string::npos);
        EXPECT_NE(workbook.find("sheet1!$A$1:$L$" + std::to_string(rows)), std::string::npos) << workbook;
    }
}

TEST_F(SampleJobPdf, BreakdownPreviewOnScreen) {
    const char* hold = std::getenv("VARNEL_PREVIEW_HOLD");
    if (!hold) GTEST_SKIP() << "only for the screenshot script";
    auto& h = testsupport::handedPrint();
    h.DirectPrint = 0;
    h.PrintRecordList = {0};
    for (int32_t i = 1; i <= lineCount; ++i) h.PrintRecordList.push_back(i);
    runJob(shell::kUchiPrintJob);
    preview().view->setFit(printdoc::PreviewView::Fit::PageWidth);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < std::atoi(hold) * 1000) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST_F(SampleJobPdf, ExportWindowOnScreen) {
    const char* hold = std::getenv("VARNEL_PREVIEW_HOLD");
    if (!hold || !std::getenv("VARNEL_SHOW_EXPORT")) GTEST_SKIP() << "only for the screenshot script";
    jobWithCostConditions();
    job::WriteKojiRecord(1);
    auto& h = testsupport::handedPrint();
    h.PrintRecordList = {0};
    for (int32_t i = 1; i <= lineCount; ++i) h.PrintRecordList.push_back(i);
    runJob(shell::kExcelExportJob);
    auto& w = ui::forms().get<print::EXCEL>(shell::form::EXCEL);
    w.ss1->scrollTo(w.ss1->model()->index(40, 0), QAbstractItemView::PositionAtTop);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < std::atoi(hold) * 1000) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

}  // namespace
