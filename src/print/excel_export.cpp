/*
 * Fills the export grid from top to bottom: cover, breakdown, indirect-cost statement, then the
 * detail sheets. Before the first cell is written, the sheets are brought up to date and the
 * indirect costs recomputed, and the result becomes the active request that the writers read. The
 * writers share the row, page and totals in the print state, so these are reset before each part
 * that counts them. A stop is noticed between lines and sheets and ends the filling as Stopped,
 * with the grid possibly partly written.
 */
#include "print/excel_export.h"

#include <algorithm>
#include <vector>

#include "job/state.h"
#include "platform/ui/dialogs.h"
#include "print/excel_cover.h"
#include "print/excel_mei.h"
#include "print/excel_uchi.h"
#include "print/output_recalc.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "store/uchi_store.h"

namespace print {

namespace {

constexpr const char* kExcelTitle = "EXCELファイル作成";

bool stopped() { return printStop().stopped(); }

// Pending window events have to run first, or a click that asks for the stop would not be handled
// while the filling keeps the thread busy.
bool pollStop() {
    ui::doEvents();
    return stopped();
}

void clearTotals() { state().clearSheetTotals(); }

void startDocument() {
    state().PrintRow = 0;
    state().PrintPage = 1;
}

void writeBreakdown(ExcelSheet& x) {
    const shell::PrintHandover& h = request();
    clearTotals();
    startDocument();
    ExcelUchiHeader(x);
    // Entry 0 of the list is not used. Entries without a record are skipped but still counted, so
    // i stays the position in the list that ExcelUchiRate is given.
    for (std::size_t i = 1; i < h.PrintRecordList.size(); ++i) {
        const int32_t r = h.PrintRecordList[i];
        if (r <= 0) continue;
        if (pollStop()) break;
        const store::UchiLine line = store::GetUchiLine(requestedJobFiles(), r);
        ExcelUchiLine(x, line.line, line.ext);
        if (h.ShokeiPrintMode == 0 && job::state().PriceOmitPrint == 0)
            ExcelUchiRate(x, static_cast<int>(i), line.line.Code);
    }
    ExcelUchiTotal(x);
}

// One repriced sheet: header, lines, closing lines, the last page's number.
void writeSheet(ExcelSheet& x, const OutputSheet& out) {
    clearTotals();
    startDocument();
    ExcelMeiHeader(x);
    for (std::size_t i = 0; i < out.lineRecs.size(); ++i) {
        const int32_t r = out.lineRecs[i];
        if (r <= 0) continue;
        if (pollStop()) return;
        // The index counts skipped records too: with records 12, 0 and 15 the lines written are 1
        // and 3.
        const int index = static_cast<int>(i) + 1;
        ExcelMeiLine(x, index, ReadSheetLine(index, r));
    }
    if (stopped()) return;
    static constexpr ClosingLineWriters<ExcelSheet> kClosing{ExcelMeiLumpSum, ExcelMeiTotal, ExcelMeiFactor,
                                                             ExcelMeiConversion, ExcelMeiPerUnit};
    if (!WriteClosingLines(ReloadDetailTanka(), x, kClosing, pollStop)) return;
    // The page starts at 1, so a sheet that fits on one page gets no number.
    if (state().PrintPage > 1) ExcelPageNumber(x);
}

}  // namespace

void AppendKeihiSheet(ExcelSheet& x, const KeihiSheetGrid& k) {
    sheet::Grid& g = x.grid;
    // Only full groups of three are taken: 7 rows give the groups starting at 1 and 4.
    for (int32_t first = 1; first + 2 <= k.rowCount(); first += 3) {
        g.setRowCount(g.rowCount() + 3);
        // The row count before the growth: with 40 rows in the grid the group fills rows 41 to 43.
        const int base = g.rowCount() - 3;
        for (int i = 0; i < 3; ++i) {
            for (int c = 1; c <= 12; ++c) {
                const SheetCell& cell = k.cell(first + i, c);
                // A value wins over a text, so figures arrive as numbers; a cell with neither is
                // left untouched.
                if (cell.value)
                    g.setNumber(base + 1 + i, c, *cell.value);
                else if (!cell.text.empty())
                    g.setText(base + 1 + i, c, cell.text);
            }
        }
        if (std::find(k.titleRows.begin(), k.titleRows.end(), first) != k.titleRows.end())
            FormatExcelTail(x);
        else
            FormatExcelTailWide(x);
    }
}

ExcelFillEnd FillExcelExport(ExcelSheet& x) {
    SetupExcelSheet(x);
    // The exported sheets recomputed (and stored) and the breakdown's sums
    // added up again before anything is written, so every cell is a figure
    // the job holds afterwards; a job whose sums cannot be stored exports
    // nothing.
    const auto sheets = BringJobInStepForOutput(kExcelTitle, request().ContinuousPrintMode <= 10, [](const OutputSheet& out) {
        ui::beep();
        return ui::msgBox("再計算の必要があります。変換を中止しますか？", ui::vbYesNo + ui::vbEscapeStops,
                          "No" + std::to_string(out.header.Code) + " の金額が変更されています。") == ui::vbYes;
    });
    // No sheets means the run was stopped or could not be stored, and the grid has no content yet.
    if (!sheets) return ExcelFillEnd::Stopped;
    // The indirect costs then: the cover's total is then the statement's.
    const OutputRecalc recalc = RecalcIndirectCostsForOutput();
    if (recalc.How == OutputKeihi::Stopped) return ExcelFillEnd::Stopped;
    // Everything after exports the job as the recomputation left it.
    const shell::PrintRequest recomputed = RequestWithShownJob(recalc.Record, recalc.Amounts, recalc.Keihi);
    // Stays active until the function returns, so cover, breakdown and statement all read the
    // recomputed amounts.
    const ActiveRequest active(recomputed);
    ExcelCoverMitsumori(x);
    writeBreakdown(x);
    if (stopped()) return ExcelFillEnd::Stopped;

    ExcelFillPage(x);
    startDocument();
    KeihiSheetGrid statement;
    WriteKeihiSheetForExcel(statement);
    AppendKeihiSheet(x, statement);
    ExcelFillPage(x);

    // The same limit of 10 is passed to the recomputation above, so the two conditions have to
    // change together.
    if (!stopped() && request().ContinuousPrintMode <= 10) {
        for (const OutputSheet& out : *sheets) {
            if (pollStop()) break;
            {
                // The block ends the sheet's own request before the page is filled up and the next
                // sheet begins from the job's request.
                const shell::PrintRequest sheetRequest = SheetRequestOf(out, ActiveRequestCopy());
                const ActiveRequest active(sheetRequest);
                writeSheet(x, out);
            }
            if (stopped()) break;
            ExcelFillPage(x);
        }
    }
    // Starts below the cover, whose title, addressee and total rows keep their enlarged heights.
    for (int r = kExcelCoverRows + 1; r <= x.grid.rowCount(); ++r) x.grid.setRowHeight(r, x.rowHeight);
    SetExcelPageSetup(x);
    return stopped() ? ExcelFillEnd::Stopped : ExcelFillEnd::Completed;
}

}  // namespace print
