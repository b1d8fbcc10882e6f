// suuryoub opened from the breakdown's 数量集計 on a job of the sample data
// area: rows, a correction and a print check written through, the works of a
// row, the self-closing on a faulty sheet, and the printed list as a PDF.
#include <QApplication>
#include <QRegularExpression>
#include <QMenu>
#include <QTest>

#include <filesystem>

#include "job_lists_window_fixture.h"
#include "lists/forms/suuryoub.h"
#include "platform/vb/math.h"
#include "platform/vb/pacer.h"
#include "shell/form_names.h"
#include "shell/held_request.h"
#include "shell/print_handover.h"
#include "store/mei_store_a.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "support/program_output.h"

namespace suuryoub_window_test {

class SuuryoubWindow : public liststest::JobListsWindow {
protected:
    static int rowOf(const lists::suuryoub& s, int32_t code) {
        for (int k = 1; k <= s.QtyGrid.maxRows(); ++k)
            if (vb::Val(s.QtyGrid.getText(0, k)) == code) return k;
        return 0;
    }
};

TEST_F(SuuryoubWindow, CorrectionAndCheckAreWrittenThroughAndPrinted) {
    editor::uchi& u = openBreakdown("61");
    const int32_t gravel = jobPrice(1234, "砕石", false);
    jobPrice(8000, "舗装工", true);
    sheetLine(8000, 1234, 5);
    typeEnter(u, "8000");
    typeEnter(u, "2");
    ASSERT_EQ(u.lines().count(), 1);
    u.SUUA.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::suuryoub));
    EXPECT_FALSE(u.isEnabled());
    auto& s = ui::forms().get<lists::suuryoub>(shell::form::suuryoub);
    EXPECT_TRUE(s.Caption().starts_with("(A) 61"));
    EXPECT_TRUE(s.Caption().ends_with("   2件"));
    const int k = rowOf(s, 1234);
    ASSERT_GT(k, 0);
    EXPECT_EQ(s.QtyGrid.getText(2, k), "        10    ");
    EXPECT_EQ(s.QtyGrid.getText(5, k), " B");
    EXPECT_EQ(s.QtyGrid.getText(14, k), "     " + std::to_string(gravel));

    // 補正 1.10: on disk at once; the corrected quantity follows when the
    // cursor leaves the row.
    s.QtyGrid.setFocus();
    enterAt(s.QtyGrid, 1, k, "1.1");
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), gravel).QtyFactor, 1.1f);
    s.QtyGrid.setActiveCell(1, k == 1 ? 2 : 1);
    EXPECT_EQ(s.QtyGrid.getText(3, k), "        11    ");
    // A correction above 99 beeps and is not written.
    const int beeps = dialogs.beeps();
    enterAt(s.QtyGrid, 1, k, "120");
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), gravel).QtyFactor, 1.1f);

    // Nothing checked yet: the print says so instead of an empty table totalling 0.
    dialogs.answer(ui::vbOK);
    s.vTANKAIRI.click();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(),
              "印刷する単価がありません。印刷する単価の Check 欄をクリックして「*」を付けるか、"
              "印刷一括指定の「すべて印刷する」を選んでください。");
    EXPECT_EQ(dialogs.last().title, "印刷");
    EXPECT_FALSE(ui::forms().isLoaded(shell::kPreviewForm)) << "nothing printed";

    clickAt(s.QtyGrid, 4, k);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), gravel).QtyPrintMark, "*");
    EXPECT_EQ(s.QtyGrid.getText(4, k), "*");

    // The works of the row: breakdown line 1 on 8000.
    s.QtyGrid.setRow(k);
    s.ShowQtyByLine();
    EXPECT_TRUE(s.QtyLineGrid.isVisible());
    EXPECT_EQ(s.QtyLineGrid.maxRows(), 1);
    EXPECT_EQ(s.QtyLineGrid.getText(4, 1), " 8000");

    if (!testsupport::ProgramAvailable("pdftotext")) GTEST_SKIP() << "no pdftotext";
    s.vTANKAIRI.click();
    const std::string text = previewPdfText("数量集計.PDF");
    ASSERT_FALSE(text.empty());
    for (const char* want : {"数量集計(A)", "[61]", "Page 1", "1234", "砕石", "1.1", "11", "8000 舗装工", "27,500",
                             "1,100", "合", "計"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    EXPECT_EQ(text.find("舗装工  "), text.find("8000 舗装工") + 5) << text;  // 8000 itself is not checked

    s.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::suuryoub));
    EXPECT_TRUE(u.isEnabled());
}

