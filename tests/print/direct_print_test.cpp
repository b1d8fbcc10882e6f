// Printing without the preview: what the print dialog chose reaches the
// printer with the job's title, "print to file" writes the document, a
// printer that cannot start is reported; without the fonts the layouts are
// measured with, no job starts and the user is told which fonts to install.
//
// With VARNEL_CUPS_PRINTER=<queue> the breakdown also goes to that CUPS queue
// in two copies (a check by hand: lpstat -W completed -l shows the job).
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>

#include "support/handed_print.h"
#include "platform/print/fonts.h"
#include "platform/print/preview_view.h"
#include "print_fixture.h"
#include "support/printer_titles.h"
#include "support/program_output.h"

namespace printtest {
namespace direct_print_test {

class DirectPrint : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        print::tanka_p::printerOutput() = print::tanka_p::sendToPrinter;
    }
    void TearDown() override {
        print::tanka_p::printerOutput() = print::tanka_p::sendToPrinter;
        printdoc::familyInstalled() = kInstalled;
        PrintFixture::TearDown();
    }
    // Sends nothing: keeps what the job would print with.
    void record() {
        print::tanka_p::printerOutput() = [this](const printdoc::Document& doc, const ui::PrintRequest& choice,
                                                 const std::string& title, print::tanka_p::ProgressBox progress) {
            pages = doc.pages().size();
            sent = choice;
            sentTitle = title;
            sentProgress = progress;
            ++sends;
        };
    }

    const std::function<bool(const QString&)> kInstalled = printdoc::familyInstalled();
    ui::PrintRequest sent;
    std::string sentTitle;
    print::tanka_p::ProgressBox sentProgress = print::tanka_p::ProgressBox::Omitted;
    std::size_t pages = 0;
    int sends = 0;
};

TEST_F(DirectPrint, TheDialogsChoiceReachesThePrinterWithTheJobTitle) {
    record();
    ui::PrintRequest chosen;
    chosen.printerName = "テストプリンタ";
    chosen.paperSize = ui::kPaperB4;
    chosen.orientation = ui::kOrientLandscape;
    chosen.copies = 2;
    chosen.collate = true;
    chosen.duplex = 1;
    chosen.fromPage = 1;
    chosen.toPage = 1;
    dialogs.answerPrint(chosen);
    handBreakdown(1);
    runJob(shell::kUchiPrintJob);
    ASSERT_EQ(sends, 1);
    EXPECT_EQ(sentTitle, "内訳表\u3000印刷");
    EXPECT_EQ(sentProgress, print::tanka_p::ProgressBox::Shown) << "the job's only progress window";
    EXPECT_EQ(sent.printerName, "テストプリンタ");
    EXPECT_EQ(sent.copies, 2);
    EXPECT_TRUE(sent.collate);
    EXPECT_EQ(sent.duplex, 1);
    EXPECT_EQ(sent.fromPage, 1);
    EXPECT_EQ(sent.toPage, 1);
    EXPECT_EQ(sent.paperSize, ui::kPaperB4);
    EXPECT_EQ(pages, 1u);
}

