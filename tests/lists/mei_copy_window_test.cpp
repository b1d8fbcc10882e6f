// The basic sheet viewer opened from the basic search list while a job
// sheet is edited: drill-down and back, hand-overs into the job sheet's
// line, the print, the copy into the job, and where the list's picks go
// while the viewer is open and after it closed.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/forms/mei_b.h"
#include "editor/mei_entry.h"
#include "editor/mei_window_fixture.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "lists/basic_sheet_view.h"
#include "lists/forms/bunken.h"
#include "lists/forms/bunken_b.h"
#include "lists/forms/bunken_b_x.h"
#include "lists/forms/koji_l_x.h"
#include "lists/forms/mei_copy.h"
#include "lists/forms/register_forms.h"
#include "lists/linked_basic_price.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "print/print_jobs.h"
#include "print/request.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/price_book.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace mei_copy_window_test {

// True when a text drawn on the document contains `part`.
bool drew(const printdoc::Document& doc, const std::string& part) {
    const auto all = printdoc::texts(doc);
    return std::any_of(all.begin(), all.end(), [&](const auto& e) { return e.text.find(part) != std::string::npos; });
}

class MeiCopyWindow : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        print::registerForms();
        lists::registerForms();
    }

    static int32_t basicPrice(int32_t code, const std::vector<std::pair<int32_t, double>>& lines = {}) {
        return testsupport::AppendLinkedBasicPrice(code, lines);
    }

    // Three nested sheets 8500 > 8600 > 8700 over the plain price 8101, a job
    // sheet window on job sheet 3000 (one line of 8101) and the basic list of
    // the 連結 prices opened from it.
    lists::bunken& openListFromJobSheet() {
        basicPrice(8101);
        basicPrice(8700, {{8101, 4}});
        basicPrice(8600, {{8101, 3}, {8700, 1}});
        basicPrice(8500, {{8101, 2}, {8600, 1}});
        sheet = &sheetFromBreakdown("31", 3000, {{8101, 1}});
        shell::HandSearch(shell::form::bunken, {.words = "連結", .kind = 3});
        shell::OpenForRequest(shell::form::bunken,
                              {shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, sheet->SheetSlot});
        auto& b = ui::forms().get<lists::bunken>(shell::form::bunken);
        EXPECT_EQ(b.RowCount(), 4);
        return b;
    }
    static int rowOf(lists::bunken& b, int32_t code) {
        for (int r = 1; r <= b.RowCount(); ++r)
            if (b.ss1.getText(0, r) == " " + std::to_string(code)) return r;
        ADD_FAILURE() << code << " not listed";
        return 1;
    }
    static lists::MEIcopy& viewer() { return ui::forms().get<lists::MEIcopy>(shell::form::MEIcopy); }
    lists::MEIcopy& openViewerOn(lists::bunken& b, int32_t code) {
        b.ss1.setActiveCell(3, rowOf(b, code));
        b.MCOPY.click();
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::MEIcopy));
        return viewer();
    }

    editor::MEI_b* sheet = nullptr;
};

TEST_F(MeiCopyWindow, DrillDownBackAndQuantityHandOver) {
    lists::bunken& b = openListFromJobSheet();
    // A plain price has no sheet: a beep and no viewer.
    b.ss1.setActiveCell(3, rowOf(b, 8101));
    b.MCOPY.click();
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEIcopy));

    lists::MEIcopy& v = openViewerOn(b, 8500);
    EXPECT_TRUE(lists::SheetViewerOpen());
    EXPECT_EQ(v.Caption(), "共通基本明細表");
    EXPECT_EQ(v.Label2.caption(), "8500");
    ASSERT_EQ(v.ss.maxRows(), 2);
    EXPECT_EQ(v.ss.getText(1, 2), "+");
    EXPECT_FALSE(v.ComMODORU.isVisible());
    // 2 × 1,000 + the stored price of the sheet 8600 (0: never computed;
    // showing a sheet computes only that sheet and writes nothing).
    EXPECT_EQ(number(v.Label11.caption()), 2000);

    doubleClick(v.ss, 1, 2);
    EXPECT_EQ(v.ViewLevel, 1);
    EXPECT_EQ(v.Label2.caption(), "8600");
    EXPECT_TRUE(v.ComMODORU.isVisible());
    doubleClick(v.ss, 1, 2);
    EXPECT_EQ(v.ViewLevel, 2);
    EXPECT_EQ(v.Label2.caption(), "8700");
    v.ComMODORU.click();
    EXPECT_EQ(v.ViewLevel, 1);
    EXPECT_EQ(v.Label2.caption(), "8600");
    EXPECT_EQ(v.ss.getText(2, 1), "8101");

    // The quantity of 8600's first line (3) goes to the job sheet's line.
    sheet->ss.setActiveCell(2, 1);
    doubleClick(v.ss, 7, 1);
    QApplication::processEvents();
    EXPECT_EQ(number(sheet->ss.getText(6, 1)), 3);
    EXPECT_EQ(sheet->sheet().count(), 1);

    // Nothing written to the basic master by showing the sheets.
    EXPECT_EQ(store::GetTankaA(store::FindTankaByCodeA(8600)).Price[1], 0);
}

