// The breakdown under the keyboard: the common-data question asked when a
// basic line is opened, answered with Enter, is asked once; the release of
// that Enter reaches the grid, which never saw it pressed.
#include <QTest>
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
