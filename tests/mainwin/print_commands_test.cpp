// The ways into printing: the print and preview commands of the breakdown,
// the sheet window and the own-company form, the list of unregistered codes
// after a recalculation, and how the preview behaves around a job.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/mei_window_fixture.h"
#include "job/company_record.h"
#include "job/forms/jisha.h"
#include "mainwin/window_print_recorder.h"
#include "platform/print/document.h"
#include "platform/ui/printer.h"
#include "platform/ui/shell_open.h"
#include "platform/vb/error.h"
#include "print/excel_form.h"
#include "print/print_jobs.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/print_handover.h"
#include "shell/print_request.h"
#include "shellui/stop_dialogs.h"
#include "support/handed_print.h"

namespace print_commands_test {

using mainwintest::printedText;

// Runs the print commands of the real windows and looks at the result in two places: a preview
// leaves its document in the preview form's VSPrinter, while a direct print ends up in the
// recorder's `sent` list. Answers to dialogs are queued before the click that needs them, because
// the click runs the whole print before it returns.
class PrintCommands : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        // Three lines to a row and nine rows to a page on B4 paper; tests that need another paper
        // set it themselves after this.
        printing.start(3, 9, ui::kPaperB4);
        shell::state().ScreenFactor = 1.0f;
    }
    void TearDown() override {
        // The teardown goes round the base class's: sending is stopped before the windows are
        // taken down, and the recorder is reset only once they are gone.
        printing.stopSending();
        MeiWindow::TearDown();
        printing.reset();
    }
    // Hands out the form even when it is not loaded, so a test can still look at the document of a
    // preview that has closed. Whether the user sees a preview is answered by previewOpen() alone.
    static print::tanka_p& preview() { return ui::forms().get<print::tanka_p>(shell::kPreviewForm); }
    static bool previewOpen() { return ui::forms().isLoaded(shell::kPreviewForm); }

    // A breakdown of job 1 with one line of basic price 101, quantity 2.
    editor::uchi& breakdownWithALine() {
        editor::uchi& u = openBreakdown("1");
        // The order counts: the first Enter takes the code and the second the quantity of the same
        // line.
        typeEnter(u, "101");
        typeEnter(u, "2");
        return u;
    }

    mainwintest::WindowPrintRecorder printing;
    // Refers to the recorder's own list, so it shows later prints without being fetched again. It
    // holds one entry for each document sent, and each entry is the list of texts drawn in it.
    std::vector<std::vector<printdoc::TextEntry>>& sent = printing.sent;
};

// Takes the same statement through both ways out: the preview first, then the direct print while
// that preview is still open, which shows that the second job closes it.
TEST_F(PrintCommands, BreakdownPreviewAndPrintProduceTheStatement) {
    editor::uchi& u = breakdownWithALine();
    for (ui::MenuItem* m : {&u.uchiview, &u.uchiprint, &u.shokeivie1, &u.shokeiPr2, &u.HYOSIVIEW1, &u.HYOSIPRINT2})
        EXPECT_TRUE(m->enabled());
    u.uchiview.click();
    ASSERT_TRUE(previewOpen());
    const printdoc::Document& doc = preview().VSPrinter;
    EXPECT_TRUE(doc.complete());
    EXPECT_TRUE(printedText(doc, "内訳表"));
    EXPECT_TRUE(printedText(doc, "直接工事費"));
    // These commands must be usable again once the job is over; mail, for one, is disabled while a
    // page is drawn.
    EXPECT_TRUE(preview().mail.enabled() && preview().makePDF.enabled() && preview().fmcancel.enabled());
    // The font of the ruled table: 11 points on B4 are drawn as 10.8 and
    // the print font is back at 11 afterwards.
    EXPECT_FLOAT_EQ(printdoc::texts(doc).back().font.size, 10.8f);
    EXPECT_EQ(shell::state().PrintFontSize, 11);

    dialogs.confirmPrint();
    u.uchiprint.click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(previewOpen()) << "a direct print leaves no preview, and closes the one before";
    bool statement = false;
    // The recorder keeps plain text entries and not a Document, so the heading is looked for by
    // hand instead of with printedText().
    for (const auto& e : sent[0]) statement |= e.text.find("内訳表") != std::string::npos;
    EXPECT_TRUE(statement);
}

