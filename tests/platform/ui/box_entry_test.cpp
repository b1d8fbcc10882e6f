// A box the focus enters holding a value has it selected, so that what is
// typed replaces it, however the focus came, but a click and the way back
// from another window, which leave the caret where it was put.
#include "platform/ui/input_box.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"

#include "ui_keys.h"

namespace box_entry_test {

// A text box (the code of a price), a number box and a button, in this
// order of Tab, the boxes holding what the program put there; and a second
// window for the focus to go to.
struct Boxes : uitest::Window {
    ui::ImText before{this}, code{this};
    ui::ImNumber amount{this};
    ui::CommandButton after{this};
    Boxes() {
        for (QWidget* w : std::initializer_list<QWidget*>{&before, &code, &amount, &after}) w->show();
        QWidget::setTabOrder(&before, &code);
        QWidget::setTabOrder(&code, &amount);
        QWidget::setTabOrder(&amount, &after);
        code.setText("241");
        amount.setValue(5003);
    }
    void activate() {
        activateWindow();
        QApplication::setActiveWindow(this);
        QApplication::processEvents();
    }
};

void typeInFocus(const char* text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text)); }

TEST(BoxEntry, TypingReplacesWhatTheBoxHeldWhenTheFocusEntersItByKeysOrCode) {
    struct Case {
        const char* how;
        std::function<void(Boxes&)> enter;
    } cases[] = {
        {"Tab from the box before",
         [](Boxes& b) {
             b.before.setFocus();
             QTest::keyClick(b.before.editor(), Qt::Key_Tab);
         }},
        {"Shift+Tab from the control after",
         [](Boxes& b) {
             b.amount.setFocus();
             QTest::keyClick(b.amount.editor(), Qt::Key_Backtab);
         }},
        {"code (Enter moving on, a refused entry given the focus back)",
         [](Boxes& b) {
             b.before.setFocus();
             b.code.setFocus();
         }},
        {"the window opening with the focus in the box",
         [](Boxes& b) {
             b.hide();
             b.code.setFocus();
             b.show();
             b.activate();
         }},
        {"the window closed with the focus in the box and opened again",
         [](Boxes& b) {
             b.code.setFocus();
             QApplication::processEvents();
             b.hide();
             QApplication::processEvents();
             b.show();
             b.activate();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Boxes b;
        c.enter(b);
        QApplication::processEvents();
        ASSERT_TRUE(b.code.editor()->hasFocus());
        typeInFocus("213");
        EXPECT_EQ(b.code.text(), "213");
    }
}

// The number box shows its value in the edit pattern while it has the
// focus: that text is what is selected.
TEST(BoxEntry, ANumberBoxEnteredHasItsValueSelected) {
    Boxes b;
    b.amount.setEditFormat("#,##0");
    b.amount.setValue(5003);
    b.code.setFocus();
    QTest::keyClick(b.code.editor(), Qt::Key_Tab);
    ASSERT_TRUE(b.amount.editor()->hasFocus());
    typeInFocus("241");
    EXPECT_EQ(b.amount.value(), 241);
}

// A click puts the caret where it clicked, and the focus coming back from
// another window leaves it where the user left it, typing on from there;
// unless the program wrote the box meanwhile (a message box over the
// window while a check put the last good value back).
TEST(BoxEntry, AClickAndTheWayBackFromAnotherWindowKeepTheCaret) {
    {
        Boxes b;
        b.before.setFocus();
        auto* line = static_cast<QLineEdit*>(b.code.editor());
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 2, line->height() / 2));
        ASSERT_TRUE(line->hasFocus());
        EXPECT_EQ(line->selectedText(), "");
        typeInFocus("3");
        EXPECT_EQ(b.code.text(), "2413");
    }
    struct Case {
        const char* how;
        bool writtenMeanwhile;
        const char* after;
    } cases[] = {
        {"nothing written while away", false, "2419"},
        {"the program wrote the box while away", true, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Boxes b;
        b.code.setText("");
        b.code.setFocus();
        typeInFocus("24");
        uitest::Window other;
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        QApplication::processEvents();
        if (c.writtenMeanwhile) b.code.setText("25");
        b.activate();
        ASSERT_TRUE(b.code.editor()->hasFocus());
        typeInFocus(c.writtenMeanwhile ? "9" : "19");
        EXPECT_EQ(b.code.text(), c.after);
    }
}

}  // namespace box_entry_test
