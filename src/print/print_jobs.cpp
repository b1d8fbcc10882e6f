#include "print/print_jobs.h"

#include "print/command_windows.h"
#include "print/pack_sheet.h"

#include "job/keihi_compute.h"
#include "job/printed_job.h"
#include "job/state.h"

#include <algorithm>
#include <utility>
#include <vector>
#include "platform/print/fitting.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "platform/vb/reset_registry.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "print/calc_sheets/frame.h"
#include "print/chk_t.h"
#include "print/class_prints.h"
#include "print/covers.h"
#include "print/drawing_settings.h"
#include "print/excel_form.h"
#include "print/keihi_print.h"
#include "print/layout.h"
#include "print/mei_print.h"
#include "print/output_recalc.h"
#include "print/state.h"
#include "print/tanka_list_print.h"
#include "print/table_print.h"
#include "print/tanka_p.h"
#include "print/uchi_print.h"
#include "print/qty_totals_print.h"
#include "print/request.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shell/print_request.h"
#include "shell/rounding.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/price_book.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace print {

namespace {

// How a job lays out its document before it draws, and what a stop does to
// the document: discard it, or end it with what is drawn.
using Layout = JobLayout;
using OnStop = JobOnStop;

// Table font, columns, totals and counters of a ruled-table document.
void startTable(printdoc::Document& doc) {
    State& s = state();
    SetTableFont(doc);
    s.clearSheetTotals();
    SetPrintColumns();
    ScalePrintColumns(doc, kLastColumn);
    s.PrintRow = 0;
    s.PrintPage = 1;
}

// The print-job protocol around `draw`. Every way out of it ends or aborts
// the document, drops its font size, enables the preview's commands and
// unloads the stop dialog; an error of the drawing aborts the document and
// is passed on to the caller's error handling.
void runJob(ui::Form* jobForm, const std::string& title, Layout layout, const std::string& stopCaption,
            const std::function<void(printdoc::Document&)>& draw, OnStop onStop = OnStop::Discard) {
    if (jobForm != nullptr) jobForm->Hide();
    State& s = state();
    s.JobConfirmStyle = 52;
    // The print starts with nothing asked, even when its request served an
    // earlier print that was stopped; afterwards the opener reads how it ended.
    printStop().clear();
    // A preview still open shows an earlier document: the new one replaces it.
    ui::forms().unload(shell::kPreviewForm);
    auto& preview =
        dynamic_cast<tanka_p&>(shell::ListedWindow(CommandWindows(), "print", "runJob", shell::kPreviewForm));
    preview.JobTitle = title;
    preview.Load();
    if (printStop().printCancelled()) {
        ui::forms().unload(shell::kPreviewForm);
        return;
    }
    printdoc::Document& doc = preview.VSPrinter;
    if (jobForm != nullptr) jobForm->setEnabled(false);
    s.PrintFirstItemDone = 0;
    ui::setMousePointer(ui::vbHourglass);

    struct Finish {
        ui::Form* job;
        tanka_p& preview;
        bool ended = false;
        ~Finish() {
            printdoc::Document& doc = preview.VSPrinter;
            if (!ended && doc.drawing()) doc.killDoc();
            state().DocumentFontSize = 0;
            preview.enableCommands(true);
            if (request().DirectPrint == 1) ui::forms().unload(shell::kPreviewForm);
            ui::forms().unload(shell::form::prstop);
            // The preview the stop dialog covered is the active window again.
            // A print that failed (a file error, said by the handler of the
            // command) leaves no preview of what it could not draw: the user
            // is back in the window the print was asked from.
            if (ended)
                preview.activate();
            else
                ui::forms().unload(shell::kPreviewForm);
            ui::setMousePointer(ui::vbDefault);
            if (job != nullptr) job->setEnabled(true);
        }
    } finish{jobForm, preview};

    if (layout == Layout::Table) startTable(doc);
    {
        auto& stop =
            dynamic_cast<shell::prstop&>(shell::ListedWindow(CommandWindows(), "print", "runJob", shell::form::prstop));
        stop.Label2.setCaption(stopCaption);
        shell::ShowStopDialog(shell::form::prstop, printStop());
        stop.Show();
    }
    draw(doc);
    if (printStop().stopRequested() && onStop == OnStop::Discard)
        doc.killDoc();
    else
        doc.endDoc();
    finish.ended = true;
}


// The breakdown statement: header, the lines in print order with their
// ratios, the total row.
void drawBreakdown(printdoc::Document& doc) {
    const shell::PrintHandover& h = request();
    PrintUchiHeader(doc);
    for (std::size_t i = 1; i < h.PrintRecordList.size(); ++i) {
        const int32_t r = h.PrintRecordList[i];
        if (r <= 0) continue;
        if (pollPrintStop()) return;
        const store::UchiLine line = store::GetUchiLine(requestedJobFiles(), r);
        PrintUchiLine(doc, line.line, line.ext);
        if (h.ShokeiPrintMode == 0 && job::state().PriceOmitPrint == 0)
            PrintUchiRate(doc, static_cast<int>(i), line.line.Code);
    }
    if (printStop().stopRequested()) return;
    NextUchiRow(doc);
    State& s = state();
    int16_t rounding = requestedJobRecord().DirectRounding;  // the printed job is not changed
    // cut: the breakdown's total, a sum of whole-yen amounts, cut by the shared rule
    s.SheetAmountTotal = shell::RoundAmountBySetting(s.SheetAmountTotal, rounding);
    PrintUchiTotal(doc);
}

// One detail sheet with its closing rows and calculation sheet. With the
// calculation bases printed, the sheet's stored calculation is rerun first
// (an invalid one only beeps) so its printer finds its values; otherwise no
// calculation is at hand. In the continuous print an item's sheet starts on
// a new page when its group says so; an item whose group prints no sheet
// prints none.
void drawSheet(printdoc::Document& doc, bool continuous = false) {
    const shell::PrintHandover& h = request();
    const SheetPrice sp = ReloadDetailTanka();
    std::optional<calc::Calculation> calculation;
    if (h.CalcBasisPrintFlag == 0) {
        calculation =
            calc::ComputeStoredCalculation(sp.job ? calc::StoredCalculationOf(sp.b) : calc::StoredCalculationOf(sp.a));
        if (calculation && !calculation->result.valid()) ui::beep();
    }
    PrintMeiHeader(doc);
    for (std::size_t i = 1; i < h.PrintRecordList.size(); ++i) {
        const int32_t r = h.PrintRecordList[i];
        if (r <= 0) continue;
        if (pollPrintStop()) return;
        PrintMeiLine(doc, static_cast<int>(i), ReadSheetLine(static_cast<int>(i), r));
    }
    if (printStop().stopRequested()) return;
    static constexpr ClosingLineWriters<printdoc::Document> kClosing{PrintMeiLumpSum, PrintMeiTotal, PrintMeiFactor,
                                                                     PrintMeiConversion, PrintMeiPerUnit};
    if (!WriteClosingLines(ReloadDetailTanka(), doc, kClosing, pollPrintStop)) return;
    if (calculation) {
        const calc::ItemTraits traits = calc::itemTraitsOf(calculation->input.group, calculation->input.item);
        if (continuous && traits.sheetStartsPage) state().PrintRow = RowsPerPage();
        if (traits.sheetPrinted) calcSheetPrinter()(doc, *calculation);
    }
    if (state().PrintPage > 1) PrintPageNumber(doc);
}

// The construction-package sheets (code above 0, not composed by a detail
// sheet, a package number, a record within the package results) in code
// order, when the calculation bases are printed.
void drawPackSheets(printdoc::Document& doc) {
    const PackSheetSeam& seam = packSheetSeam();
    if (request().CalcBasisPrintFlag != 0 || !seam.print || !seam.resultCount) return;
    const std::vector<int32_t> records = JobPriceRecordsByCode(
        requestedJobFiles(), [](const store::TankaRecordB& t) { return t.Code > 0 && t.MeisaiMark != "+" && t.PackWorkType > 0; },
        seam.resultCount());
    for (const int32_t record : records) {
        doc.newPage();
        RenRestoreFont(doc);
        seam.print(doc, record, store::GetTankaB(requestedJobFiles(), record));
    }
}

// The breakdown statement and one detail sheet. A job whose breakdown sums
// could not be stored (store/kept_sums.h) prints none of its sums: its
// headings and its direct cost do not add up to its lines.
constexpr const char* kBreakdownTitle = "内訳表\u3000印刷";

void runBreakdown() {
    if (RefusedForKeptSums(requestedJobFiles(), kBreakdownTitle)) return;
    runJob(nullptr, kBreakdownTitle, Layout::Table, "No." + std::to_string(requestedJobRecord().JobNo),
           drawBreakdown);
}

void runSheet() {
    const bool jobSheet = requestedPriceBook().isJob();
    const std::string code = std::to_string(ReloadDetailTanka().code());
    runJob(nullptr, jobSheet ? "明細表 印刷" : "基本単価\u3000明細表 印刷", Layout::Table, "No." + code,
           [](printdoc::Document& doc) { drawSheet(doc); });
}

// A text as it stands (the unregistered codes of a recalculation).
void runList() {
    runJob(nullptr, request().PrintJobTitle, Layout::Own, "No.", [](printdoc::Document& doc) {
        // The list starts a document of its own with margins around the text.
        doc.setMargins(240, 240, 0, 240);
        doc.startDoc();
        doc.textBlock(request().PrintText);
    });
}

// The job's indirect-cost statement.
void runKeihi() {
    if (RefusedForKeptSums(requestedJobFiles(), "間接工事費内訳\u3000印刷")) return;
    runJob(nullptr, "間接工事費内訳\u3000印刷", Layout::Table, "No." + std::to_string(requestedJobRecord().JobNo),
           PrintKansetuStatement);
}

// Covers go on after a failing statement: the cover ends there, the
// document is still ended.
void drawCover(printdoc::Document& doc, void (*cover)(printdoc::Document&)) {
    try {
        cover(doc);
    } catch (const vb::PlatformError&) {
    }
}

}  // namespace

