// The continuous print of a generated job of about 500 pages, saved as PDF,
// and the stages it is made of, to see where the time goes:
//
//   BM_ContinuousPrintToPdf      the whole of 連続印刷 (both covers) to the
//                                preview, then its PDF
//   BM_ContinuousPrintDirectPdf  the whole of 連続印刷 printed straight to a
//                                PDF file (the print dialog's file output),
//                                without the preview
//   BM_DrawDocument              REN_PR drawing the document (repricing included)
//   BM_WritePdf                  the PDF of the drawn document alone
//   BM_RepriceSheets             the repricing and storing of every sheet alone
//   BM_CoversBreakdownStatement  mode 13: covers, breakdown and statement only
//
//   bench_continuous_print_bench [--benchmark_filter=...]
//
// The job: 450 composed job prices, each a one-page sheet of five basic
// prices and a 5 % rate line (諸雑費 to three digits), and a breakdown of a
// heading row and the 450 prices (51 pages at nine rows a page). The prices
// are stored as their lines give them, so the print reports no change. The
// counter "pages" is the number of pages of the document.
//
// Every case runs with the record layer keeping files open (argument 64)
// and with capacity 0 (one open per operation); the table at the end gives
// the medians side by side, their ratio, the load average and the peak
// memory of each.
//
// A run on the shared 8-core machine (RelWithDebInfo, load average 11-17),
// the code before and after the width memo and the one file run, one right
// after the other (medians, files kept):
//   BM_ContinuousPrintToPdf      1014 ms -> 381 ms   504 pages
//   BM_ContinuousPrintDirectPdf  1150 ms -> 403 ms
//   BM_DrawDocument               488 ms -> 127 ms   (of which repricing 450 sheets 20 ms)
//   BM_WritePdf                   511 ms -> 270 ms   950 kB
//   BM_CoversBreakdownStatement    48 ms ->   9 ms   54 pages
// Drawing measured every text twice, each time looking its font up among
// the installed families, and read the files with a look at each record;
// the PDF looked the font up again for each text. What is left is mostly
// the PDF itself: shaping the texts and compressing the pages.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "bench/repetitions.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/print/document.h"
#include "platform/print/render.h"
#include "platform/sys/heap.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/printer.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "print/output_recalc.h"
#include "print/print_jobs.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/mei_store.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/print_settings.h"

