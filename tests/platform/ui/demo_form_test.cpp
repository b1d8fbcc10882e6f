// The demonstration editor driven only by keys and clicks, as a person would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include "demo_form.h"
#include "platform/ui/scripted_dialogs.h"

namespace demo_form_test {

using griddemo::DemoForm;
using griddemo::kColCode;
using griddemo::kColName;
using griddemo::kColQty;

// Member order matters: the scripted dialogs are in place before the form is built and, as members
// are destroyed in reverse, remain until it is gone. That lets the tests count its beeps.
struct DemoFixture : ::testing::Test {
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogProvider scope{dialogs};
    DemoForm form;

    void SetUp() override {
        form.Show();
        // Keys are sent to the application's focus widget, which is null until a window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override { form.Unload(); }

    ui::Grid& ss() { return *form.ss; }
    void clickCell(int col, int row) {
        // Table views take mouse events on their viewport, so the cell's centre is clicked there.
        QTest::mouseClick(ss().view()->viewport(), Qt::LeftButton, {}, ss().cellRect(col, row).center());
    }
    QWidget* focus() { return QApplication::focusWidget(); }
    void type(const char* text) {
        // The focus is looked up for each character, because the first one may open a cell editor
        // that takes it.
        for (const char* p = text; *p; ++p) QTest::keyClicks(focus(), QString(QChar(*p)));
    }
    // The press can commit and move the focus, so the release looks the focus widget up again.
    void enter() {
        QTest::keyPress(focus(), Qt::Key_Return);
        QTest::keyRelease(focus(), Qt::Key_Return);
    }
    std::pair<int, int> cursor() { return {ss().activeCol(), ss().activeRow()}; }
};

TEST_F(DemoFixture, ACodeTypedIntoTheGridIsStoredAndEnterMovesOn) {
    clickCell(kColCode, 1);
    type("101");
    enter();
    // One Enter has run the whole commit: line stored, name filled in, cursor on the quantity.
    ASSERT_EQ(form.lines.size(), 1u);
    EXPECT_EQ(form.lines[0].code, 101);
    EXPECT_EQ(ss().getText(kColName, 1), "土工");
    EXPECT_EQ(cursor(), std::make_pair(kColQty, 1));
    EXPECT_EQ(ss().maxRows(), 2);  // a new entry row

    type("1234.5");
    enter();
    EXPECT_DOUBLE_EQ(form.lines[0].qty, 1234.5);
    EXPECT_EQ(ss().getText(kColQty, 1), "1,234.50");
    EXPECT_EQ(cursor(), std::make_pair(kColCode, 2));

    type("102");
    enter();
    ASSERT_EQ(form.lines.size(), 2u);
    EXPECT_EQ(form.lines[1].code, 102);
    EXPECT_EQ(ss().styleAt(kColName, 2).backColor, 0x00FFFF);  // the active row is yellow
    // Moving on to row 2 repainted row 1 white through the leave-cell handler.
    EXPECT_EQ(ss().styleAt(kColName, 1).backColor, 0xFFFFFF);
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(DemoFixture, AnUnregisteredCodeOnlyBeeps) {
    clickCell(kColCode, 1);
    type("999");
    enter();
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_TRUE(form.lines.empty());
    // No line was stored, so redrawing the row blanks the typed 999.
    EXPECT_EQ(ss().getText(kColCode, 1), "");
    EXPECT_EQ(cursor(), std::make_pair(kColCode, 1));
    // A code above the cell's maximum is refused by the cell itself.
    type("123456");
    enter();
    // The count runs on from the first refusal, so this Enter added exactly one beep.
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_TRUE(form.lines.empty());
}

TEST_F(DemoFixture, WhatWasTypedButNotCommittedIsDroppedWhenTheRowIsLeft) {
    clickCell(kColCode, 1);
    type("101");
    enter();
    enter();  // quantity 0, on to the entry row
    clickCell(kColCode, 1);
    type("3");  // the code cell now reads 1013, not committed
    EXPECT_EQ(form.lines[0].code, 101);
    // Changing rows redraws row 1 from its line, which turns 1013 back into 101.
    clickCell(kColCode, 2);
    EXPECT_EQ(ss().getText(kColCode, 1), "101");
    EXPECT_EQ(form.lines[0].code, 101);
}

TEST_F(DemoFixture, TheCodeBoxHandsItsCodeToTheActiveRow) {
    clickCell(kColCode, 1);
    // The grid's active row stays 1 while the focus is in the box, and that is where the code
    // goes.
    QTest::mouseClick(form.imText1->editor(), Qt::LeftButton);
    type("103");
    enter();
    ASSERT_EQ(form.lines.size(), 1u);
    EXPECT_EQ(form.lines[0].code, 103);
    EXPECT_EQ(ss().getText(kColName, 1), "側溝工");
    EXPECT_EQ(cursor(), std::make_pair(kColQty, 1));
    // The focus may sit on a widget inside the grid, so ancestry is checked rather than equality.
    EXPECT_TRUE(ss().isAncestorOf(focus()));
}

TEST_F(DemoFixture, AnotherWindowWritesIntoTheGridThroughENTER) {
    clickCell(kColCode, 1);
    griddemo::PickForm pick(form);
    form.showCompanion(pick);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pick));
    // The opener is disabled while the picker is up, yet its hidden button still commits when
    // pressed by code.
    EXPECT_FALSE(form.isEnabled());
    QTest::mouseClick(pick.imText1->editor(), Qt::LeftButton);
    type("102");
    // The click writes the code, commits it and unloads the picker before returning, so the
    // results can be checked without waiting.
    QTest::mouseClick(pick.OK, Qt::LeftButton);
    ASSERT_EQ(form.lines.size(), 1u);
    EXPECT_EQ(form.lines[0].code, 102);
    EXPECT_EQ(ss().getText(kColName, 1), "舗装工");
    EXPECT_FALSE(pick.isVisible());
    EXPECT_TRUE(form.isEnabled());
}

}  // namespace
