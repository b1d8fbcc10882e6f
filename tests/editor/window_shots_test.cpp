// Not a test: pictures of the job form, the breakdown, a detail sheet, the
// indirect-cost window with a piled-up item priced by a sheet and the
// correction-rate settings, at
// their default size, with a job of the sample area typed in, for a person to
// look at (captions, clipping, placement on the screen). Disabled in the test
// runs; scripts/window_shots.sh runs it under a virtual X server.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "job/forms/zentai.h"
#include "kansetu_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/qt_dialogs.h"

#include "mei_window_fixture.h"
#include "store/tanka_store_b.h"
#include "support/eventually.h"

namespace window_shots_test {

// The whole screen, so that the window's place on it shows too.
void shot(const char* name) {
    QTest::qWait(400);
    const char* dir = std::getenv("WINDOW_SHOTS_DIR");
    const QString path = QDir(QString::fromLocal8Bit(dir ? dir : ".")).filePath(QString::fromLatin1(name));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path)) << path.toStdString();
}

class WindowShots : public editortest::MeiWindow {};
class KansetuShots : public editortest::KansetuWindow {};

TEST_F(WindowShots, DISABLED_JobFormBreakdownAndSheet) {
    shell::state().DateMode = "0";
    ui::forms().openMain("KTOROKU");
    auto& k = ui::forms().get<job::KTOROKU>("KTOROKU");
    activate(k);
    typeInto(k.imNO, "1");
    QTest::keyClick(k.imNO.editor(), Qt::Key_Return);
    typeInto(k.imNAM1, "県道改良工事");
    typeInto(k.imNAM2, "第２工区");
    typeInto(k.imKOSHU, "1");
    typeInto(k.imDate1, "2027/04/01");
    typeInto(k.imDate2, "20270930");
    k.imCHIKU.setFocus();  // its pick list shows beside it
    shot("KTOROKU.png");

    const int32_t sheet = jobSheet(2041, {{101, 2.5}, {5101, 12}, {-2, 3}});
    editor::uchi& u = openBreakdown("1");
    typeEnter(u, "-1");
    typeInto(u.imkei, "擁壁工");
    QTest::keyClick(u.imkei.editor(), Qt::Key_Return);
    for (const char* t : {"101", "12.5", "5101", "120", "5201", "35", "2041", "4"}) typeEnter(u, t);
    u.ss.setActiveCell(4, 3);
    shot("uchi.png");

    u.ss.setActiveCell(2, 5);
    ASSERT_NE(editor::OpenMeiSheetB(1, sheet, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    m.ss.setActiveCell(6, 2);
    shot("MEI_b.png");
}

// A new basic sheet made from the breakdown (新規基本 › 明細), typed into,
// with the job sheet behind it showing its menus disabled while the basic
// sheet window is the active one.
TEST_F(WindowShots, DISABLED_NewBasicSheetFromTheBreakdown) {
    master::registerForms();
    editor::uchi& u = openBreakdown("3");
    const int32_t sheet = jobSheet(2041, {{101, 2.5}, {5101, 12}});
    typeEnter(u, "2041");
    typeEnter(u, "2");
    u.ss.setActiveCell(2, 2);
    dialogs.answerText("8301");
    u.SINKIMEI.click();
    editor::MEI_MAS* m = editor::meiMasSlots().loaded(1);
    ASSERT_NE(m, nullptr);
    shot("MEI_MAS_new.png");
    m->Unload();
    activate(u);
    shot("uchi_new_basic_sheet.png");

    u.ss.setActiveCell(2, 1);
    ASSERT_NE(editor::OpenMeiSheetB(1, sheet, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& b = slot(1);
    ui::forms().load("MEITANB");
    auto& d = ui::forms().get<master::MEITANB>("MEITANB");
    d.Show();
    shot("MEI_b_inactive.png");
    d.Unload();
    activate(b);
    shot("MEI_b_active.png");
}

// The sheet of piled-up item 3 open over the indirect-cost window, then the
// window after the sheet has closed and handed its price back.
TEST_F(KansetuShots, DISABLED_IndirectCostsWithAPiledUpSheet) {
    breakdownWithOneLine();
    store::TankaRecordB p;
    p.Code = 2001;
    p.Name = "交通誘導員";
    p.Unit = "式";
    p.Price = {1000000, 1000000};
    store::AppendTankaB(job::ShownJobFiles(), p);
    job::KANSETU& f = openKansetu();
    testsupport::waitUntilPlaced(f);  // the windows settle on the screen as they do for a person
    f.ss.setActiveCell(3, 1);
    typeEnter(f.ss, "2001");
    f.ss.setActiveCell(3, 3);
    dialogs.answerText("2100");
    f.SINKIMEIB.click();
    editor::MEI_b& m = slot(1);
    typeInto(m.imText1, "安全施設");
    QTest::keyClick(m.imText1.editor(), Qt::Key_Return);
    enterAt(m.ss, 2, 1, "101");
    typeEnter(m.ss, "2");
    typeEnter(m.ss, "102");
    typeEnter(m.ss, "3");
    shot("KANSETU_sheet.png");
    m.cancel.onClick();
    shot("KANSETU.png");
}

// The correction-rate settings opened from the indirect-cost window's menu.
TEST_F(KansetuShots, DISABLED_CorrectionSettings) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    testsupport::waitUntilPlaced(f);
    f.hoseimaster.click();
    ASSERT_TRUE(ui::forms().isLoaded("hosei_mas"));
    shot("hosei_mas.png");
}

TEST_F(WindowShots, DISABLED_JobPriceDialog) {
    master::registerForms();
    editor::uchi& u = openBreakdown("2");
    typeEnter(u, "101");
    typeEnter(u, "3");
    u.ss.setActiveCell(2, 1);
    dialogs.answerText("2105");
    u.SINKITANKAB.click();
    auto& d = ui::forms().get<master::MEITANB>("MEITANB");
    activate(d);
    d.imText5.setText("A-105");
    d.imNumber1.setValue(12500);
    d.imMEMO.setText("見積り 3 社平均");
    d.imText3.setFocus();
    shot("MEITANB.png");
    d.ComPUT.click();

    // The list of the job's prices over the breakdown.
    u.TESEI.click();
    auto& list = ui::forms().get("TANKA_DB");
    activate(list);
    shot("TANKA_DB.png");
}

// The pick lists of the job form, the whole work and the indirect costs
// with their longest entries, and a question whose title is longer than its
// prompt (the title bar must show it whole).
TEST_F(KansetuShots, DISABLED_PickListsAndATitledQuestion) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    activate(f);
    f.imHOSHO.setFocus();
    shot("KANSETU_hosho.png");
    std::filesystem::create_directories(root.path() / "adata");
    f.ZENTAIMASTER.click();
    auto& z = ui::forms().get<job::ZENTAI>("ZENTAI");
    activate(z);
    z.imHOSEI.setFocus();
    shot("ZENTAI_hosei.png");
    z.cancel.click();
    f.cancel.onClick();
    ui::forms().get<editor::uchi>("uchi").cancel.onClick();

    auto& k = ui::forms().get<job::KTOROKU>("KTOROKU");
    activate(k);
    k.imHOSHO.setFocus();
    shot("KTOROKU_hosho.png");
    k.imHOSEI.setFocus();
    shot("KTOROKU_hosei.png");

    ui::QtDialogProvider qt;
    QTimer::singleShot(0, [] {
        QWidget* box = nullptr;
        for (int i = 0; i < 200 && !box; ++i) {
            box = QApplication::activeModalWidget();
            QApplication::processEvents();
        }
        shot("recalc_question.png");
        for (auto* b : box ? box->findChildren<QPushButton*>() : QList<QPushButton*>{})
            if (b->text() == "いいえ") b->click();
    });
    qt.msgBox("実行していいですか？", ui::vbYesNo | ui::vbExclamation, "積算データ 再計算");
}

}  // namespace
