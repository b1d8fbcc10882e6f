#pragma once
// One small job for the print tests, written straight into a scratch data
// area: a 大計 heading row and three lines (two basic prices, one composed job
// price 45 whose sheet holds two priced lines, a 5 % rate line on base 2, the
// 諸雑費 option "2", a multiplier of 1.5 and a sheet quantity of 10). The
// documents are drawn with fixed text metrics (a half-width character is
// size × 10 twips, a line size × 20), A4 landscape: at 12.5 points a cell is
// 125 twips and a line 300, the columns lie at kCols and line 0 at 750.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/handed_print.h"
#include "job/keihi_compute.h"
#include "job/keihi_fixture.h"
#include "job/koji_store.h"
#include "job/printed_job.h"
#include "job/state.h"
#include "lists/qty_totals.h"
#include "platform/print/document.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/printer.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "platform/vb/reset_registry.h"
#include "print/print_jobs.h"
#include "print/qty_totals_print.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/print_settings.h"
#include "support/program_output.h"
#include "support/saved_pdf.h"
#include "support/scratch.h"

namespace printtest {

inline constexpr double kCols[8] = {1044, 1794, 6044, 6919, 8794, 11044, 13294, 16044};
inline constexpr double kCell = 125, kLine = 300, kTop = 750;

inline double colX(int k, double cells = 0) { return kCols[k] + cells * kCell; }
inline double lineY(double n) { return kTop + n * kLine; }
// A calculation sheet's text on text line n: centred in the line, 0.1 of a
// text height (a twelfth of the line) below its top.
inline double blockLineY(double n) { return lineY(n + (1 - 1 / 1.2) / 2); }


struct Placed {
    const char* kind;  // row kind, for the failure message
    std::string text;
    int col;
    double cells;
    double line;
    int page = 1;
};

// Every case must be drawn exactly there, in the document's font.
inline void expectPlaced(const std::vector<printdoc::TextEntry>& all, const std::vector<Placed>& cases) {
    for (const Placed& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ": \"" + c.text + "\"");
        // The same text may stand on several lines (a heading row's amount
        // and the total); the one on the expected line must be there.
        std::string seen;
        auto it = std::find_if(all.begin(), all.end(), [&](const printdoc::TextEntry& e) {
            if (e.page != c.page || e.text != c.text) return false;
            seen += " (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
            return e.y == lineY(c.line);
        });
        ASSERT_NE(it, all.end()) << "drawn at:" << seen;
        EXPECT_DOUBLE_EQ(it->x, colX(c.col, c.cells));
    }
}

class PrintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        startProgram();
        writeJob();
    }
    // The program's state as a start leaves it, the scratch area open.
    void startProgram() {
        printdoc::Document::defaultMetrics() = printdoc::fixedMetrics();
        resetAll();
        ui::forms().reset();
        shell::registerStopDialogs();
        print::registerForms();
        ui::printer().PaperSize = ui::kPaperA4;
        ui::printer().DeviceName = "テストプリンタ";
        usePrintSettings();
        auto& sh = shell::state();
        sh.DataFolderPath = area.path().string() + "/";
        vb::setProgramFolder(program.path().string());
        sh.PrintShadeColor = 8;
        sh.ScreenFactor = 1.0f;
        sh.DateMode = "1";
        store::state().CostItemNames[1] = "諸\u3000雑\u3000費";
        store::state().CostItemNames[2] = "機械損料";
        job::state().CompanyBuffer.CompanyLine[0] = "東西建設株式会社";
        for (auto& f : job::state().CompanyBuffer.CompanyLineFont) f = "ＭＳ ゴシック";
        job::state().CompanyBuffer.CompanyLineSize = {16, 12, 12, 12, 12, 12, 12};
    }
    void TearDown() override {
        ui::forms().reset();
        vb::setProgramFolder("");
        resetAll();
        printdoc::Document::defaultMetrics() = nullptr;
    }
    static void resetAll() { vb::resetSharedState(); }

    static void basicPrice(int32_t code, const char* name, const char* spec, const char* unit, double price) {
        store::ClearTankaRecordA();
        auto& a = store::state().TankaBufferA;
        a.Code = code;
        a.Name = name;
        a.Spec = spec;
        a.Unit = unit;
        for (int d = 1; d <= 28; ++d) a.Price[d] = price;
        store::AppendTankaA();
    }
    static int32_t sheetLine(int32_t owner, int32_t code, double qty, const char* base2) {
        store::ClearMeiLine();
        auto& l = store::state().MeiLineBuffer;
        l.OwnerCode = owner;
        l.ComponentCode = code;
        l.Quantity = {qty, qty};
        l.Base2Flag = base2;
        return store::AppendMeiLine(job::ShownJobFiles());
    }
    static void uchiLine(int32_t n, int32_t code, double qty, const char* heading = "", double amount = 0) {
        uchiLineOf(job::ShownJobFiles(), n, code, qty, heading, amount);
    }
    // The same in the files of another job.
    static void uchiLineOf(const store::JobFiles& files, int32_t n, int32_t code, double qty, const char* heading = "",
                           double amount = 0) {
        store::ClearUchiRecord();
        auto& u = store::state().UchiLineBuffer;
        u.Code = code;
        u.Quantity = {qty, qty};
        if (*heading) u.HeadingName = heading;
        u.Amount = {amount, amount};
        store::WriteUchiLine(files, n);
    }

    void writeJob() {
        job::ClearJobRecord();
        auto& j = job::state().JobRecordBuffer;
        j.JobNo = 1;
        j.JobName1 = "県道改良工事";
        j.JobName2 = "第１工区";
        j.OrdererName = "東西市";
        j.Honorific = "御中";
        j.SubmitDate = "20240401";
        j.ContractPrice = {100000, 100000};
        j.TaxAmount = {10000, 10000};
        j.CoverLabels = {"工 事 名", "工事期間", "工事場所", "支払条件", "有効期限", "そ の 他"};
        job::WriteKojiRecord(1);
        job::state().CurrentJobRecord = 1;
        job::state().CurrentJobNo = 1;

        basicPrice(101, "普通作業員", "", "人", 20000);
        basicPrice(102, "生コンクリート", "18-8-40", "m3", 15000);
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = 45;
        b.Name = "型枠工";
        b.Spec = "小型構造物";
        b.Unit = "m2";
        b.Price = {2175, 2175};
        b.MeisaiMark = "+";
        b.ZappiMode = "2";
        b.Multiplier = 1.5f;
        b.SheetQty = 10;
        b.UnitBase = 1;
        b.RateFlag2 = "1";
        sheetRecord = store::AppendTankaB(job::ShownJobFiles());
        sheetLines = {0, sheetLine(45, 101, 0.53, "1"), sheetLine(45, 102, 0.21, "1"), sheetLine(45, -2, 5, " ")};

        uchiLine(1, -1, 0, "道路工", 91100);
        uchiLine(2, 101, 2.5);
        uchiLine(3, 102, 1);
        uchiLine(4, 45, 12);
    }

    // The request the breakdown window would hand for the fixture's four lines.
    static void handBreakdown(int16_t direct = 0) {
        auto& h = testsupport::handedPrint();
        h.DirectPrint = direct;
        h.ShokeiPrintMode = 0;
        h.PrintRecordList = {0, 1, 2, 3, 4};
        h.PrintLineRatios = {0, 100.0f, 54.9f, 16.5f, 28.6f};
        h.PrintCostRatios = {0, 91, 50, 15, 26};
        h.PrintCostRatioTotal = 91;
    }
    // The hand-over of the sheet window for sheet 45 (base 2 = 10,600 + 3,150).
    void handSheet(int16_t direct = 0) {
        auto& h = testsupport::handedPrint();
        h.DirectPrint = direct;
        h.PrintRecordList = sheetLines;
        h.PrintSheetRecord = sheetRecord;
        h.RateBase2Amount = 13750;
    }

    // A composed job price `code` (one unit a sheet) at `price` and
    // `multiplier`, its sheet made of `lines` (code, quantity), handed to the
    // sheet's print.
    static void handComposedSheet(int32_t code, double price, float multiplier,
                                  const std::vector<std::pair<int32_t, double>>& lines) {
        store::TankaRecordB b;
        b.Code = code;
        b.Name = "大型据付工";
        b.Unit = "式";
        b.Price = {price, price};
        b.MeisaiMark = "+";
        b.Multiplier = multiplier;
        b.SheetQty = 1;
        b.UnitBase = 1;
        const int32_t record = store::AppendTankaB(job::ShownJobFiles(), b);
        std::vector<int32_t> records{0};
        for (const auto& [line, qty] : lines) records.push_back(sheetLine(code, line, qty, " "));
        auto& h = testsupport::handedPrint();
        h.DirectPrint = 0;
        h.PrintRecordList = records;
        h.PrintSheetRecord = record;
        h.RateBase2Amount = 0;
    }
    // The quantity totals of the job (lines of `lineCount` records) that
    // total one price, its code and record, at `total`, printed with prices
    // to the preview.
    static void printQtyTotalsOf(int32_t code, int32_t record, double total, int32_t lineCount) {
        lists::QtyTotals t;
        t.files = job::ShownJobFiles();
        t.scope = lists::kQtyScopeJob;
        t.lineCount = lineCount;
        t.workNames.assign(static_cast<std::size_t>(t.workCount()), "");
        t.workCodes.assign(static_cast<std::size_t>(t.workCount()), 0);
        t.codes = {code};
        t.records = {record};
        t.totals = {total};
        t.direct = {true};
        t.works.emplace_back();
        shell::PrintRequest r;
        r.DirectPrint = 0;
        r.Content = print::QtyTotalsContent{std::move(t), 1};
        ASSERT_TRUE(shell::runPrint(shell::form::SUURYOUB_PR, r));
    }
    // The job priced as the indirect-cost window does at a direct cost of
    // `direct`, and the statement handed the results.
    static void handStatementOf(double direct) {
        job::ReadKojiRecord(1);
        job::KojiRecord& r = job::state().JobRecordBuffer;
        jobtest::fixtureJob(r);
        r.DirectCost = {direct, direct};
        job::WriteKojiRecord(1);
        job::ReadKojiRecord(1);
        const job::PiledUp piled = job::PiledUpOf(job::ShownJobFiles(), job::state().JobRecordBuffer);
        const job::PricedJob p = job::CalcKojiKeihi(job::state().JobRecordBuffer, job::state().CurrentJobRecord, piled);
        job::state().JobRecordBuffer = p.Record;
        job::PrintedJob shown = job::ShownPrintedJob();
        shown.Amounts = piled;
        shown.Keihi = p.Keihi.Keihi;
        auto& h = testsupport::handedPrint();
        h.Job = std::make_shared<const job::PrintedJob>(std::move(shown));
        h.DirectPrint = 0;
    }

    static print::tanka_p& preview() { return ui::forms().get<print::tanka_p>(shell::kPreviewForm); }
    static const printdoc::Document& document() { return preview().VSPrinter; }
    // Runs a print as its window asks for it: the print function gets the
    // request the test handed over (no job: the shown job; the shared print
    // form and price book).
    static void runJob(const char* form) { ASSERT_TRUE(shell::runPrint(form, testsupport::handedPrint())) << form; }
    static std::vector<printdoc::TextEntry> printed() { return printdoc::texts(document()); }
    // The preview's document saved as a PDF at `path` and read back
    // (testsupport::SavedPdfText).
    std::string savedPdfText(const std::string& path) { return testsupport::SavedPdfText(dialogs, preview(), path); }
    // The first text on `page` that equals `text`.
    static const printdoc::TextEntry* find(const std::vector<printdoc::TextEntry>& all, const std::string& text,
                                           int page = 1) {
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const printdoc::TextEntry& e) { return e.text == text && e.page == page; });
        return it == all.end() ? nullptr : &*it;
    }

    testsupport::ScratchDir area;
    testsupport::ScratchDir program;
    int32_t sheetRecord = 0;
    std::vector<int32_t> sheetLines;
    ui::ScriptedDialogs dialogs;
};

}  // namespace printtest