// By the keyboard: プレビュー(&V) opens its menu each time its key is
// pressed (表示設定(&V), out of sight, never takes it), and the preview it
// makes has the keys once drawn: PDFファイルに変換(&H) saves the list.
TEST_F(SuuryoubWindow, ThePreviewMenuAndThePreviewsCommandsAnswerTheirKeys) {
    editor::uchi& u = openBreakdown("62");
    jobPrice(1234, "砕石", false);
    typeEnter(u, "1234");
    typeEnter(u, "2");
    u.SUUB.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::suuryoub));
    auto& s = ui::forms().get<lists::suuryoub>(shell::form::suuryoub);
    activate(s);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&s, Qt::Key_V, Qt::AltModifier);
        EXPECT_EQ(s.menuBar.activeAction(), s.vprint.action()) << i;
        s.menuBar.setActiveAction(nullptr);
    }
    dialogs.answer(ui::vbYes);
    s.PRINTyES.click();
    // Alt+V, then Enter on its first entry 単価入り.
    QTest::keyClick(&s, Qt::Key_V, Qt::AltModifier);
    QMenu* menu = s.vprint.action()->menu();
    ASSERT_EQ(menu->activeAction(), s.vTANKAIRI.action());
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
    auto& preview = ui::forms().get<print::tanka_p>(shell::kPreviewForm);
    EXPECT_EQ(ui::activeForm(), &preview);
    QApplication::processEvents();  // the activation reaches the window system
    const std::string path = area.path().string() + "/数量.PDF";
    dialogs.answerFile(path).answer(ui::vbOK);
    QTest::keyClick(&preview, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// While it counts, the caption shows the count at the program's pace (here
// one interval outlasts the load): the first row and the last, not a caption
// per row, which cost the desktop more than the totals.
TEST_F(SuuryoubWindow, TheCountInTheCaptionFollowsAtTheProgramsPace) {
    editor::uchi& u = openBreakdown("64");
    jobPrice(8000, "舗装工", true);
    for (int32_t code = 1231; code <= 1236; ++code) {
        jobPrice(code, "砕石", false);
        sheetLine(8000, code, 1);
    }
    typeEnter(u, "8000");
    typeEnter(u, "2");
    auto& s = ui::forms().get<lists::suuryoub>(shell::form::suuryoub);
    std::vector<std::string> counts;
    const QRegularExpression count(QStringLiteral("^\\(B\\) +\\d+:\\d+$"));
    QObject::connect(&s, &QWidget::windowTitleChanged, &s, [&](const QString& t) {
        if (count.match(t).hasMatch()) counts.push_back(t.toStdString());
    });
    struct Pace {
        Pace() { vb::setProgressInterval(std::chrono::milliseconds(100000)); }
        ~Pace() { vb::setProgressInterval(std::chrono::milliseconds(0)); }
    } pace;
    u.SUUB.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::suuryoub));
    const int n = s.QtyGrid.maxRows();
    ASSERT_GT(n, 2);
    const std::string label = "(B)   " + std::to_string(n) + ":";
    EXPECT_EQ(counts, (std::vector<std::string>{label + "1", label + std::to_string(n)}));
    EXPECT_TRUE(s.Caption().ends_with("   " + std::to_string(n) + "件")) << s.Caption();
    s.cancel.click();
}