// A quantity handed over is the one the viewer shows (up to three decimals),
// every digit of it: never a Single's seven digits or its binary expansion
// (through a float 1.1 would come over as 1.10000002384186, 1,234,567.8 as
// 1,234,567.75).
TEST_F(MeiCopyWindow, QuantityHandOverKeepsEveryShownDigit) {
    const struct {
        double stored;
        const char* shown;
        double handed;
    } cases[] = {
        {1234567.8, "1,234,567.8", 1234567.8},
        {1.1, "1.1", 1.1},
        {12345.678, "12,345.678", 12345.678},
        {2.3456, "2.346", 2.346},
    };
    basicPrice(8101);
    std::vector<std::pair<int32_t, double>> lines;
    for (const auto& c : cases) lines.push_back({8101, c.stored});
    basicPrice(8900, lines);
    sheet = &sheetFromBreakdown("31", 3000, {{8101, 1}});
    shell::HandSearch(shell::form::bunken, {.words = "連結", .kind = 3});
    shell::OpenForRequest(shell::form::bunken,
                          {shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, sheet->SheetSlot});
    lists::bunken& b = ui::forms().get<lists::bunken>(shell::form::bunken);
    lists::MEIcopy& v = openViewerOn(b, 8900);
    ASSERT_EQ(v.ss.maxRows(), 4);
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(text::trimBlanks(v.ss.getText(7, row)), c.shown);
        sheet->ss.setActiveCell(2, 1);
        doubleClick(v.ss, 7, row);
        QApplication::processEvents();
        EXPECT_EQ(number(sheet->ss.getText(6, 1)), c.handed) << sheet->ss.getText(6, 1);
        const editor::MeiSheet& s = sheet->sheet();
        const double stored = store::GetMeiLine(s.Files, s.recordOf(1)).Quantity[1];
        EXPECT_EQ(stored, c.handed) << vb::NumText(stored);
        ++row;
    }
}

TEST_F(MeiCopyWindow, PicksShowTheirSheetWhileOpenAndReachTheJobSheetAfterAPrint) {
    lists::bunken& b = openListFromJobSheet();
    lists::MEIcopy& v = openViewerOn(b, 8500);
    // While the viewer is open a pick shows that sheet instead.
    b.ss1.setActiveCell(3, rowOf(b, 8700));
    b.SendPickToCaller();
    EXPECT_EQ(viewer().Label2.caption(), "8700");
    EXPECT_EQ(sheet->ss.getText(2, 2), "");

    // The preview of the shown sheet, saved as PDF.
    viewer().MEIVIEW.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    EXPECT_TRUE(mei_copy_window_test::drew(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter, "連結8700"));
    const std::string path = root.file("viewer.PDF");
    dialogs.answerFile(path).answer(ui::vbOK);
    ui::forms().get<print::tanka_p>(shell::kPreviewForm).makePDF.click();
    EXPECT_TRUE(std::filesystem::exists(path));
    // The print's book was its own: nothing of it stays behind.
    EXPECT_TRUE(print::requestedPriceBook().isJob());

    viewer().cancel.click();
    (void)v;
    EXPECT_FALSE(lists::SheetViewerOpen());
    EXPECT_FALSE(ui::forms().isLoaded(shell::kPreviewForm));
    // A pick now goes to the job sheet's active line.
    sheet->ss.setActiveCell(2, 2);
    b.ss1.setActiveCell(3, rowOf(b, 8101));
    b.SendPickToCaller();
    QApplication::processEvents();
    EXPECT_EQ(sheet->ss.getText(2, 2), "8101");
}

