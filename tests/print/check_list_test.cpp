// The check list CHK_t that the continuous print fills with the sheets whose
// price changed, and its print through the grid; the construction-package
// sheets that follow the detail sheets through their seam.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/print/grid_print.h"
#include "print/chk_t.h"
#include "print_fixture.h"

namespace check_list_test {

using printtest::PrintFixture;

class CheckList : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        handBreakdown();
        print::tanka_p::printerOutput() = [this](const printdoc::Document& d, const ui::PrintRequest&, const std::string&,
                                             print::tanka_p::ProgressBox) {
            sent.push_back(printdoc::texts(d));
        };
    }
    void TearDown() override {
        print::tanka_p::printerOutput() = nullptr;
        print::packSheetSeam() = {};
        PrintFixture::TearDown();
    }
    // Sheet 45 stored at `price` (its lines give 2,175).
    void storeSheetPrice(double price) {
        store::TankaRecordB t = store::GetTankaB(job::ShownJobFiles(), sheetRecord);
        t.Price = {price, price};
        store::WriteTankaB(job::ShownJobFiles(), sheetRecord, t);
    }
    static print::CHK_t& check() { return ui::forms().get<print::CHK_t>(shell::form::CHK_t); }
    static bool checkOpen() { return ui::forms().isLoaded(shell::form::CHK_t); }
    static bool has(const std::vector<printdoc::TextEntry>& all, const std::string& text) {
        for (const auto& e : all)
            if (e.text == text) return true;
        return false;
    }
    static int32_t packPrice(int32_t code) {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = code;
        b.Name = "舗装工";
        b.PackWorkType = 3;
        return store::AppendTankaB(job::ShownJobFiles());
    }

    std::vector<std::vector<printdoc::TextEntry>> sent;
};

TEST_F(CheckList, AChangedSheetPriceIsListedAndShownAtTheEnd) {
    storeSheetPrice(2400);
    dialogs.answer(ui::vbOK);
    runJob(shell::kContinuousPrintJob);
    EXPECT_EQ(dialogs.last().prompt, "再計算または、明細の内容をチェックする必要があります。");
    EXPECT_EQ(dialogs.last().title, "明細の金額が異常です。");
    ASSERT_TRUE(checkOpen());
    print::CHK_t& c = check();
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(c.Caption(), "1 : 県道改良工事第１工区");
    ASSERT_EQ(c.rowCount(), 1);
    const char* expected[] = {"45", "型枠工", "小型構造物", "m2", "2,400", "2,175", "225"};
    for (int col = 1; col <= 7; ++col) EXPECT_EQ(text::rtrimBlanks(c.ss.getText(col, 1)), expected[col - 1]) << col;
    EXPECT_EQ(preview().Top(), c.Height()) << "the preview just below the list";

    // A second print without a change: the list is emptied and unloaded.
    runJob(shell::kContinuousPrintJob);
    EXPECT_FALSE(checkOpen());
}

TEST_F(CheckList, APriceThatWentUpShowsANegativeDifference) {
    storeSheetPrice(2000);
    dialogs.answer(ui::vbOK);
    runJob(shell::kContinuousPrintJob);
    EXPECT_EQ(check().ss.getText(7, 1), "-175");
}

TEST_F(CheckList, TheListIsPrintedThroughTheGrid) {
    storeSheetPrice(2400);
    dialogs.answer(ui::vbOK);
    runJob(shell::kContinuousPrintJob);
    // While the pages go to the printer the grid's print shows its progress
    // text under the job's name; the window is gone afterwards.
    const auto progressShown = [] {
        std::string shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == printdoc::GridPrintProgress::kObjectName)
                shown += w->windowTitle().toStdString() + "|" + w->findChild<QLabel*>()->text().toStdString();
        return shown;
    };
    std::string whilePrinting;
    print::tanka_p::printerOutput() = [&](const printdoc::Document& d, const ui::PrintRequest&, const std::string&,
                                             print::tanka_p::ProgressBox) {
        sent.push_back(printdoc::texts(d));
        whilePrinting = progressShown();
    };
    dialogs.confirmPrint();
    check().dprint.click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(whilePrinting, "スプレッドシート|印 刷 中");
    EXPECT_EQ(progressShown(), "");
    for (const char* t : {"コード", "計算前単価", "差額", "45", "2,400", "225"}) EXPECT_TRUE(has(sent[0], t)) << t;
    bool header = false;
    for (const auto& e : sent[0]) header |= e.text.find("単価異常明細      1 : 県道改良工事第１工区") != std::string::npos;
    EXPECT_TRUE(header);

    // A cancelled printer dialog prints nothing; an empty list asks nothing.
    dialogs.cancel();
    check().dprint.click();
    EXPECT_EQ(sent.size(), 1u);
    check().Clear();
    const auto calls = dialogs.calls().size();
    check().dprint.click();
    EXPECT_EQ(dialogs.calls().size(), calls);
}