// The scope comes with the command that opens the window: (A) walks the
// basic sheet 8500 down to its line 8101, (B) lists 8500 alone, whichever
// scope the window had before. Opened with no scope handed, the window is refused.
TEST_F(SuuryoubWindow, TheScopeComesWithTheBreakdownsCommand) {
    editor::uchi& u = openBreakdown("65");
    for (const auto& [code, mark] : {std::pair{8101, " "}, std::pair{8500, "+"}}) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "連結" + std::to_string(code);
        a.MeisaiMark = mark;
        a.SheetQty = 1;
        store::AppendTankaA(a);
    }
    store::MeiLineRecordA l;
    l.OwnerCode = 8500;
    l.ComponentCode = 8101;
    l.Quantity = 3;
    store::AppendMeiLineA(l);
    typeEnter(u, "8500");
    typeEnter(u, "2");
    ASSERT_EQ(u.lines().count(), 1);
    struct Opening {
        ui::MenuItem& command;
        const char* caption;
        bool basicLine;
    };
    const Opening openings[] = {{u.SUUA, "(A) 65", true}, {u.SUUB, "(B) 65", false}, {u.SUUA, "(A) 65", true}};
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.caption);
        o.command.click();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::suuryoub));
        auto& s = ui::forms().get<lists::suuryoub>(shell::form::suuryoub);
        EXPECT_TRUE(s.Caption().starts_with(o.caption)) << s.Caption();
        EXPECT_GT(rowOf(s, 8500), 0);
        EXPECT_EQ(rowOf(s, 8101) > 0, o.basicLine);
        s.cancel.click();
        ASSERT_FALSE(ui::forms().isLoaded(shell::form::suuryoub));
    }
    EXPECT_THROW(ui::forms().load(shell::form::suuryoub), shell::MissingRequest);
    ui::forms().unload(shell::form::suuryoub);
}

// A basic sheet that contains itself: the message, the window closes
// itself, and no file of the data area changes.
TEST_F(SuuryoubWindow, SelfContainingBasicSheetClosesTheWindow) {
    editor::uchi& u = openBreakdown("62");
    store::TankaRecordA a;
    a.Code = 9990;
    a.Name = "自己参照";
    a.MeisaiMark = "+";
    store::AppendTankaA(a);
    store::MeiLineRecordA l;
    l.OwnerCode = 9990;
    l.ComponentCode = 9990;
    l.Quantity = 1;
    store::AppendMeiLineA(l);
    typeEnter(u, "9990");
    typeEnter(u, "1");
    ASSERT_EQ(u.lines().count(), 1);
    const auto before = areaFiles();
    dialogs.answer(ui::vbOK);
    u.SUUA.click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.last().prompt, "明細の構築が異常です。中止します。");
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::suuryoub));
    EXPECT_TRUE(u.isEnabled());
    EXPECT_EQ(areaFiles(), before);
}

// Twenty job sheets inside each other, the innermost holding a composed
// price: the same message and self-closing, in mode B too.
TEST_F(SuuryoubWindow, TwentyNestedJobSheetsCloseTheWindow) {
    editor::uchi& u = openBreakdown("63");
    for (int32_t i = 0; i < 21; ++i) {
        jobPrice(5000 + i, "入れ子", true);
        if (i > 0) sheetLine(5000 + i - 1, 5000 + i, 1);
    }
    typeEnter(u, "5000");
    typeEnter(u, "1");
    const auto before = areaFiles();
    dialogs.answer(ui::vbOK);
    u.SUUB.click();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.last().prompt, "明細の構築が異常です。中止します。");
    EXPECT_EQ(dialogs.last().title, "明細No　5020");
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::suuryoub));
    EXPECT_TRUE(u.isEnabled());
    EXPECT_EQ(areaFiles(), before);
}

}  // namespace