// The viewer's print of a basic sheet draws while the job sheet stays open
// behind it: whatever the user does in the job sheet while the print runs
// (the stop dialog lets events through) must still work on the job's prices.
TEST_F(MeiCopyWindow, PrintingABasicSheetLeavesTheOpenJobSheetOnTheJobPrices) {
    lists::bunken& b = openListFromJobSheet();
    openViewerOn(b, 8700);
    // The job sheet's totals, computed again while the print draws, are
    // those of the job's prices.
    const std::string total = sheet->Labelkei[1].caption();
    std::vector<bool> jobBookWhileDrawing;
    QTimer::singleShot(0, [&] {
        sheet->ComputeMeiTotals();
        jobBookWhileDrawing.push_back(sheet->Labelkei[1].caption() == total);
    });
    viewer().MEIVIEW.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    ASSERT_EQ(jobBookWhileDrawing.size(), 1u);
    EXPECT_TRUE(jobBookWhileDrawing[0]);
    EXPECT_TRUE(print::requestedPriceBook().isJob());
    // The document is the basic sheet all the same.
    const printdoc::Document& doc = ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter;
    EXPECT_TRUE(doc.complete());
    EXPECT_TRUE(drew(doc, "8101"));
}

TEST_F(MeiCopyWindow, WhereUsedInBasicSheetsListsEachUsingLineAndLabelsHandOver) {
    lists::bunken& b = openListFromJobSheet();
    basicPrice(8800, {{8101, 1}, {8101, 2}});  // uses 8101 twice
    // 8101 is used by 8700, 8600, 8500 and twice by 8800: one row per line.
    b.ss1.setActiveCell(3, rowOf(b, 8101));
    b.SIYOUMEIa.click();
    ASSERT_EQ(b.RowCount(), 5);
    EXPECT_EQ(b.ss1.getText(0, 4), " 8800");
    EXPECT_EQ(b.ss1.getText(0, 5), " 8800");
    // 8700 is used once (by 8600): its owner replaces the list.
    b.ss1.setActiveCell(3, 1);
    ASSERT_EQ(b.ss1.getText(0, 1), " 8700");
    b.SIYOUMEIa.click();
    ASSERT_EQ(b.RowCount(), 1);
    EXPECT_EQ(b.ss1.getText(0, 1), " 8600");
    EXPECT_EQ(b.Caption(), " [ No.8700 ] 使用明細一覧 :  1 件");
    EXPECT_TRUE(b.NOWBUNRUI.visible());
    // 8600 itself is used by 8500 once; 8500 by nothing: the message, list kept.
    b.SIYOUMEIa.click();
    EXPECT_EQ(b.ss1.getText(0, 1), " 8500");
    dialogs.answer(ui::vbOK);
    b.SIYOUMEIa.click();
    EXPECT_EQ(dialogs.messages().back(), "該当データはありません");
    EXPECT_EQ(b.RowCount(), 1);

    // The header labels of the viewer hand their texts to the job sheet's boxes.
    lists::MEIcopy& v = openViewerOn(b, 8500);
    v.Label16.onDblClick();
    EXPECT_EQ(sheet->imText1.text(), "連結8500");
    v.Label18.onDblClick();
    EXPECT_EQ(sheet->imText3.text(), "m");
    // Not for a viewer opened for the breakdown's search.
    v.takePickRequest({shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    sheet->imText1.setText("");
    v.Label16.onDblClick();
    EXPECT_EQ(sheet->imText1.text(), "");
}

TEST_F(MeiCopyWindow, CopyAtLevelTwoTakesThatSheetsStoredHeader) {
    lists::bunken& b = openListFromJobSheet();
    shell::state().CurrentDistrict = 3;
    {
        store::TankaRecordA t = store::GetTankaA(store::FindTankaByCodeA(8700));
        t.Price[3] = 777;  // stored, not what the view computes (4,000)
        store::WriteTankaA(store::FindTankaByCodeA(8700), t);
    }
    lists::MEIcopy& v = openViewerOn(b, 8500);
    doubleClick(v.ss, 1, 2);
    doubleClick(v.ss, 1, 2);
    ASSERT_EQ(v.ViewLevel, 2);
    sheet->ss.setActiveCell(2, 2);
    dialogs.answerText("４１２３");
    v.COPYMEI.click();
    QApplication::processEvents();
    const auto copy = store::LookupTankaB(job::ShownJobFiles(), 4123);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.value.Price[1], 777);
    EXPECT_EQ(copy.value.Price[0], 0);
    EXPECT_EQ(copy.value.MeisaiMark, "+");
    std::vector<store::MeiLineRecord> lines;
    for (int32_t r = 1; r <= store::MeiLineCount(job::ShownJobFiles()); ++r)
        if (const store::MeiLineRecord l = store::GetMeiLine(job::ShownJobFiles(), r); l.OwnerCode == 4123) lines.push_back(l);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ComponentCode, 8101);
    EXPECT_EQ(lines[0].Quantity[1], 4);
    // The viewer stays open below level 0; the code went into the job sheet.
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::MEIcopy));
    EXPECT_EQ(sheet->ss.getText(2, 2), "4123");

    // A taken code is refused and asked again; an empty answer ends.
    dialogs.answerText("4123").answer(ui::vbOK).answerText("");
    v.COPYMEI.click();
    EXPECT_EQ(dialogs.messages().back(), "No.4123は既に作成済みです(B)");
    EXPECT_EQ(dialogs.pending(), 0u);
}

}  // namespace

