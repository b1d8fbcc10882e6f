// The export window EXCEL on the print fixture's job: filled on load and
// shown, saved through its command (names, filter, refused names, a failed
// write), the mail command, and the early ends that keep the save command
// disabled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "platform/ui/shell_open.h"
#include "platform/vb/error.h"
#include "print/excel_form.h"
#include "print_fixture.h"
#include "support/xlsx_reader.h"

namespace excel_window_test {

using printtest::PrintFixture;

class ExcelWindow : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        handBreakdown();
    }
    static print::EXCEL& window() { return ui::forms().get<print::EXCEL>(shell::form::EXCEL); }
    static bool open() { return ui::forms().isLoaded(shell::form::EXCEL); }
    // A composed price 40 whose stored price its one line does not give.
    static void staleSheet() {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = 40;
        b.Name = "床掘り";
        b.Price = {1, 1};
        b.MeisaiMark = "+";
        b.SheetQty = 1;
        store::AppendTankaB(job::ShownJobFiles());
        sheetLine(40, 101, 1, " ");
    }
};

TEST_F(ExcelWindow, FilledOnLoadThenSavedAsAWorkbook) {
    runJob(shell::kExcelExportJob);
    print::EXCEL& w = window();
    EXPECT_EQ(w.Caption(), "EXCELファイル作成      No.1  県道改良工事第１工区");
    EXPECT_TRUE(w.complete());
    EXPECT_TRUE(w.ss1->isVisible());
    EXPECT_TRUE(w.makeEXCL.enabled());
    EXPECT_TRUE(w.fmcancel.enabled());
    EXPECT_GT(w.ss1->model()->rowCount(), 40);

    const std::string path = area.file("見積.xlsx");
    dialogs.answerFile(path).answer(ui::vbOK);
    w.makeEXCL.click();
    const auto& save = dialogs.calls()[dialogs.calls().size() - 2];
    EXPECT_EQ(save.file.FileName, "県道改良工事第１工区.xlsx");
    EXPECT_EQ(save.file.Filter, "EXCELﾌｧｲﾙ(*.xlsx)|*.xlsx");
    EXPECT_EQ(save.file.DefaultExt, "xlsx");
    EXPECT_EQ(dialogs.last().prompt, path + "で保存しました。");
    EXPECT_EQ(dialogs.last().title, "EXCELﾌｧｲﾙ保存");
    EXPECT_EQ(print::state().LastSaveFolder, area.path().string() + "/");
    const testsupport::XlsxSheet s = testsupport::readXlsx(path);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.at("F6"), "御    見    積    書");
    EXPECT_EQ(s.at("H42"), "内訳表");
    EXPECT_TRUE(open()) << "the window stays open after a save";
}

TEST_F(ExcelWindow, DocumentNameAJobNumberAfterARefusedNameAndAFailedWrite) {
    job::state().JobRecordBuffer.JobName1 = "";
    job::state().JobRecordBuffer.JobName2 = "";
    job::WriteKojiRecord(1);  // the export reads the job record again
    runJob(shell::kExcelExportJob);
    dialogs.answerFile(area.file("d.xlsx")).answer(ui::vbOK);
    window().makeEXCL.click();
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 2].file.FileName, "Document.xlsx");

    // A name the dialog refuses: the job number is offered instead.
    job::state().JobRecordBuffer.JobName1 = "県道*工事";
    dialogs.answerFile(area.file("1.xlsx")).answer(ui::vbOK);
    window().makeEXCL.click();
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 2].file.FileName, "1.xlsx");
    EXPECT_TRUE(std::filesystem::exists(area.file("1.xlsx")));

    // A file that cannot be written is reported, with a beep, not as saved.
    const int beeps = dialogs.beeps();
    const std::string bad = area.file("no-such-folder/x.xlsx");
    dialogs.answerFile(bad).answer(ui::vbOK);
    window().makeEXCL.click();
    EXPECT_EQ(dialogs.last().prompt, bad + "で保存できません。");
    EXPECT_EQ(dialogs.last().title, "エラー");
    EXPECT_EQ(dialogs.beeps(), beeps + 1);

    // Cancel saves nothing and says nothing.
    const auto calls = dialogs.calls().size();
    dialogs.cancel();
    window().makeEXCL.click();
    EXPECT_EQ(dialogs.calls().size(), calls + 1);
}