void RenRestoreFont(printdoc::Document& doc) {
    const shell::State& sh = shell::state();
    SetPrintFontSize(doc);
    doc.setFontName(sh.PrintFontName);
    doc.setFontBold(sh.PrintFontBold != 0);
    doc.setFontItalic(sh.PrintFontItalic != 0);
}

void RunPrintJob(ui::Form& jobForm, const std::string& title, JobLayout layout, const std::string& stopCaption,
                 const std::function<void(printdoc::Document&)>& draw, JobOnStop onStop) {
    runJob(&jobForm, title, layout, stopCaption, draw, onStop);
}

void RunPrint(const std::string& title, JobLayout layout, const std::string& stopCaption,
              const std::function<void(printdoc::Document&)>& draw, JobOnStop onStop) {
    runJob(nullptr, title, layout, stopCaption, draw, onStop);
}

void StartTable(printdoc::Document& doc) { startTable(doc); }


void ShowCodeProgress(int32_t code) {
    if (ui::forms().isLoaded(shell::form::prstop))
        ui::forms().get<shell::prstop>(shell::form::prstop).Label2.setCaption("No." + std::to_string(code));
}

void DrawDetailSheet(printdoc::Document& doc) { drawSheet(doc); }

PackSheetSeam& packSheetSeam() {
    static PackSheetSeam seam;
    return seam;
}