namespace mei_copy_window_test {

// The job sheet viewer opened from the job's search list over the breakdown.
class MeiCopyBWindow : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        print::registerForms();
        lists::registerForms();
    }
    lists::bunkenB& openJobList() {
        shell::HandSearch(shell::form::bunkenB, {.words = "明細", .kind = 3});
        shell::OpenForRequest(shell::form::bunkenB, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        return ui::forms().get<lists::bunkenB>(shell::form::bunkenB);
    }
    static int rowOf(lists::bunkenB& b, int32_t code) {
        for (int r = 1; r <= b.RowCount(); ++r)
            if (vb::Val(b.ss1.getText(0, r)) == code) return r;
        ADD_FAILURE() << code << " not listed";
        return 1;
    }
    static lists::MEIcopyB& viewerB() { return ui::forms().get<lists::MEIcopyB>(shell::form::MEIcopyB); }
    lists::MEIcopyB& openViewerOn(lists::bunkenB& b, int32_t code) {
        b.ss1.setActiveCell(3, rowOf(b, code));
        b.MCOPY.click();
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::MEIcopyB));
        return viewerB();
    }
};

TEST_F(MeiCopyBWindow, OpeningWritesTheHeaderAndTheCopyCommitsItsCodeIntoTheBreakdown) {
    editor::uchi& u = openBreakdown("32");
    const int32_t rec = jobSheet(3100, {{101, 2}, {102, 1}}, "C-31");
    ASSERT_EQ(jobPrice(rec).Price[1], 0);
    lists::bunkenB& b = openJobList();
    lists::MEIcopyB& v = openViewerOn(b, 3100);
    EXPECT_EQ(v.Caption(), "明細表");
    EXPECT_TRUE(lists::SheetViewerOpen());
    ASSERT_EQ(v.ss.maxRows(), 3);  // one more than the lines
    EXPECT_EQ(v.ss.getText(1, 1), "A");
    // The computed price is shown and stored.
    const double price = 2 * basicPrice(101) + basicPrice(102);
    EXPECT_EQ(jobPrice(rec).Price[1], price);
    EXPECT_EQ(number(v.Label11.caption()), price);

    // The preview reads the job's sheet; nothing of its book stays behind.
    v.MEIVIEW.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    EXPECT_TRUE(mei_copy_window_test::drew(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter, "明細3100"));
    EXPECT_TRUE(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter.complete());
    EXPECT_TRUE(print::requestedPriceBook().isJob());

    u.ss.setActiveCell(2, 1);
    dialogs.answerText("9999999").answerText("３２００");
    v.COPYMEI.click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.beeps(), 1);  // out of range, asked again
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEIcopyB));
    EXPECT_FALSE(lists::SheetViewerOpen());
    EXPECT_EQ(u.ss.getText(2, 1), "3200");
    const auto copy = store::LookupTankaB(job::ShownJobFiles(), 3200);
    ASSERT_TRUE(copy);
    EXPECT_EQ(text::rtrimBlanks(copy.value.Code2), "C-31");
    EXPECT_EQ(copy.value.Price[1], price);
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 3200).size(), 2u);
}

