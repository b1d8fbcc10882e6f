// The print commands of the indirect-cost window: the statement previewed and
// printed from the window of a priced job, the change-estimate form with its
// three lines per row and the user's line settings left as they were, the
// change-estimate commands hidden in an initial estimate, nothing at all for
// a job without direct cost, the continuous print, and a stop between the
// pages of the statement.
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "editor/uchi_window_fixture.h"
#include "job/forms/kansetu.h"
#include "job/koji_store.h"
#include "mainwin/window_print_recorder.h"
#include "platform/print/document.h"
#include "platform/ui/printer.h"
#include "print/print_jobs.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/print_handover.h"
#include "shellui/stop_dialogs.h"
#include "support/handed_print.h"

namespace kansetu_print_test {

using mainwintest::printedText;

class KansetuPrint : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        printing.start(2, 14, ui::kPaperA4);
    }
    void TearDown() override {
        printing.stopSending();
        UchiWindow::TearDown();
        printing.reset();
    }
    // Job 1234567 with one breakdown line of 110,000,000, its indirect-cost window open.
    job::KANSETU& pricedJobWindow() {
        editor::uchi& u = openBreakdown("1234567");
        typeEnter(u, "101");
        typeEnter(u, "5000");
        u.KANSETUKEIHI.click();
        return ui::forms().get<job::KANSETU>("KANSETU");
    }
    static print::tanka_p& preview() { return ui::forms().get<print::tanka_p>(shell::kPreviewForm); }
    mainwintest::WindowPrintRecorder printing;
    std::vector<std::vector<printdoc::TextEntry>>& sent = printing.sent;
};

TEST_F(KansetuPrint, ContinuousPreviewHoldsTheBreakdownAndTheStatement) {
    job::KANSETU& f = pricedJobWindow();
    f.renzokuV.click();
    const printdoc::Document& doc = preview().VSPrinter;
    EXPECT_TRUE(doc.complete());
    bool breakdown = false, statement = false;
    for (const auto& e : printdoc::texts(doc)) {
        breakdown = breakdown || e.text.find("直接工事費") != std::string::npos;
        statement = statement || e.text.find("請") != std::string::npos;
    }
    EXPECT_TRUE(breakdown);
    EXPECT_TRUE(statement);
    EXPECT_GE(doc.pages().size(), 2u);
}

TEST_F(KansetuPrint, PreviewAndPrintOfTheStatement) {
    job::KANSETU& f = pricedJobWindow();
    EXPECT_FALSE(f.KEIPRINTHEN.visible()) << "an initial estimate has no change-estimate form";
    EXPECT_FALSE(f.ku1.visible());
    for (ui::MenuItem* m : {&f.renzoku, &f.renzokuV}) EXPECT_TRUE(m->enabled());
    EXPECT_FALSE(f.renzokuhen.visible());
    ASSERT_TRUE(f.keiview.enabled());

    f.keiview.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    const auto shown = printdoc::texts(preview().VSPrinter);
    for (const char* label : {"＊＊＊\u3000経\u3000費\u3000\u3000内\u3000訳\u3000表\u3000＊＊＊", "直\u3000接\u3000工\u3000事\u3000費",
                              "共 通 仮 設 費（率)", "   7.33%", "一 般 管 理 費", "請\u3000負\u3000金\u3000額"})
        EXPECT_TRUE(printedText(shown, label)) << label;
    EXPECT_TRUE(printedText(shown, "110,000,000"));
    EXPECT_TRUE(printedText(shown, "153,803,000")) << "the work price";
    EXPECT_TRUE(printedText(shown, "169,183,300")) << "the contract price";

    dialogs.confirmPrint();
    f.keiprintp.click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(printedText(sent[0], "153,803,000"));
    EXPECT_FALSE(ui::forms().isLoaded(shell::kPreviewForm)) << "a direct print unloads the preview";
    EXPECT_TRUE(f.isVisible());
}

