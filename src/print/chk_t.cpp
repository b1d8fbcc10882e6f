/*
 * Shows price changes in a seven-column grid and prints that grid. The constructor lays out menu
 * and grid once; after that the grid itself is the store of the rows, so adding, clearing and the
 * test for an empty list work through its row count. Printing asks for the printer setup first,
 * then builds the pages from the grid into a document and hands that to the output function it
 * shares with tanka_p.
 */
#include "print/chk_t.h"

#include <QVBoxLayout>

#include "job/state.h"
#include "platform/print/grid_print.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "print/tanka_p.h"
#include "shell/era.h"
#include "shell/form_names.h"

namespace print {

namespace {

// A price with the decimals it has.
// cut: whether a figure is whole: nothing is cut
std::string priceText(double v) { return vb::Format(v, vb::Int(v) == v ? "#,##0" : "#,##0.##"); }

std::string jobTitle() {
    const job::KojiRecord& j = job::state().JobRecordBuffer;
    return std::to_string(j.JobNo) + " : " + text::rtrimBlanks(j.JobName1) + text::rtrimBlanks(j.JobName2);
}

}  // namespace

CHK_t::CHK_t()
    : ui::Form(shell::form::CHK_t),
      menuBar(this),
      formcancel(menuBar.addItem("閉じる(&Q)")),
      dprint(menuBar.addItem("印刷(&P)")),
      ss(this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&ss);
    ss.setMaxCols(7);
    ss.setMaxRows(0);
    const char* heads[] = {"コード", "摘要1", "摘要2", "単位", "計算前単価", "計算後単価", "差額"};
    const double widths[] = {7, 22, 22, 5, 12, 12, 12};
    for (int c = 1; c <= 7; ++c) {
        ss.setText(c, 0, heads[c - 1]);
        ss.setColWidth(c, widths[c - 1]);
        // Columns 5 to 7 hold figures. The grid has no data rows at this point, so the alignment
        // is set with row -1 instead of a numbered row.
        if (c >= 5) {
            ss.setCol(c);
            ss.setRow(-1);
            ss.setTypeHAlign(ui::HAlign::Right);
        }
    }
    setWidth(14400);
    setHeight(3000);
    formcancel.onClick = [this] { Unload(); };
    dprint.onClick = [this] { PrintList(); };
    setCloseAction([this] { Unload(); });
}

void CHK_t::Form_Load() {
    Move(0, 0);
    setCaption(jobTitle());
}

void CHK_t::Clear() { ss.setMaxRows(0); }

void CHK_t::AddRow(const PriceChangeRow& row) {
    // Row 0 holds the headings, so the new row's number equals the new row count: the first call
    // fills row 1.
    const int r = ss.maxRows() + 1;
    ss.setMaxRows(r);
    const std::string cells[] = {std::to_string(row.code), text::fitText(row.name, 30), text::fitText(row.spec, 30),
                                 text::fitText(row.unit, 4), priceText(row.before), priceText(row.after),
                                 priceText(row.difference())};
    for (int c = 1; c <= 7; ++c) ss.setText(c, r, cells[c - 1]);
}

void CHK_t::PrintList() {
    if (ss.maxRows() == 0) return;
    ui::PrintRequest request;
    request.setupOnly = true;
    request.Flags = 64;
    try {
        if (!ui::showPrinter(request)) return;
    } catch (const vb::PlatformError&) {
        // A printer dialog that fails ends the print like a cancelled one, and no error reaches
        // the menu click.
        return;
    }
    printdoc::GridPrintSettings s;
    s.header = "/l  単価異常明細      " + jobTitle() + " /r \u3000\u3000\u3000" +
               shell::FormatYmdSlash(vb::todayText()) + "    Page. /p/n";
    s.jobName = "スプレッドシート";
    s.progressText = "印 刷 中";
    s.landscape = request.orientation == 2;
    printdoc::Document doc;
    printdoc::PrintGridPages(doc, ss, s);
    const printdoc::GridPrintProgress progress(s);
    // The output function may be unset, so it is tested before the call.
    if (tanka_p::printerOutput())
        tanka_p::printerOutput()(doc, request, jobTitle(), tanka_p::ProgressBox::Omitted);
}

}  // namespace print