// No package search has offered its results yet.
const vb::ResetRegistration resetPackSheetSeam{[] { packSheetSeam() = PackSheetSeam{}; }};

namespace {

// Cover 1 and cover 2 of the printed job (cover 2 also as the sample of the
// company form's block).
void runCover1() {
    if (RefusedForKeptSums(requestedJobFiles(), "見積書表紙１ 印刷")) return;
    runJob(nullptr, "見積書表紙１ 印刷", Layout::Own, "No." + std::to_string(requestedJobRecord().JobNo),
           [](printdoc::Document& doc) { drawCover(doc, PrintCoverSekisan); });
}

void runCover2() {
    if (RefusedForKeptSums(requestedJobFiles(), "見積書表紙２ 印刷")) return;
    runJob(nullptr, "見積書表紙２ 印刷", Layout::Own, "No." + std::to_string(requestedJobRecord().JobNo),
           [](printdoc::Document& doc) { drawCover(doc, PrintCoverMitsumori); });
}

// The whole work's indirect-cost statement: a stop ends the document with
// the rows drawn so far.
void runZentaiKeihi() {
    const int32_t no = requestedJob().Zentai.ZentaiNo;
    runJob(nullptr, "全体工事間接工事費内訳\u3000印刷", Layout::Table, no < 1 ? "" : "No." + std::to_string(no),
           PrintZentaiKansetuStatement, OnStop::End);
}

// The low-bid threshold sheet handed over as texts.
void runKijun() {
    const shell::PrintHandover& h = request();
    runJob(nullptr, "調査基準値\u3000印刷", Layout::Own, "", [&h](printdoc::Document& doc) {
        doc.setPaperSize(printdoc::kPaperA4);
        doc.setLandscape(true);
        doc.setMargins(900, 400, 0, 900);
        doc.startDoc();
        doc.setFontName("ＭＳ ゴシック");
        doc.setFontSize(9);
        const double u = doc.textWidth("A");
        const double widths[10] = {22, 18, 12, 18, 10, 18, 18, 10, 18, 18};
        const auto header = [&doc, &h] {
            doc.setFontSize(10);
            doc.setCurrentY(doc.marginTop());
            doc.setCurrentX(doc.marginLeft() + (doc.pageWidth() - doc.textWidth(h.TableTitle)) / 2);
            doc.paragraph(h.TableTitle);
            doc.paragraph("");
            doc.setFontSize(9);
        };
        const auto row = [&doc, &widths, u](const std::vector<std::string>& cells) {
            const double y = doc.currentY();
            double x = doc.marginLeft();
            for (std::size_t c = 0; c < 10; ++c) {
                const double w = widths[c] * u;
                const std::string t = c < cells.size() ? cells[c] : std::string();
                // Within its cell, half a character clear of the cell
                // beside it: a wider text in a smaller font.
                if (c == 0) printdoc::PrintInCell(doc, t, y, x, x + w - u / 2, printdoc::Align::Left);
                else printdoc::PrintInCell(doc, t, y, x + u / 2, x + w, printdoc::Align::Right);
                x += w;
            }
            doc.setCurrentY(y);
            doc.paragraph("");
        };
        header();
        if (h.TableRows.empty()) return;
        row(h.TableRows[0]);
        for (std::size_t r = 1; r < h.TableRows.size(); ++r) {
            if (pollPrintStop()) return;
            const auto& cells = h.TableRows[r];
            bool any = false;
            for (const std::string& t : cells) any = any || !t.empty();
            if (!any) continue;
            if (doc.currentY() + doc.textHeight() > doc.marginTop() + doc.pageHeight()) {
                doc.newPage();
                header();
            }
            row(cells);
        }
    });
}

constexpr const char* kContinuousTitle = "連\u3000続\u3000印\u3000刷";

// The whole document set of the continuous print. Returns how the indirect
// costs were recomputed, for the job to be put back afterwards.
void drawContinuous(printdoc::Document& doc, int16_t mode) {
    // The repricing and the drawing read the job's files as one operation:
    // each file is looked at once, not at every record.
    const vb::FileRun files;
    // The printed sheets are recomputed (and stored) and the breakdown's
    // sums added up again before anything is laid out, so every page shows
    // the figures the job holds afterwards; a job whose sums cannot be
    // stored prints nothing.
    const auto sheets = BringJobInStepForOutput(kContinuousTitle, mode <= 10, [](const OutputSheet& out) {
        ui::forms().get<CHK_t>(shell::form::CHK_t).AddRow(ChangeRowOf(out));
        return false;
    });
    if (!sheets) return;
    // Then the indirect costs are recomputed (and stored), so the covers,
    // the breakdown and the statement show one set of totals. A whole work
    // that is gone: stop, or the job priced alone for this document only.
    const OutputRecalc recalc = RecalcIndirectCostsForOutput();
    if (recalc.How == OutputKeihi::Stopped) return;
    // Everything after prints the job as the recomputation left it.
    const shell::PrintRequest recomputed = RequestWithShownJob(recalc.Record, recalc.Amounts, recalc.Keihi);
    const ActiveRequest active(recomputed);

    // The covers leave the company lines' font in force: every document
    // after one starts again in the print font.
    const bool cover1 = mode == 1 || mode == 3 || mode == 11 || mode == 13;
    const bool cover2 = mode == 2 || mode == 3 || mode == 12 || mode == 13;
    if (cover1) {
        drawCover(doc, PrintCoverSekisan);
        doc.newPage();
    }
    if (cover2) {
        RenRestoreFont(doc);
        drawCover(doc, PrintCoverMitsumori);
        doc.newPage();
    }
    if (pollPrintStop()) return;

    RenRestoreFont(doc);
    startTable(doc);
    drawBreakdown(doc);
    if (pollPrintStop()) return;

    doc.newPage();
    RenRestoreFont(doc);
    startTable(doc);
    PrintKansetuStatement(doc);
    if (pollPrintStop() || mode > 10) return;

    // Each sheet prints from a request of its own: the job's prices, its
    // record, lines and rate bases.
    for (const OutputSheet& out : *sheets) {
        if (pollPrintStop()) return;
        doc.newPage();
        const shell::PrintRequest sheetRequest = SheetRequestOf(out, ActiveRequestCopy());
        const ActiveRequest activeSheet(sheetRequest);
        // The stop dialog names the sheet being printed.
        if (ui::forms().isLoaded(shell::form::prstop))
            ui::forms().get<shell::prstop>(shell::form::prstop).Label2.setCaption("No." + std::to_string(out.header.Code));
        RenRestoreFont(doc);
        startTable(doc);
        drawSheet(doc, true);
    }
    if (pollPrintStop()) return;
    drawPackSheets(doc);
}

// The continuous print: the check list starts empty and hidden and is
// shown at the end when a sheet's stored price changed.
void runContinuous() {
    auto& check =
        dynamic_cast<CHK_t&>(shell::ListedWindow(CommandWindows(), "print", "runContinuous", shell::form::CHK_t));
    check.Load();
    check.Hide();
    check.Clear();
    const int16_t mode = request().ContinuousPrintMode;
    try {
        runJob(nullptr, kContinuousTitle, Layout::Own, "No." + std::to_string(requestedJobRecord().JobNo),
               [mode](printdoc::Document& doc) { drawContinuous(doc, mode); });
    } catch (...) {
        // A print that failed leaves no check list behind.
        ui::forms().unload(shell::form::CHK_t);
        throw;
    }
    if (check.rowCount() == 0) {
        ui::forms().unload(shell::form::CHK_t);
        return;
    }
    ui::beep();
    ui::msgBox("再計算または、明細の内容をチェックする必要があります。", ui::vbOKOnly | ui::vbExclamation,
               "明細の金額が異常です。");
    check.Show();
    if (request().DirectPrint == 0 && ui::forms().isLoaded(shell::kPreviewForm))
        ui::forms().get(shell::kPreviewForm).setTop(check.Height());
}

// The spreadsheet export window opened on the request (a new export
// replaces one still open).
void openExcelExport(const shell::PrintRequest& r) {
    ui::forms().unload(shell::form::EXCEL);
    auto& excel =
        dynamic_cast<EXCEL&>(shell::ListedWindow(CommandWindows(), "print", "openExcelExport", shell::form::EXCEL));
    excel.takeRequest(r);
    excel.Load();
}

}  // namespace