TEST_F(KansetuPrint, ChangeEstimateFormUsesThreeLinesAndKeepsTheSettings) {
    editor::uchi& u = openBreakdown("1234567");
    typeEnter(u, "101");
    typeEnter(u, "5000");
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    job::state().JobRecordBuffer.ChangeCount = 1;
    job::state().JobRecordBuffer.DirectCost[0] = 100000000;
    job::WriteKojiRecord(job::state().CurrentJobRecord);
    u.KANSETUKEIHI.click();
    job::KANSETU& f = ui::forms().get<job::KANSETU>("KANSETU");
    ASSERT_TRUE(f.KEIVIEWHEN.visible());
    shell::state().PrintLinesPerRow = 2;
    f.KEIVIEWHEN.click();
    const auto shown = printdoc::texts(preview().VSPrinter);
    EXPECT_TRUE(printedText(shown, "100,000,000")) << "the initial direct cost";
    EXPECT_TRUE(printedText(shown, "110,000,000"));
    // The line settings are the user's after the job, as they were before.
    EXPECT_EQ(shell::state().PrintLinesPerRow, 2);
    EXPECT_EQ(shell::state().PrintRowsPerPage, 14);
    // The change form went with that print's request only: the plain
    // statement after it has no initial figures.
    f.keiview.click();
    EXPECT_FALSE(printedText(printdoc::texts(preview().VSPrinter), "100,000,000"));
    EXPECT_TRUE(printedText(printdoc::texts(preview().VSPrinter), "110,000,000"));
}

// Without direct cost every print command does nothing: no print dialog,
// no preview, the statement stays in sight, and the continuous print
// neither recomputes nor stores the job.
TEST_F(KansetuPrint, NoDirectCostPrintsNothing) {
    job::KANSETU& f = pricedJobWindow();
    job::state().JobRecordBuffer.DirectCost[1] = 0;
    const ui::Form& statement = ui::forms().get(shell::form::keihiss);
    ASSERT_TRUE(statement.isVisible());
    const auto files = areaFiles();
    for (ui::MenuItem* m : {&f.keiview, &f.keiprintp, &f.renzoku, &f.renzokuV}) {
        m->click();
        EXPECT_FALSE(ui::forms().isLoaded(shell::kPreviewForm)) << m->caption();
        EXPECT_TRUE(statement.isVisible()) << m->caption();
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(areaFiles(), files);
}

// The stop button, pressed once the statement has gone on to its second
// page, ends the job: nothing reaches the printer and the preview holds no
// half document. The next print starts afresh and draws the whole statement.
TEST_F(KansetuPrint, AStopBetweenThePagesOfTheStatementSendsNothingAndTheNextPrintIsWhole) {
    job::KANSETU& f = pricedJobWindow();
    shell::state().PrintRowsPerPage = 3;  // the ten rows of the statement over four pages
    std::size_t pagesAtStop = 0;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        auto* p = dynamic_cast<print::tanka_p*>(ui::forms().find(shell::kPreviewForm));
        auto* stop = dynamic_cast<shell::prstop*>(ui::forms().find("prstop"));
        if (!p || !stop || !stop->isLoaded() || p->VSPrinter.pages().size() < 2) return;
        pagesAtStop = p->VSPrinter.pages().size();
        stopper.stop();
        stop->Command1.click();
    });
    stopper.start(0);
    dialogs.confirmPrint();
    const testsupport::PrintStopSeen print(shell::kKeihiPrintJob);
    f.keiprintp.click();
    stopper.stop();
    EXPECT_EQ(pagesAtStop, 2u);
    EXPECT_TRUE(sent.empty()) << "a stopped statement is not printed";
    EXPECT_TRUE(print.last().stopRequested());
    EXPECT_FALSE(ui::forms().isLoaded("prstop"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.isEnabled());

    f.keiview.click();
    const printdoc::Document& doc = preview().VSPrinter;
    EXPECT_FALSE(print.last().stopped());
    EXPECT_TRUE(doc.complete());
    EXPECT_EQ(doc.pages().size(), 4u);
    EXPECT_TRUE(printedText(printdoc::texts(doc), "169,183,300")) << "the contract price on the last page";
}

}  // namespace
