// Printing from the basic sheet window: the print switches and their files,
// the memo-print flag of the sheet's price, the preview and the print of the
// sheet through the detail-sheet print job, and the preview saved as PDF
// through its own command and read back with pdftotext.
#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_mas_window_fixture.h"
#include "job/state.h"
#include "mainwin/window_print_recorder.h"
#include "master/forms/register_forms.h"
#include "platform/print/document.h"
#include "print/print_jobs.h"
#include "print/request.h"
#include "print/tanka_p.h"
#include "shell/print_handover.h"
#include "shell/refresh_hold.h"
#include "store/mei_store_a.h"
#include "store/price_book.h"
#include "store/tanka_store_a.h"
#include "support/program_output.h"

namespace mei_mas_print_test {

using mainwintest::printedText;

class MeiMasPrint : public editortest::MeiMasWindowTest {
protected:
    void SetUp() override {
        MeiMasWindowTest::SetUp();
        printing.start(3, 9, ui::kPaperB4);
        shell::state().ScreenFactor = 1.0f;
    }
    void TearDown() override {
        printing.stopSending();
        MeiMasWindowTest::TearDown();
        printing.reset();
    }
    static print::tanka_p& preview() { return ui::forms().get<print::tanka_p>(shell::kPreviewForm); }

    // Basic sheet 8500 "側溝据付" of 8101 (12,345 a unit) × 2 and 8102 (500) × 3.
    editor::MEI_MAS& openSheet() {
        for (auto [code, price] : {std::pair<int32_t, double>{8101, 12345}, {8102, 500}}) {
            store::TankaRecordA a;
            a.Code = code;
            a.Name = "材料" + std::to_string(code);
            for (int d = 1; d <= 28; ++d) a.Price[d] = price;
            store::AppendTankaA(a);
        }
        store::TankaRecordA s;
        s.Code = 8500;
        s.Name = "側溝据付";
        s.Memo = "据付のメモ";
        s.MeisaiMark = "+";
        record = store::AppendTankaA(s);
        for (auto [code, qty] : {std::pair<int32_t, double>{8101, 2}, {8102, 3}}) {
            store::MeiLineRecordA l;
            l.OwnerCode = 8500;
            l.ComponentCode = code;
            l.Quantity = qty;
            store::AppendMeiLineA(l);
        }
        editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, record, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
        EXPECT_NE(w, nullptr);
        activate(*w);
        return *w;
    }

    int32_t record = 0;
    mainwintest::WindowPrintRecorder printing;
    std::vector<std::vector<printdoc::TextEntry>>& sent = printing.sent;
};

TEST_F(MeiMasPrint, SwitchesWriteTheirFilesAndTheMemoFlagItsPrice) {
    editor::MEI_MAS& m = openSheet();
    EXPECT_TRUE(m.KEISANP.checked());
    m.KEISANP.click();
    EXPECT_EQ(bytes("KEISAN.ini"), "1\r\n");
    m.KEISANP.click();
    EXPECT_EQ(bytes("KEISAN.ini"), "0\r\n");
    EXPECT_FALSE(m.TANKANUKI.checked());
    m.TANKANUKI.click();
    EXPECT_EQ(bytes("nukip.ini"), "1\r\n");
    m.PRINTCODE.click();
    EXPECT_EQ(bytes("PRNCODE.ini"), m.PRINTCODE.checked() ? "0\r\n" : "1\r\n");

    m.Check1.click();
    EXPECT_EQ(m.Check1.value(), 1);
    EXPECT_EQ(store::GetTankaA(record).MemoPrint, "1");
    m.Check1.click();
    EXPECT_EQ(store::GetTankaA(record).MemoPrint, " ");
}

TEST_F(MeiMasPrint, PreviewPrintAndPdfOfTheBasicSheet) {
    editor::MEI_MAS& m = openSheet();
    // 2 × 12,345 + 3 × 500 = 26,190.
    EXPECT_EQ(store::GetTankaA(record).Price[1], 26190);
    for (ui::MenuItem* item : {&m.MEIPRINT, &m.MEIVIEW}) EXPECT_TRUE(item->enabled());
    m.MEIVIEW.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    const printdoc::Document& doc = preview().VSPrinter;
    EXPECT_TRUE(doc.complete());
    EXPECT_TRUE(printedText(doc, "側溝据付"));
    EXPECT_TRUE(printedText(doc, "材料8101"));
    EXPECT_TRUE(printedText(doc, "26,190"));
    // The basic book was the print's own: nothing of it stays behind.
    EXPECT_TRUE(print::requestedPriceBook().isJob());

    // Saved as PDF through the preview's command and read back. The sheet
    // is the basic master's, no job's: it is offered under the document
    // name, not under the name of the job last shown.
    job::state().JobRecordBuffer.JobName1 = "県道１号線";
    job::state().JobRecordBuffer.JobName2 = "道路改良工事";
    const std::string path = root.file("sheet.PDF");
    dialogs.answerFile(path).answer(ui::vbOK);
    preview().makePDF.click();
    ASSERT_GE(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 2].file.FileName, "Document.PDF");
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string textOfPdf = testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    if (textOfPdf.empty() && testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    EXPECT_NE(textOfPdf.find("側溝据付"), std::string::npos) << textOfPdf;
    EXPECT_NE(textOfPdf.find("材料8102"), std::string::npos);
    EXPECT_NE(textOfPdf.find("26,190"), std::string::npos);

    // Printing disables the sheet windows while the job runs and enables
    // them again afterwards; no activation recomputes meanwhile.
    dialogs.confirmPrint();
    m.MEIPRINT.click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(m.isEnabled());
    EXPECT_FALSE(shell::ActivateRefreshHold::held());
}

}  // namespace