TEST_F(PrintCommands, ACancelledPrintDialogPrintsNothingAndKeepsTheFont) {
    editor::uchi& u = breakdownWithALine();
    // A4 differs from the B4 the fixture starts with, so a print that went on past the cancelled
    // dialog would have a different paper to adapt to.
    ui::printer().PaperSize = ui::kPaperA4;
    dialogs.cancel();
    // Has to exist before the click, since the print has already ended when click() returns;
    // last() then gives the outcome of the print it saw.
    const testsupport::PrintStopSeen print(shell::kUchiPrintJob);
    u.uchiprint.click();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(print.last().printCancelled());
    EXPECT_EQ(shell::state().PrintFontSize, 11) << "the paper rule was not applied";
    EXPECT_FALSE(previewOpen());
}

TEST_F(PrintCommands, SubtotalPreviewAndCoversFromTheBreakdown) {
    editor::uchi& u = breakdownWithALine();
    u.shokeivie1.click();
    // 101 is the code of the only line entered, so its absence shows that the line's row was left
    // out, while the direct-cost total checked next is still drawn.
    EXPECT_FALSE(printedText(preview().VSPrinter, "101")) << "only 大計 rows in 小計のみ印刷1";
    EXPECT_TRUE(printedText(preview().VSPrinter, "直接工事費"));
    u.HYOSIVIEW1.click();
    // This cover's title is spaced with ideographic spaces (U+3000) and the second cover's with
    // ordinary ones; the search texts have to keep that difference.
    EXPECT_TRUE(printedText(preview().VSPrinter, "積\u3000算\u3000書"));
    u.HYOSIVIEW2.click();
    EXPECT_TRUE(printedText(preview().VSPrinter, "御    見    積    書"));
    EXPECT_TRUE(printedText(preview().VSPrinter, "御見積総額"));
}

TEST_F(PrintCommands, ContinuousPreviewsFromTheBreakdownChooseTheCovers) {
    editor::uchi& u = breakdownWithALine();
    ASSERT_TRUE(u.uchiviewC.enabled());
    u.uchiviewC.click();  // covers 1 and 2, breakdown, statement; no sheets
    const printdoc::Document& doc = preview().VSPrinter;
    EXPECT_TRUE(doc.complete());
    EXPECT_TRUE(printedText(doc, "積\u3000算\u3000書"));
    EXPECT_TRUE(printedText(doc, "御見積総額"));
    EXPECT_TRUE(printedText(doc, "直接工事費"));
    u.uchivie3.click();  // no cover
    // The estimate total is drawn on the second cover and serves as its mark here: present after
    // the command with covers, gone after the one without.
    EXPECT_FALSE(printedText(preview().VSPrinter, "御見積総額"));
    EXPECT_TRUE(printedText(preview().VSPrinter, "内訳表"));
}

TEST_F(PrintCommands, TheSpreadsheetExportOpensBesideTheBreakdown) {
    editor::uchi& u = breakdownWithALine();
    ASSERT_TRUE(u.makEXCEL.enabled());
    bool enabledWhileFilling = true;
    // The timer fires when the export first lets the event loop run, which is in the middle of the
    // filling. The flag starts as true, so the check also fails if the timer never gets its turn.
    QTimer::singleShot(0, [&] { enabledWhileFilling = u.isEnabled(); });
    u.makEXCEL.click();
    EXPECT_FALSE(enabledWhileFilling) << "no other output runs into the filling";
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::EXCEL));
    auto& x = ui::forms().get<print::EXCEL>(shell::form::EXCEL);
    EXPECT_TRUE(x.complete());
    EXPECT_TRUE(u.isLoaded() && u.isEnabled()) << "the breakdown stays usable";
    EXPECT_EQ(x.sheet().grid.textOf(42, 8), "内訳表");
    EXPECT_EQ(x.sheet().grid.textOf(48, 4), "普通作業員");
    // The change-estimate command (shown for a job with a design change)
    // exports the 当初/変更 form.
    u.makeECLE2.setVisible(true);
    u.makeECLE2.click();
    auto& again = ui::forms().get<print::EXCEL>(shell::form::EXCEL);
    EXPECT_EQ(again.sheet().grid.textOf(44, 7), "当初");
    EXPECT_EQ(shell::state().PrintRowsPerPage, 9);
}

TEST_F(PrintCommands, AStopBetweenTheDocumentsOfTheContinuousPrintAbortsIt) {
    editor::uchi& u = breakdownWithALine();
    // Fires once, at the first moment the print lets events run. If the stop dialog is not open
    // then, nothing is pressed and the stopRequested() check below fails.
    QTimer::singleShot(0, [] {
        if (auto* stop = ui::forms().find("prstop")) dynamic_cast<shell::prstop*>(stop)->Command1.click();
    });
    const testsupport::PrintStopSeen print(shell::kContinuousPrintJob);
    u.uchivie3C.click();
    // A stopped print leaves the preview window open with no pages, unlike a failed read, which
    // closes it.
    ASSERT_TRUE(previewOpen());
    EXPECT_TRUE(print.last().stopRequested());
    EXPECT_TRUE(preview().VSPrinter.pages().empty()) << "the document was aborted";
}