// Windows of the program that show while it runs, by object name (class
// name when they have none).
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    std::vector<std::string> names;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Show && w && w->isWindow())
            names.push_back(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString());
        return false;
    }
};

// Sent for real (to a file), the list stands the grid's own progress window
// and no second one; the printer choice and the job's title reach the
// output, an output that cannot start is reported under the job's title.
TEST_F(CheckList, TheGridsPrintShowsOnlyItsOwnProgressWindow) {
    if (QProcess p; p.start("pdfinfo", {"-v"}), !p.waitForFinished(30000)) GTEST_SKIP() << "no pdfinfo";
    storeSheetPrice(2400);
    dialogs.answer(ui::vbOK);
    runJob(shell::kContinuousPrintJob);
    print::tanka_p::printerOutput() = print::tanka_p::sendToPrinter;
    const std::string written = area.file("単価異常明細.pdf"), nowhere = area.file("無いフォルダ/単価異常明細.pdf");
    struct Case {
        std::string file;
        std::string failure;  // the message, none when the list prints
    } cases[] = {
        {written, ""},
        {nowhere, "ファイル「" + nowhere + "」に印刷できませんでした。\n保存先のフォルダと空き容量を確かめてください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs.clear();
        ui::PrintRequest chosen;
        chosen.outputFile = c.file;
        chosen.copies = 1;
        chosen.orientation = 2;
        dialogs.answerPrint(chosen);
        if (!c.failure.empty()) dialogs.answer(ui::vbOK);
        ShownWindows shown;
        check().dprint.click();
        EXPECT_EQ(shown.names, std::vector<std::string>{printdoc::GridPrintProgress::kObjectName});
        if (c.failure.empty()) {
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
            QProcess info;
            info.start("pdfinfo", {QString::fromStdString(c.file)});
            ASSERT_TRUE(info.waitForFinished(30000));
            const std::string text = info.readAllStandardOutput().toStdString();
            EXPECT_NE(text.find("1 : 県道改良工事第１工区"), std::string::npos) << text;
            const QRegularExpressionMatch size =
                QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(QString::fromStdString(text));
            ASSERT_TRUE(size.hasMatch()) << text;
            EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape, as chosen";
        } else {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.last().prompt, c.failure);
            EXPECT_EQ(dialogs.last().title, "1 : 県道改良工事第１工区");
            EXPECT_EQ(dialogs.last().icon, ui::vbCritical);
        }
    }
}

// Not a test: a picture of the screen while the list goes to the printer
// (the progress window over the list). Run under a virtual X server with
// WINDOW_SHOTS_DIR set.
TEST_F(CheckList, DISABLED_ShotWhilePrinting) {
    storeSheetPrice(2400);
    dialogs.answer(ui::vbOK);
    runJob(shell::kContinuousPrintJob);
    print::tanka_p::printerOutput() = [](const printdoc::Document&, const ui::PrintRequest&, const std::string&,
                                             print::tanka_p::ProgressBox) {
        QTest::qWait(400);
        const char* dir = std::getenv("WINDOW_SHOTS_DIR");
        const QString path = QDir(QString::fromLocal8Bit(dir ? dir : ".")).filePath(QStringLiteral("CHK_t_printing.png"));
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path)) << path.toStdString();
    };
    dialogs.confirmPrint();
    check().dprint.click();
}

TEST(GridPrintHeader, CodesSplitPartsLinesAndPageNumbers) {
    const auto lines = printdoc::GridHeaderLines("/l  単価異常明細 /r 2024/04/01    Page. /p/n", 3);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].left, "  単価異常明細 ");
    EXPECT_EQ(lines[0].right, " 2024/04/01    Page. 3");
    EXPECT_EQ(lines[0].centre, "");
    EXPECT_EQ(lines[1].left, "");
    EXPECT_EQ(printdoc::GridHeaderLines("a/cb/x", 1)[0].centre, "b/x");
}

// Package sheets: code order, only records within the package results, only
// with the calculation bases printed, none while the seam is empty.
TEST_F(CheckList, PackageSheetsFollowTheDetailSheetsThroughTheirSeam) {
    const int32_t late = packPrice(70), early = packPrice(60), beyond = packPrice(50);
    std::vector<int32_t> drawn;
    print::packSheetSeam().resultCount = [&] { return beyond - 1; };
    print::packSheetSeam().print = [&](printdoc::Document& doc, int32_t record, const store::TankaRecordB& p) {
        drawn.push_back(record);
        doc.print("package " + std::to_string(p.Code));
    };
    runJob(shell::kContinuousPrintJob);
    EXPECT_EQ(drawn, (std::vector<int32_t>{early, late}));
    const auto all = printed();
    EXPECT_TRUE(has(all, "package 60"));

    drawn.clear();
    testsupport::handedPrint().CalcBasisPrintFlag = 1;
    runJob(shell::kContinuousPrintJob);
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
