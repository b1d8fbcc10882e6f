// tanka_B2 opened from the breakdown's 使用明細一覧 on a job of the sample
// data area: the sheets that use the line's code, a sort, and the printed
// list saved as a PDF from the preview.
#include "lists/forms/tanka_b2.h"
#include "master/forms/meitanb.h"
#include "print/print_jobs.h"
#include "shell/form_names.h"
#include "shell/held_request.h"
#include "shell/print_handover.h"
#include "shellui/open_for_request.h"
#include "store/mei_store.h"
#include "store/tanka_store_b.h"
#include "support/printer_titles.h"
#include "support/program_output.h"

#include "job_lists_window_fixture.h"

namespace tanka_b2_window_test {

class TankaB2Window : public liststest::JobListsWindow {};

TEST_F(TankaB2Window, BreakdownUsesListSortsAndPrintsToPdf) {
    editor::uchi& u = openBreakdown("61");
    jobPrice(1234, "砕石", false);
    jobPrice(8000, "舗装工", true);
    jobPrice(7000, "路盤工", true);
    sheetLine(8000, 1234);
    sheetLine(7000, 1234);
    sheetLine(8000, 1234);
    typeEnter(u, "1234");
    typeEnter(u, "2");
    ASSERT_EQ(u.lines().count(), 1);
    u.ss.setActiveCell(2, 1);
    u.SIYOUMEI.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::tanka_B2));
    auto& b2 = ui::forms().get<lists::tanka_B2>(shell::form::tanka_B2);
    EXPECT_EQ(b2.Caption(), " [ No.1234 ]   使用明細一覧 :  3 件");
    const auto codes = [&b2] {
        std::vector<std::string> out;
        for (int r = 1; r <= b2.ss.maxRows(); ++r) out.push_back(b2.ss.getText(2, r));
        return out;
    };
    EXPECT_EQ(codes(), (std::vector<std::string>{" 8000", " 7000", " 8000"}));  // line order
    b2.SORTX[0]->click();  // コード順
    EXPECT_EQ(codes(), (std::vector<std::string>{" 7000", " 8000", " 8000"}));
    EXPECT_TRUE(b2.SORTX[0]->checked());
    // The fixed-width name as text, all 30 bytes of it.
    EXPECT_EQ(b2.ss.getText(3, 1), "路盤工" + std::string(24, ' '));
    EXPECT_FALSE(b2.SORTX[2]->checked());

    if (!testsupport::ProgramAvailable("pdftotext")) GTEST_SKIP() << "no pdftotext";
    b2.dprintV.click();
    const std::string text = previewPdfText("使用明細.PDF");
    ASSERT_FALSE(text.empty());
    for (const char* want : {"使用明細", "No.1234", "Page 1", "7000", "路盤工", "舗装工", "2,500"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

// 一覧表印刷 sends the list to the printer under the title its request
// names; a preview after it is not titled by it.
TEST_F(TankaB2Window, PrintSendsTheListUnderTheTitleOfItsRequest) {
    editor::uchi& u = openBreakdown("61");
    jobPrice(1234, "砕石", false);
    jobPrice(8000, "舗装工", true);
    sheetLine(8000, 1234);
    typeEnter(u, "1234");
    typeEnter(u, "2");
    u.ss.setActiveCell(2, 1);
    u.SIYOUMEI.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::tanka_B2));
    auto& b2 = ui::forms().get<lists::tanka_B2>(shell::form::tanka_B2);
    testsupport::PrinterTitles printer;
    dialogs.confirmPrint();
    b2.dprint.click();
    EXPECT_EQ(printer.sent, std::vector<std::string>{"使用明細 印刷"});
    b2.dprintV.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    EXPECT_EQ(ui::forms().get<print::tanka_p>(shell::kPreviewForm).JobTitle, "");
    EXPECT_EQ(printer.sent.size(), 1u);
}

TEST_F(TankaB2Window, MeitanbHandsItsCodeAndNoCodeListsNothing) {
    editor::uchi& u = openBreakdown("62");
    jobPrice(1234, "砕石", false);
    jobPrice(8000, "舗装工", true);
    sheetLine(8000, 1234);
    shell::HandPickRequest(shell::form::MEITANB, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
    ui::forms().openCompanion(shell::form::MEITANB, u, ui::OpenerMode::Keep);
    d.imText1.setText("1234");
    d.ENTER.setValue(true);
    d.SIYOUMEI.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::tanka_B2));
    auto& b2 = ui::forms().get<lists::tanka_B2>(shell::form::tanka_B2);
    EXPECT_EQ(b2.Caption(), " [ No.1234 ]   使用明細一覧 :  1 件");
    EXPECT_EQ(b2.ss.getText(2, 1), " 8000");
    // The list closes with its job: the breakdown's close unloads it.
    u.Unload();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::tanka_B2));

    // Opened without a code the list is refused; an opener that hands no
    // code (0) sees it close at once, without a message (a code of 0 would
    // match every free slot).
    EXPECT_THROW(ui::forms().load(shell::form::tanka_B2), shell::MissingRequest);
    ui::forms().unload(shell::form::tanka_B2);
    shell::HandQueriedCode(shell::form::tanka_B2, 0);
    ui::forms().load(shell::form::tanka_B2);
    QApplication::processEvents();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::tanka_B2));
    EXPECT_TRUE(std::none_of(dialogs.calls().begin(), dialogs.calls().end(),
                             [](const ui::DialogCall& c) { return c.prompt == "該当データはありません"; }));
}

}  // namespace
