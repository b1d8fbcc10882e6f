// The breakdown under the keyboard: the common-data question asked when a
// basic line is opened, answered with Enter, is asked once; the release of
// that Enter reaches the grid, which never saw it pressed. Back from a
// recalculation or a closed sheet, the grid has the keys again.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/forms/command_windows.h"
#include "editor/forms/uchi.h"
#include "job/state.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"

#include "mei_window_fixture.h"

namespace breakdown_keys_window_test {

class BreakdownKeys : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
        job::state().ShowFileAMessage = 1;
    }
    void TearDown() override {
        job::state().ShowFileAMessage = 0;
        MeiWindow::TearDown();
    }
};

TEST_F(BreakdownKeys, TheCommonDataQuestionAnsweredWithEnterIsAskedOnce) {
    editor::uchi& u = openBreakdown("43");
    typeEnter(u, "5201");  // a composed basic price
    typeEnter(u, "1");
    typeEnter(u, "101");   // a plain basic price
    typeEnter(u, "2");
    ASSERT_EQ(u.lines().count(), 2);
    int extra = 0;
    dialogs.onUnexpected = [&](const std::string&) { ++extra; };
    for (int row : {1, 2}) {
        dialogs.clear();
        // Enter answers the box with its default button, キャンセル.
        dialogs.answer(ui::vbCancel);
        doubleClick(u.ss, 4, row);
        ASSERT_EQ(dialogs.messages().size(), 1u) << row;
        EXPECT_EQ(dialogs.calls().at(0).title, "共通基本データです。");
        EXPECT_EQ(dialogs.calls().at(0).defaultButton, ui::vbDefaultButton2);
        // The box took the press; the release comes to the grid.
        QTest::keyRelease(u.ss.view(), Qt::Key_Return);
        EXPECT_EQ(dialogs.messages().size(), 1u) << row;
        EXPECT_EQ(extra, 0) << row;
    }
    EXPECT_FALSE(ui::forms().isLoaded("MEITAN"));
}

// 再計算 (Alt+I, C) and a sheet closed with Alt+Q each leave the breakdown
// active with its grid focused: Ctrl+Home goes to the first row and the
// arrows pressed right after it move on from there.
TEST_F(BreakdownKeys, AfterARecalculationOrAClosedSheetCtrlHomeAndTheArrowsReachTheGrid) {
    // A plain line, then the composed price 2100 on row 2, whose sheet is
    // opened from there: the cursor comes back to row 2.
    editor::uchi& u = openBreakdown("44");
    typeEnter(u, "101");
    typeEnter(u, "1");
    const int32_t record = jobSheet(2100, {{101, 1}});
    editor::MeiSheet sheet = editor::LoadMeiSheet(job::ShownJobFiles(), record);
    editor::RecomputeMeiSheet(sheet);
    typeEnter(u, "2100");
    typeEnter(u, "2");
    u.ss.setActiveCell(2, 2);
    ASSERT_NE(editor::OpenMeiSheetB(1, record, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        // An open menu takes the keys, else the focused control.
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        ASSERT_NE(to, nullptr) << "no control has the focus";
        QTest::keyClick(to, k, mods);
    };
    struct Case {
        const char* how;
        std::function<void()> run;
    } cases[] = {
        {"the sheet closed with Alt+Q",
         [&] {
             ASSERT_EQ(QApplication::activeWindow(), &m);
             key(Qt::Key_Q, Qt::AltModifier);
             ASSERT_FALSE(m.isLoaded());
         }},
        {"再計算 from the menu",
         [&] {
             dialogs.answer(ui::vbYes);  // 実行していいですか？
             key(Qt::Key_I, Qt::AltModifier);
             key(Qt::Key_C);
             ASSERT_EQ(dialogs.messages().size(), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        dialogs.clear();
        c.run();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &u);
        ASSERT_EQ(u.ss.activeRow(), 2);
        key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(u.ss.activeRow(), 1);
        key(Qt::Key_Down);
        EXPECT_EQ(u.ss.activeRow(), 2);
        key(Qt::Key_Up);
        EXPECT_EQ(u.ss.activeRow(), 1);
        u.ss.setActiveCell(2, 2);
    }
}

}  // namespace