// The viewer's print asks with the rate bases and the rounding residual of
// the viewer's own computation of its sheet, though another sheet was
// computed since. Both sheets are priced per 3 units, the -2 line of
// quantity 0 taking the rounding of the per-unit price.
TEST_F(MeiCopyBWindow, ThePrintCarriesTheResidualOfTheShownSheet) {
    openBreakdown("33");
    const auto perThree = [this](int32_t code, double qty101) {
        const int32_t record = jobSheet(code, {{101, qty101}, {102, 1}, {-2, 0}});
        store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
        h.SheetQty = 3;
        store::WriteTankaB(job::ShownJobFiles(), record, h);
        return record;
    };
    const int32_t shown = perThree(3100, 1);
    const int32_t other = perThree(3200, 2);
    lists::bunkenB& b = openJobList();
    lists::MEIcopyB& v = openViewerOn(b, 3100);
    const store::JobSheetResult own = lists::ViewJobSheet(job::ShownJobFiles(), shown, 0).result;
    ASSERT_NE(own.residualRow, 0);
    ASSERT_NE(own.residualPrice, 0);
    // Another sheet computed meanwhile, as its window would.
    editor::MeiSheet sheet = editor::LoadMeiSheet(job::ShownJobFiles(), other);
    ASSERT_NE(editor::RecomputeMeiSheet(sheet).residual.price, own.residualPrice);

    std::vector<shell::PrintRequest> asked;
    shell::registerPrint(shell::kMeiPrintJob, [&asked](const shell::PrintRequest& r) { asked.push_back(r); });
    v.MEIVIEW.click();
    ASSERT_EQ(asked.size(), 1u);
    const shell::PrintRequest& r = asked[0];
    EXPECT_EQ(r.PrintSheetRecord, shown);
    EXPECT_EQ(r.Residual.price, own.residualPrice);
    EXPECT_EQ(r.Residual.initial, own.residualInitial);
    EXPECT_EQ(r.Residual.row, own.residualRow);
    EXPECT_EQ(r.RateBase2Amount, own.base2Price);
}

TEST_F(MeiCopyBWindow, DeletingASheetInUseAsksAndNoKeepsEveryByte) {
    openBreakdown("33");
    jobSheet(3100, {{101, 2}});
    jobSheet(3300, {{3100, 1}});
    lists::bunkenB& b = openJobList();
    lists::MEIcopyB& v = openViewerOn(b, 3100);
    const auto before = areaFiles();
    dialogs.answer(ui::vbNo);
    v.MEISAKUJO->click();
    EXPECT_EQ(areaFiles(), before);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::MEIcopyB));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "削除を実行していいですか？");

    dialogs.answer(ui::vbYes).answer(ui::vbYes);
    v.MEISAKUJO->click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEIcopyB));
    EXPECT_FALSE(store::LookupTankaB(job::ShownJobFiles(), 3100));
}

}  // namespace

namespace mei_copy_window_test {

// The reference job: chosen in koji_lX from the breakdown's 参照積算設定, its
// plain price copied through bunkenBX and its sheet through MEIcopyX.
class ReferenceJobCopies : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        print::registerForms();
        lists::registerForms();
    }
    // Job 36 with the plain price 2001 (700) and the sheet 2100 of 2001 × 2,
    // basic 101 × 1 and 2999 (registered nowhere) × 1.
    void referenceJob() { referenceJob36({{2001, 2}, {101, 1}, {2999, 1}}); }
    std::string referenceFiles() const {
        std::string all;
        for (const char* ext : {".RDM", ".RX", ".RX2", ".RX3", ".REI", ".REO", ".REM"})
            all += area.readText(job::FileBaseOf(36) + ext);
        return all;
    }
    static int rowOf(const ui::Grid& g, int col, int32_t value) {
        for (int r = 1; r <= g.maxRows(); ++r)
            if (vb::Val(g.getText(col, r)) == value) return r;
        ADD_FAILURE() << value << " not listed";
        return 1;
    }
};