TEST_F(PrintCommands, ASecondJobReplacesTheOpenPreview) {
    editor::uchi& u = breakdownWithALine();
    u.HYOSIVIEW2.click();
    ASSERT_TRUE(printedText(preview().VSPrinter, "御見積総額"));
    u.uchiview.click();
    const printdoc::Document& doc = preview().VSPrinter;
    EXPECT_TRUE(printedText(doc, "内訳表"));
    EXPECT_FALSE(printedText(doc, "御見積総額")) << "the cover was replaced, not drawn over";
    // A single page proves the replacement: pages added behind the cover would have made at least
    // two.
    EXPECT_EQ(doc.pages().size(), 1u);
}

TEST_F(PrintCommands, SheetWindowPreviewAndPrintProduceTheSheet) {
    editor::uchi& u = openBreakdown("1");
    // Makes sheet 901 with the components 101 and 102, quantity 2 each, and gives the record by
    // which the window is opened in slot 1.
    const int32_t rec = jobSheet(901, linesOf({101, 102}, 2));
    editor::MEI_b* w = editor::OpenMeiSheetB(1, rec, u, editor::CommandOf(u, "ss"));
    ASSERT_NE(w, nullptr);
    for (ui::MenuItem* m : {&w->MEIPRINT, &w->MEIVIEW}) EXPECT_TRUE(m->enabled());
    w->MEIVIEW.click();
    ASSERT_TRUE(previewOpen());
    const printdoc::Document& doc = preview().VSPrinter;
    EXPECT_TRUE(doc.complete());
    EXPECT_TRUE(printedText(doc, "明細表"));
    EXPECT_TRUE(printedText(doc, "明細901"));
    EXPECT_TRUE(printedText(doc, "計"));

    dialogs.confirmPrint();
    w->MEIPRINT.click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(w->isEnabled()) << "the sheet windows are enabled again after the print";
}

TEST_F(PrintCommands, OwnCompanySampleCoverPreviewAndPrint) {
    job::LoadCompanyRecord();
    auto& j = open<job::JISHA>("JISHA");
    // The name is only typed and never stored, so finding it in the preview shows that the sample
    // is drawn from the form's boxes.
    j.imText1[0].setText("見本建設株式会社");
    EXPECT_TRUE(j.viewmenu.enabled());
    EXPECT_TRUE(j.PRINTMENU.enabled());
    j.viewmenu.click();
    ASSERT_TRUE(previewOpen());
    const printdoc::Document& doc = preview().VSPrinter;
    EXPECT_TRUE(printedText(doc, "御    見    積    書"));
    EXPECT_FALSE(printedText(doc, "御見積総額")) << "the sample shows no job";
    EXPECT_FALSE(printedText(doc, "No. "));
    EXPECT_TRUE(printedText(doc, "見本建設株式会社")) << "the company block as typed";

    dialogs.confirmPrint();
    j.PRINTMENU.click();
    ASSERT_EQ(sent.size(), 1u);
    j.Unload();
    EXPECT_FALSE(previewOpen()) << "the preview closes with the own-company form";
}

TEST_F(PrintCommands, PdfNamesAndTheMailCommand) {
    editor::uchi& u = breakdownWithALine();
    u.uchiview.click();
    ui::RecordingDesktop desktop;
    // Both job names blank: "Document.PDF" is offered.
    job::state().JobRecordBuffer.JobName1 = "";
    job::state().JobRecordBuffer.JobName2 = "";
    const std::string path = root.file("out.PDF");
    // Two answers in the order they are asked for: the path for the save dialog, then OK for the
    // message that the file was saved.
    dialogs.answerFile(path).answer(ui::vbOK);
    preview().makePDF.click();
    ASSERT_GE(dialogs.calls().size(), 2u);
    // The message is the last call, so the save dialog is the one before it; the size check above
    // keeps this index in range.
    const auto& save = dialogs.calls()[dialogs.calls().size() - 2];
    EXPECT_EQ(save.file.FileName, "Document.PDF");
    EXPECT_EQ(save.file.Filter, "PDFﾌｧｲﾙ(*.PDF)|*.PDF");
    EXPECT_EQ(dialogs.last().prompt, path + "で保存しました。");
    EXPECT_EQ(dialogs.last().title, "PDFﾌｧｲﾙ保存");
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(print::state().LastSaveFolder, root.path().string() + "/");

    preview().mail.click();
    // Both openings belong to the mail command. Had saving the PDF opened something, that would
    // stand first in place of "mailto:".
    ASSERT_EQ(desktop.opened().size(), 2u);
    EXPECT_EQ(desktop.opened()[0], "mailto:");
    EXPECT_FALSE(previewOpen());
}