void registerForms() {
    // The prints asked for as requests: each draws with its request active.
    using Run = void (*)();
    for (const auto& [name, run] : {
             std::pair<const char*, Run>{shell::kUchiPrintJob, &runBreakdown},
             std::pair<const char*, Run>{shell::kMeiPrintJob, &runSheet},
             std::pair<const char*, Run>{shell::kListPrintJob, &runList},
             std::pair<const char*, Run>{shell::kKeihiPrintJob, &runKeihi},
             std::pair<const char*, Run>{shell::kCover1PrintJob, &runCover1},
             std::pair<const char*, Run>{shell::kCover2PrintJob, &runCover2},
             std::pair<const char*, Run>{shell::kZentaiKeihiPrintJob, &runZentaiKeihi},
             std::pair<const char*, Run>{shell::kKijunPrintJob, &runKijun},
             std::pair<const char*, Run>{shell::kContinuousPrintJob, &runContinuous},
         }) {
        shell::registerPrint(name, [run](const shell::PrintRequest& r) {
            const ActiveRequest active(r);
            run();
        });
    }
    shell::registerPrint(shell::kExcelExportJob, &openExcelExport);
    ui::forms().add<tanka_p>(shell::kPreviewForm);
    ui::forms().add<EXCEL>(shell::form::EXCEL);
    ui::forms().add<CHK_t>(shell::form::CHK_t);
    registerClassPrintJobs();
    registerPriceListPrints();
    registerTablePrint();
    registerQtyTotalsPrint();
    registerPackSheet();
}

}  // namespace print