TEST_F(DirectPrint, PrintToFileWritesTheDocument) {
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    ui::PrintRequest chosen;
    chosen.outputFile = area.file("内訳表.pdf");
    chosen.copies = 1;
    dialogs.answerPrint(chosen);
    handBreakdown(1);
    runJob(shell::kUchiPrintJob);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
    ASSERT_TRUE(std::filesystem::exists(chosen.outputFile));
    const std::string text = testsupport::ProgramOutput("pdftotext", {QString::fromStdString(chosen.outputFile), "-"});
    for (const char* part : {"内訳表", "県道改良工事", "普通作業員", "東西建設株式会社"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_NE(testsupport::ProgramOutput("pdfinfo", {QString::fromStdString(chosen.outputFile)}).find("内訳表　印刷"), std::string::npos);
}

// Printed straight to the printer (or a PDF file), the continuous print
// lays out no preview pages: the preview window never shows.
TEST_F(DirectPrint, TheContinuousPrintLaysOutNoPreviewPagesForADirectOutput) {
    std::size_t laidOut = 0;
    print::tanka_p::printerOutput() = [this, &laidOut](const printdoc::Document& doc, const ui::PrintRequest&,
                                                       const std::string&, print::tanka_p::ProgressBox) {
        pages = doc.pages().size();
        laidOut = preview().view->pagesLaidOut();
        ++sends;
    };
    ui::PrintRequest chosen;
    chosen.outputFile = area.file("連続印刷.pdf");
    dialogs.answerPrint(chosen);
    handBreakdown(1);
    testsupport::handedPrint().ContinuousPrintMode = 3;
    runJob(shell::kContinuousPrintJob);
    ASSERT_EQ(sends, 1);
    EXPECT_GT(pages, 3u);
    EXPECT_LE(laidOut, 1u);
}

TEST_F(DirectPrint, AnOutputThatCannotStartIsReported) {
    struct Case {
        const char* printer;
        std::string file;
        std::string message;
    } cases[] = {
        {"どこにもないプリンタ", "",
         "プリンタ「どこにもないプリンタ」で印刷できませんでした。\nプリンタの電源、接続と設定を確かめてください。"},
        {"", area.file("無いフォルダ/内訳表.pdf"),
         "ファイル「" + area.file("無いフォルダ/内訳表.pdf") +
             "」に印刷できませんでした。\n保存先のフォルダと空き容量を確かめてください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.clear();
        ui::PrintRequest chosen;
        chosen.printerName = c.printer;
        chosen.outputFile = c.file;
        dialogs.answerPrint(chosen).answer(ui::vbOK);
        handBreakdown(1);
        runJob(shell::kUchiPrintJob);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.last().prompt, c.message);
        EXPECT_EQ(dialogs.last().title, "内訳表\u3000印刷");
        EXPECT_EQ(dialogs.last().icon, ui::vbCritical);
    }
}

// The IPA fonts missing: one notice per job, naming what to install, and no
// document, for a single document as for the continuous print.
TEST_F(DirectPrint, MissingFontsAreNamedOnceAndNothingIsDrawn) {
    record();
    printdoc::familyInstalled() = [](const QString& family) {
        return family != QStringLiteral("IPAMincho") && family != QStringLiteral("IPAPGothic");
    };
    for (const char* job : {shell::kUchiPrintJob, shell::kContinuousPrintJob}) {
        SCOPED_TRACE(job);
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        handBreakdown(0);
        testsupport::handedPrint().ContinuousPrintMode = 3;
        runJob(job);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const std::string notice = dialogs.last().prompt;
        EXPECT_EQ(notice.rfind("印刷に使うフォントがインストールされていません: IPAMincho, IPAPGothic\n", 0), 0u)
            << notice;
        EXPECT_NE(notice.find("fonts-ipafont"), std::string::npos) << notice;
        EXPECT_FALSE(ui::forms().isLoaded(shell::kPreviewForm)) << "no preview is left open";
        EXPECT_EQ(sends, 0);
        EXPECT_EQ(shell::state().PrintFontSize, 11) << "the print font is untouched";
    }
}

// The prints whose opener names the job title send their document under
// the title of their own request: two requests printed one after the other
// each under its own, and a request that names none untitled, not under the
// title printed before it.
TEST_F(DirectPrint, APrintTheOpenerNamesIsTitledByItsOwnRequest) {
    struct Case {
        const char* print;
        std::function<void(shell::PrintRequest&)> fill;
    };
    const Case cases[] = {
        {shell::form::KOJI_L_PR,
         [](shell::PrintRequest& r) {
             r.TableTitle = "積算データ一覧||";
             r.TableFormat = "+>9|+<20;";
             r.TableRows = {{"工事No", "工事名"}, {"1", "道路"}};
         }},
        {shell::form::TANKA_D_PR,
         [](shell::PrintRequest& r) {
             r.WhereUsedCode = 101;
             r.PrintRecordList = {0, 1};
         }},
        {shell::form::TANKA_D_PR,
         [](shell::PrintRequest& r) {
             r.JobWhereUsedCode = 101;
             r.PrintRecordList = {0, 1};
         }},
        {shell::kListPrintJob, [](shell::PrintRequest& r) { r.PrintText = "内訳表で No 77777が未登録です"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.print);
        testsupport::PrinterTitles printer;
        for (const char* title : {"一つ目の印刷", "二つ目の印刷", ""}) {
            shell::PrintRequest r;
            c.fill(r);
            r.DirectPrint = 1;
            r.PrintJobTitle = title;
            dialogs.confirmPrint();
            ASSERT_TRUE(shell::runPrint(c.print, r));
        }
        EXPECT_EQ(printer.sent, (std::vector<std::string>{"一つ目の印刷", "二つ目の印刷", ""}));
    }
}

TEST_F(DirectPrint, ToACupsQueueByHand) {
    const char* queue = std::getenv("VARNEL_CUPS_PRINTER");
    if (!queue) GTEST_SKIP() << "set VARNEL_CUPS_PRINTER to print to a CUPS queue";
    ui::PrintRequest chosen;
    chosen.printerName = queue;
    chosen.copies = 2;
    dialogs.answerPrint(chosen);
    handBreakdown(1);
    runJob(shell::kUchiPrintJob);
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace printtest