namespace {

// The request the breakdown window hands the continuous print: its lines
// and ratios, the switches of the run.
shell::PrintRequest& ContinuousRequest() {
    static shell::PrintRequest request;
    return request;
}

constexpr int32_t kSheets = 450;
constexpr int32_t kSheetBase = 1001;

std::filesystem::path& Folder() {
    static std::filesystem::path f;
    return f;
}

void PrintSettings() {
    printtest::usePrintSettings();
    shell::state().DataFolderPath = (Folder() / "area").string() + "/";
    store::state().CostItemNames[1] = "諸\u3000雑\u3000費";
    store::state().CostItemNames[2] = "機械損料";
    ui::printer().PaperSize = ui::kPaperA4;
    job::state().CompanyBuffer.CompanyLine[0] = "東西建設株式会社";
}

void WriteJob() {
    job::ClearJobRecord();
    auto& j = job::state().JobRecordBuffer;
    j.JobNo = 1;
    j.JobName1 = "県道改良工事";
    j.JobName2 = "第１工区";
    j.OrdererName = "東西市";
    j.Honorific = "御中";
    j.CoverLabels = {"工 事 名", "工事期間", "工事場所", "支払条件", "有効期限", "そ の 他"};
    job::WriteKojiRecord(1);
    job::state().CurrentJobRecord = 1;
    job::state().CurrentJobNo = 1;

    const char* names[] = {"普通作業員", "特殊作業員", "生コンクリート", "型枠材", "鉄筋"};
    for (int i = 0; i < 5; ++i) {
        store::ClearTankaRecordA();
        auto& a = store::state().TankaBufferA;
        a.Code = 101 + i;
        a.Name = names[i];
        a.Unit = "人";
        for (int d = 1; d <= 28; ++d) a.Price[d] = 10000 + 1000 * i;
        store::AppendTankaA();
    }
    std::vector<int32_t> records;
    for (int32_t k = 0; k < kSheets; ++k) {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = kSheetBase + k;
        b.Name = "型枠工 " + std::to_string(k + 1);
        b.Spec = "小型構造物";
        b.Unit = "m2";
        b.MeisaiMark = "+";
        b.ZappiMode = "2";
        b.Multiplier = 1;
        b.SheetQty = 1;
        b.UnitBase = 1;
        b.RateFlag2 = "1";
        records.push_back(store::AppendTankaB(job::ShownJobFiles()));
        for (int i = 0; i < 6; ++i) {
            store::ClearMeiLine();
            auto& l = store::state().MeiLineBuffer;
            l.OwnerCode = kSheetBase + k;
            l.ComponentCode = i < 5 ? 101 + i : -2;
            l.Quantity = i < 5 ? std::array<double, 2>{0.1 * (i + 1), 0.1 * (i + 1)} : std::array<double, 2>{5, 5};
            l.Base2Flag = i < 5 ? "1" : " ";
            store::AppendMeiLine(job::ShownJobFiles());
        }
    }
    // The stored prices are those the lines give.
    for (int32_t r : records) print::RecalcSheetForOutput(job::ShownJobFiles(), r);

    auto uchiLine = [](int32_t n, int32_t code, double qty, const char* heading) {
        store::ClearUchiRecord();
        auto& u = store::state().UchiLineBuffer;
        u.Code = code;
        u.Quantity = {qty, qty};
        if (*heading) u.HeadingName = heading;
        store::WriteUchiLine(job::ShownJobFiles(), n);
    };
    uchiLine(1, -1, 0, "道路工");
    for (int32_t k = 0; k < kSheets; ++k) uchiLine(k + 2, kSheetBase + k, 1 + k % 7, "");
    auto& h = ContinuousRequest();
    h.PrintRecordList = {0};
    for (int32_t n = 1; n <= kSheets + 1; ++n) h.PrintRecordList.push_back(n);
    h.PrintLineRatios.assign(kSheets + 2, 0.2f);
    h.PrintCostRatios.assign(kSheets + 2, 0.2f);
}

void Prepare() {
    Folder() = std::filesystem::temp_directory_path() / ("varnel-print-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(Folder() / "area");
    std::filesystem::create_directories(Folder() / "prog");
    vb::setProgramFolder((Folder() / "prog").string());
    shell::registerStopDialogs();
    print::registerForms();
    PrintSettings();
    WriteJob();
}

print::tanka_p& Preview() { return ui::forms().get<print::tanka_p>(shell::kPreviewForm); }

std::unique_ptr<ui::ScriptedDialogs>& Dialogs() {
    static std::unique_ptr<ui::ScriptedDialogs> d;
    return d;
}

// The record layer as the case's argument asks: files kept (64) or opened
// per operation (0).
void UseCapacity(const benchmark::State& state) {
    vb::closeOpenFiles();
    vb::setOpenFileCapacity(static_cast<std::size_t>(state.range(0)));
}

// One continuous print in preview mode; the drawn document stays in the preview.
void RunContinuousPrint(int16_t mode) {
    auto& h = ContinuousRequest();
    h.DirectPrint = 0;
    h.ContinuousPrintMode = mode;
    shell::runPrint(shell::kContinuousPrintJob, h);
}

double Pages() { return static_cast<double>(Preview().VSPrinter.pages().size()); }

std::string PdfPath() { return (Folder() / "continuous.pdf").string(); }

void BM_ContinuousPrintToPdf(benchmark::State& state) {
    UseCapacity(state);
    for (auto _ : state) {
        RunContinuousPrint(3);
        if (!printdoc::writePdf(Preview().VSPrinter, QString::fromStdString(PdfPath())))
            state.SkipWithError("the PDF could not be written");
    }
    state.counters["pages"] = Pages();
}

// Printed with the print dialog's output to a file: the document goes to the
// PDF as soon as it is drawn and the preview never shows.
void BM_ContinuousPrintDirectPdf(benchmark::State& state) {
    UseCapacity(state);
    const std::string path = (Folder() / "direct.pdf").string();
    auto& h = ContinuousRequest();
    for (auto _ : state) {
        std::filesystem::remove(path);
        ui::PrintRequest chosen;
        chosen.outputFile = path;
        chosen.paperSize = ui::kPaperA4;
        chosen.orientation = ui::kOrientLandscape;
        Dialogs()->answerPrint(chosen);
        h.DirectPrint = 1;
        h.ContinuousPrintMode = 3;
        shell::runPrint(shell::kContinuousPrintJob, h);
        if (!std::filesystem::exists(path)) state.SkipWithError("the PDF was not written");
    }
    h.DirectPrint = 0;
    if (std::filesystem::exists(path)) state.counters["pdf bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_DrawDocument(benchmark::State& state) {
    UseCapacity(state);
    for (auto _ : state) RunContinuousPrint(3);
    state.counters["pages"] = Pages();
}

void BM_WritePdf(benchmark::State& state) {
    UseCapacity(state);
    RunContinuousPrint(3);
    for (auto _ : state) printdoc::writePdf(Preview().VSPrinter, QString::fromStdString(PdfPath()));
    state.counters["pages"] = Pages();
    state.counters["pdf bytes"] = static_cast<double>(std::filesystem::file_size(PdfPath()));
}

void BM_RepriceSheets(benchmark::State& state) {
    UseCapacity(state);
    const std::vector<int32_t> sheets = print::PrintedSheetRecords(job::ShownJobFiles());
    for (auto _ : state)
        for (int32_t r : sheets) benchmark::DoNotOptimize(print::RecalcSheetForOutput(job::ShownJobFiles(), r));
    state.counters["sheets"] = static_cast<double>(sheets.size());
}

void BM_CoversBreakdownStatement(benchmark::State& state) {
    UseCapacity(state);
    for (auto _ : state) RunContinuousPrint(13);
    state.counters["pages"] = Pages();
}

// Each case with files kept and opened per operation, one print a
// repetition, the medians reported.
void Cases(benchmark::internal::Benchmark* b) {
    b->Arg(64)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::Repetitions(5))->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ContinuousPrintToPdf)->Apply(Cases);
BENCHMARK(BM_ContinuousPrintDirectPdf)->Apply(Cases);
BENCHMARK(BM_DrawDocument)->Apply(Cases);
BENCHMARK(BM_WritePdf)->Apply(Cases);
BENCHMARK(BM_RepriceSheets)->Apply(Cases);
BENCHMARK(BM_CoversBreakdownStatement)->Apply(Cases);

}  // namespace

int main(int argc, char** argv) {
    sys::KeepFreedHeapForReuse();  // as the program does at start-up
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ui::installWindowInteraction();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // A message nobody expects fails loudly instead of waiting for an answer.
    Dialogs() = std::make_unique<ui::ScriptedDialogs>();
    Prepare();
    benchmark::AddCustomContext("load average at start", bench::LoadAverage());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ui::forms().reset();
    Dialogs().reset();
    std::filesystem::remove_all(Folder());
    benchmark::Shutdown();
    return 0;
}