TEST_F(PrintCommands, AStopDuringTheLinesAbortsTheDocument) {
    editor::uchi& u = breakdownWithALine();
    // The stop button is pressed as soon as the job lets the window system run.
    QTimer::singleShot(0, [] {
        if (auto* stop = ui::forms().find("prstop")) dynamic_cast<shell::prstop*>(stop)->Command1.click();
    });
    const testsupport::PrintStopSeen print(shell::kUchiPrintJob);
    u.uchiview.click();
    ASSERT_TRUE(previewOpen());
    EXPECT_TRUE(print.last().stopRequested());
    EXPECT_TRUE(preview().VSPrinter.pages().empty()) << "the document was aborted";
    EXPECT_FALSE(preview().VSPrinter.complete());
    // A stopped job has to clean up as a finished one does: the font size is back at the user's 11
    // and the preview can be closed.
    EXPECT_EQ(shell::state().PrintFontSize, 11);
    EXPECT_TRUE(preview().fmcancel.enabled());
}

TEST_F(PrintCommands, AFailingReadAbortsTheDocumentAndReachesTheCaller) {
    openBreakdown("1");
    shell::PrintRequest request;
    // Zero asks for a preview and not a direct print. The job is started without a menu command so
    // that the error can be caught where runPrint() was called.
    request.DirectPrint = 0;
    request.PrintRecordList = {0, 999};  // no such breakdown line
    EXPECT_THROW(shell::runPrint(shell::kUchiPrintJob, request), vb::PlatformError);
    // No preview of what could not be drawn stays: the user is back in the
    // breakdown, where the caller says the error.
    EXPECT_FALSE(previewOpen());
    // The form is no longer loaded, but its document can still be asked: it must hold no
    // half-drawn page and must not be left in the drawing state, or the next job would start from
    // it.
    EXPECT_TRUE(preview().VSPrinter.pages().empty());
    EXPECT_FALSE(preview().VSPrinter.drawing());
    EXPECT_EQ(shell::state().PrintFontSize, 11);
    EXPECT_FALSE(ui::forms().isLoaded("prstop"));
}

TEST_F(PrintCommands, TheMailCommandIsDisabledWhileAPageIsDrawn) {
    editor::uchi& u = breakdownWithALine();
    // Starts as true, so the test fails if the timer never finds the preview form during the job.
    bool mailDuringJob = true;
    QTimer::singleShot(0, [&] {
        if (auto* p = ui::forms().find(shell::kPreviewForm)) mailDuringJob = dynamic_cast<print::tanka_p*>(p)->mail.enabled();
    });
    u.uchiview.click();
    EXPECT_FALSE(mailDuringJob);
    EXPECT_TRUE(preview().mail.enabled());
}

}  // namespace

namespace print_commands_test {

TEST_F(PrintCommands, TheUnregisteredCodesOfARecalculationArePrintedAsAList) {
    editor::uchi& u = breakdownWithALine();
    // The line's price is gone from every store: its code is now registered nowhere.
    const int32_t rec = u.lines().recordOf(1);
    // Writing stores the whole shared line buffer, so the record is read first; only the code
    // changes and the other fields go back as they were.
    store::ReadUchiLine(job::ShownJobFiles(), rec);
    store::state().UchiLineBuffer.Code = 77777;
    store::WriteUchiLine(job::ShownJobFiles(), rec);
    // The recalculation command asks two questions, and both need a yes for the list to be
    // printed.
    dialogs.answer(ui::vbYes).answer(ui::vbYes);
    u.SAIKEISAN.click();
    ASSERT_TRUE(previewOpen());
    const auto texts = printdoc::texts(preview().VSPrinter);
    ASSERT_FALSE(texts.empty());
    // The message names the place, the breakdown, and the code 77777 written above; it must be the
    // first text drawn, with its corner at 240, 240.
    EXPECT_EQ(texts[0].text, "内訳表で No 77777が未登録です");
    EXPECT_DOUBLE_EQ(texts[0].x, 240);
    EXPECT_DOUBLE_EQ(texts[0].y, 240);
    EXPECT_TRUE(preview().VSPrinter.complete());
    EXPECT_EQ(preview().JobTitle, "積算データ 再計算") << "titled by the recalculation that found them";
}

}  // namespace