TEST_F(ReferenceJobCopies, PickTheJobCopyAPriceThenASheet) {
    editor::uchi& u = openBreakdown("35");
    referenceJob();
    const job::KojiRecord open = job::state().JobRecordBuffer;
    const std::string before = referenceFiles();

    u.KOJISAN.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::koji_lX));
    auto& jobs = ui::forms().get<lists::koji_lX>(shell::form::koji_lX);
    jobs.ss.setActiveCell(3, rowOf(jobs.ss, 1, 36));
    jobs.pickActiveRow();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunkenBX));
    auto& list = ui::forms().get<lists::bunkenBX>(shell::form::bunkenBX);
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(job::state().JobRecordBuffer, open);

    // 2001 copied under 12.5, which is taken as 12, into the breakdown's row.
    u.ss.setActiveCell(2, 1);
    list.ss1.setActiveCell(3, rowOf(list.ss1, 0, 2001));
    dialogs.answerText("12.5");
    list.COPYTANKA.click();
    QApplication::processEvents();
    ASSERT_TRUE(store::LookupTankaB(job::ShownJobFiles(), 12));
    EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), 12).value.Price[1], 700);
    EXPECT_EQ(u.ss.getText(2, 1), "12");

    // The sheet: shown as computed (2 × 700 + the basic price), not written.
    list.ss1.setActiveCell(3, rowOf(list.ss1, 0, 2100));
    list.MCOPY.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEIcopyX));
    auto& v = ui::forms().get<lists::MEIcopyX>(shell::form::MEIcopyX);
    EXPECT_EQ(number(v.Label11.caption()), 1400 + basicPrice(101));
    EXPECT_FALSE(v.PRINTMENU.visible());
    EXPECT_EQ(v.ss.getText(1, 1), "B");

    // A taken code is refused; "１２３４" copies under 1234; the codes the open
    // job prices otherwise (2001: none here; 2999: none anywhere) are named.
    u.ss.setActiveCell(2, 2);
    dialogs.answerText("12").answer(ui::vbOK).answerText("１２３４").answer(ui::vbOK);
    v.COPYMEI.click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 3].title, "明細表複写(B)");
    const std::string named = dialogs.messages().back();
    EXPECT_NE(named.find("2001"), std::string::npos) << named;
    EXPECT_NE(named.find("2999"), std::string::npos) << named;
    EXPECT_EQ(named.find("101"), std::string::npos) << named;
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEIcopyX));
    const auto copy = store::LookupTankaB(job::ShownJobFiles(), 1234);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.value.MeisaiMark, "+");
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 1234).size(), 3u);
    EXPECT_EQ(u.ss.getText(2, 2), "1234");
    // The reference job is byte for byte as it was.
    EXPECT_EQ(referenceFiles(), before);
}

// 単価ｺﾋﾟｰ on a composed price of the reference job copies the price with
// its sheet, as the sheet viewer's 明細表ｺﾋﾟｰ does (the viewer opens on the
// sheet and asks for the code), and hands the new code to the breakdown; the
// reference job stays as it was.
TEST_F(ReferenceJobCopies, APriceCopyOfAComposedPriceCopiesItsSheet) {
    editor::uchi& u = openBreakdown("35");
    referenceJob();
    const std::string before = referenceFiles();
    u.KOJISAN.click();
    auto& jobs = ui::forms().get<lists::koji_lX>(shell::form::koji_lX);
    jobs.ss.setActiveCell(3, rowOf(jobs.ss, 1, 36));
    jobs.pickActiveRow();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunkenBX));
    auto& list = ui::forms().get<lists::bunkenBX>(shell::form::bunkenBX);

    u.ss.setActiveCell(2, 1);
    list.ss1.setActiveCell(3, rowOf(list.ss1, 0, 2100));
    dialogs.answerText("1235").answer(ui::vbOK);
    list.COPYTANKA.click();
    QApplication::processEvents();
    ASSERT_FALSE(dialogs.calls().empty()) << "nothing asked";
    EXPECT_EQ(dialogs.calls().front().title, "明細表複写");
    const auto copy = store::LookupTankaB(job::ShownJobFiles(), 1235);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy.value.MeisaiMark, "+");
    EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 1235).size(), 3u);
    EXPECT_EQ(u.ss.getText(2, 1), "1235");
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEIcopyX));
    EXPECT_EQ(referenceFiles(), before);
}

}  // namespace