TEST_F(ExcelWindow, TheMailCommandOpensTheMailerAndTheFolderThenCloses) {
    ui::RecordingDesktop desktop;
    print::state().LastSaveFolder = area.path().string() + "/";
    runJob(shell::kExcelExportJob);
    window().mail.click();
    ASSERT_EQ(desktop.opened().size(), 2u);
    EXPECT_EQ(desktop.opened()[0], "mailto:");
    EXPECT_NE(desktop.opened()[1].find(area.path().string()), std::string::npos);
    EXPECT_FALSE(open());
}

// A request whose earlier job was stopped: the export runs whole.
TEST_F(ExcelWindow, AStopLeftByAnEarlierJobDoesNotSkipTheExport) {
    testsupport::handedPrint().Stop.requestStop();
    runJob(shell::kExcelExportJob);
    EXPECT_TRUE(window().complete());
    EXPECT_TRUE(window().makeEXCL.enabled());
    EXPECT_TRUE(testsupport::handedPrint().Stop.stopRequested()) << "the export's stop is its own";
}

// "Yes" at a changed price stops the export: the partial grid stays hidden,
// the save command disabled, and nothing is left for the next job.
TEST_F(ExcelWindow, AStopAtAChangedPriceKeepsTheSaveCommandDisabled) {
    staleSheet();
    dialogs.answer(ui::vbYes);
    runJob(shell::kExcelExportJob);
    print::EXCEL& w = window();
    EXPECT_EQ(dialogs.last().title, "No40 の金額が変更されています。");
    EXPECT_FALSE(w.complete());
    EXPECT_FALSE(w.makeEXCL.enabled());
    EXPECT_TRUE(w.fmcancel.enabled());
    EXPECT_FALSE(w.ss1->isVisible());
    EXPECT_FALSE(testsupport::handedPrint().Stop.stopped()) << "the stop was the export's own, not its opener's";
    w.fmcancel.click();
    EXPECT_FALSE(open());
}

// Closing the window while it fills stops the filling at its next look at
// its stop token; the window closes when the filling has ended.
TEST_F(ExcelWindow, ClosingWhileItFillsStopsTheFilling) {
    QTimer::singleShot(0, [] { window().close(); });
    runJob(shell::kExcelExportJob);
    EXPECT_FALSE(window().complete());
    EXPECT_FALSE(open());
    EXPECT_FALSE(testsupport::handedPrint().Stop.stopped()) << "the stop was the export's own, not its opener's";
}

// A figure wider than its column shows whole in the window's grid: an
// amount of fourteen digits (the widest the bound lets a line make) and a
// share of six (a number cell and a text
// cell) in columns half as wide as they are, each shown again with only its
// last digit changed, draw differently (cut short with "…", they drew the
// same).
TEST_F(ExcelWindow, AFigureWiderThanItsCellShowsEveryDigit) {
    basicPrice(903, "大型機械", "", "台", 9999999);
    // The picture of the first cell whose shown text starts with `start`,
    // its column made half as wide as the figure.
    const auto cell = [](const QString& start) {
        QTableView* v = window().ss1;
        QApplication::processEvents();
        const QAbstractItemModel* m = v->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                if (!m->data(i).toString().startsWith(start)) continue;
                // Half as wide as the figure, however the font measures it.
                const int span = v->columnSpan(r, c), wide = v->fontMetrics().horizontalAdvance(m->data(i).toString());
                for (int k = c; k < c + span; ++k) v->setColumnWidth(k, wide / 2 / span);
                v->scrollTo(i);
                QApplication::processEvents();
                return v->viewport()->grab(v->visualRect(i)).toImage();
            }
        ADD_FAILURE() << start.toStdString() << " is not shown";
        return QImage();
    };
    const struct {
        const char* what;
        QString start;
        std::function<void(bool last)> set;
    } cases[] = {
        {"an amount", "99,999,9",
         [](bool last) { uchiLine(2, 903, last ? 9999999.998 : 9999999.999); }},
        {"a share", "221865.",
         [](bool last) { testsupport::handedPrint().PrintLineRatios[2] = last ? 221865.4f : 221865.5f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(false);
        runJob(shell::kExcelExportJob);
        const QImage shown = cell(c.start);
        c.set(true);
        runJob(shell::kExcelExportJob);
        EXPECT_NE(shown, cell(c.start)) << "the last digit is out of sight";
        c.set(false);
    }
}

}  // namespace
