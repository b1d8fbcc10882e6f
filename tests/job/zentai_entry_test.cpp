// The entry boxes of the whole-work window as the keyboard walks them: the
// box after each Enter (in both modes), the box after Enter in the option
// list, and the names pasted back by 直前文字張付.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "job/forms/zentai.h"
#include "job/hosei_tables.h"
#include "job/koshu_record.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "sample_area_fixture.h"
#include "shell/state.h"

namespace zentai_entry_test {

using namespace job;

class ZentaiEntry : public jobtest::SampleAreaForms {
protected:
    ui::ScriptedDialogs dialogs;
    ZENTAI& openIn(int mode) {
        dialogs.onUnexpected = [](const std::string&) {};
        // The option texts as the job form loads them.
        LoadKoshuNames();
        LoadHoseiTables();
        ui::forms().get<ZENTAI>("ZENTAI").takeMode(mode == 1 ? ZentaiMode::JobExpense : ZentaiMode::WholeWork);
        auto& z = open<ZENTAI>("ZENTAI");
        z.NEWMAKE.onClick();
        return z;
    }
    static bool focused(ui::InputBox& b) { return b.editor()->hasFocus(); }
    static void enter(ui::InputBox& box) {
        box.setFocus();
        QApplication::processEvents();
        QTest::keyClick(box.editor(), Qt::Key_Return);
        QApplication::processEvents();
    }
};

// The window opens in its number box (工事No), in both modes: a number typed
// at once is the whole work's number, not an amount of the grid.
TEST_F(ZentaiEntry, TheWindowOpensInTheNumberBox) {
    dialogs.onUnexpected = [](const std::string&) {};
    LoadKoshuNames();
    LoadHoseiTables();
    for (ZentaiMode mode : {ZentaiMode::WholeWork, ZentaiMode::JobExpense}) {
        ui::forms().get<ZENTAI>("ZENTAI").takeMode(mode);
        auto& z = open<ZENTAI>("ZENTAI");
        z.activateWindow();
        QApplication::setActiveWindow(&z);
        QApplication::processEvents();
        const std::string amount = z.ss.getText(2, 1);
        EXPECT_EQ(QApplication::focusWidget(), z.imNO.editor());
        uitest::type(QApplication::focusWidget(), "12");
        EXPECT_EQ(z.imNO.text(), "12");
        EXPECT_EQ(z.ss.getText(2, 1), amount);
        z.Unload();
    }
}

// The print menu: 印刷, プレビュー, a line, フォント; no entry reads "-".
TEST_F(ZentaiEntry, ThePrintMenuHoldsALineNotADash) {
    auto& z = open<ZENTAI>("ZENTAI");
    std::vector<std::string> entries;
    for (QAction* a : z.PRINTMENU.action()->menu()->actions())
        entries.push_back(a->isSeparator() ? "(line)" : a->text().toStdString());
    EXPECT_EQ(entries, (std::vector<std::string>{"印刷(&P)", "プレビュー(&V)", "(line)", "フォント(&F)"}));
    EXPECT_TRUE(z.ku1.action()->text().isEmpty());
    z.Unload();
}

TEST_F(ZentaiEntry, EnterMovesOnInTheOrderOfTheBoxes) {
    for (int mode : {0, 1}) {
        auto& z = openIn(mode);
        z.imKOSHU.setText("1");
        z.imMAE.setText("1");
        z.imHOSHO.setText("1");
        z.imIMAGE.setText("1");
        z.imHOSEI.setText("2");
        struct Step {
            ui::InputBox* box;
            QWidget* next;  // nullptr: the focus stays
        } steps[] = {
            {&z.imNAM1, z.imNAM2.editor()},
            {&z.imNAM2, z.imKOSHU.editor()},
            {&z.imKOSHU, z.imMAE.editor()},
            {&z.imMAE, z.imHOSHO.editor()},
            // The work-week box is shown in job-expense mode only.
            {&z.imHOSHO, mode == 1 ? z.imShukyu.editor() : z.imIMAGE.editor()},
            {&z.imShukyu, z.imIMAGE.editor()},
            {&z.imIMAGE, z.imHOSEI.editor()},
            {&z.imHOSEI, &z.ss},
            {&z.imNuHOSEIK, z.imNuHOSEIG.editor()},
            {&z.imNuHOSEIG, nullptr},  // the site-environment factor is never shown
            {&z.imEntei, nullptr},
        };
        int step = 0;
        for (const Step& s : steps) {
            ++step;
            if (!s.box->isVisible()) continue;
            enter(*s.box);
            QWidget* expected = s.next ? s.next : s.box->editor();
            QWidget* now = QApplication::focusWidget();
            EXPECT_TRUE(now == expected || expected->isAncestorOf(now)) << "mode " << mode << ", step " << step;
        }
        z.Unload();
    }
}

TEST_F(ZentaiEntry, EnterInTheOptionListMovesOnByTheFocusedBox) {
    auto& z = openIn(1);
    z.imKOSHU.setText("1");
    z.imMAE.setText("1");
    z.imIMAGE.setText("0");
    z.imHOSEI.setText("1");
    struct Case {
        ui::ImText* box;
        QWidget* next;
    } cases[] = {
        {&z.imKOSHU, z.imMAE.editor()},
        {&z.imMAE, z.imIMAGE.editor()},  // not the guarantee, as Enter in the box would
        {&z.imIMAGE, z.imHOSEI.editor()},
        {&z.imHOSEI, z.imNuHOSEIK.editor()},
    };
    for (const Case& c : cases) {
        c.box->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(z.List1.isVisible());
        QTest::keyClick(c.box->editor(), Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_TRUE(z.List1.hasFocus());
        EXPECT_GE(z.List1.listIndex(), 0);
        uitest::enter(&z.List1);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.next);
    }
}

TEST_F(ZentaiEntry, PasteBringsBackTheNamesOnly) {
    auto& z = openIn(0);
    z.imNAM1.setText("北工区");
    enter(z.imNAM1);
    z.imNAM1.setText("");
    z.imNAM1.setFocus();
    QApplication::processEvents();
    z.COPY.onClick();
    EXPECT_EQ(z.imNAM1.text(), "北工区");
    // A code box remembers nothing: pasting leaves it as it is.
    z.imKOSHU.setText("3");
    z.imKOSHU.setFocus();
    QApplication::processEvents();
    z.COPY.onClick();
    EXPECT_EQ(z.imKOSHU.text(), "3");
}

}  // namespace
