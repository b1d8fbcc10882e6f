// The condition boxes of the indirect-cost window as the keyboard walks
// them: the box after each Enter, a refused code keeping the focus with a
// beep, and the box after Enter in the choice list.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "job/forms/kansetu.h"
#include "kansetu_window_fixture.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/math.h"

namespace kansetu_entry_window_test {

using editortest::KansetuWindow;

bool holdsFocus(QWidget& w) {
    QWidget* now = QApplication::focusWidget();
    return now == &w || w.isAncestorOf(now);
}

void enter(ui::InputBox& box) {
    box.setFocus();
    QApplication::processEvents();
    QTest::keyClick(box.editor(), Qt::Key_Return);
    QApplication::processEvents();
}

TEST_F(KansetuWindow, EnterMovesThroughTheConditionBoxes) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    activate(f);
    dialogs.onUnexpected = [](const std::string&) {};
    for (auto [box, code] : {std::pair{&f.imKOSHU, "1"}, {&f.imMAE, "1"}, {&f.imHOSHO, "1"}, {&f.imIMAGE, "0"},
                             {&f.imHOSEI, "2"}})
        box->setText(code);
    struct Step {
        ui::InputBox* box;
        QWidget* next;
    } steps[] = {
        {&f.imKOSHU, &f.imMAE},           {&f.imMAE, &f.imHOSHO},
        {&f.imHOSHO, &f.imIMAGE},         {&f.imIMAGE, &f.imHOSEI},
        {&f.imHOSEI, &f.ss},              {&f.imNuHOSEIK, &f.imNuHOSEIG},
        {&f.imKyotuhosei, &f.imgenbahosei}, {&f.imgenbahosei, &f.imipanhosei},
    };
    int step = 0;
    for (const Step& s : steps) {
        ++step;
        enter(*s.box);
        EXPECT_TRUE(holdsFocus(*s.next)) << "step " << step;
    }
    // A code the job form refuses: a beep, and the focus stays.
    const int beeps = dialogs.beeps();
    f.imHOSEI.setText("9");
    enter(f.imHOSEI);
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_TRUE(holdsFocus(f.imHOSEI));
}

TEST_F(KansetuWindow, EnterInTheChoiceListMovesOnByTheFocusedBox) {
    breakdownWithOneLine();
    job::KANSETU& f = openKansetu();
    activate(f);
    dialogs.onUnexpected = [](const std::string&) {};
    struct Case {
        ui::ImText* box;
        const char* code;
        QWidget* next;
    } cases[] = {
        {&f.imKOSHU, "1", &f.imMAE},  {&f.imMAE, "1", &f.imHOSHO},   {&f.imHOSHO, "1", &f.imIMAGE},
        {&f.imIMAGE, "0", &f.imHOSEI}, {&f.imHOSEI, "2", &f.ss},
    };
    for (const Case& c : cases) {
        f.ss.setFocus();  // the box gets the focus afresh, with its code
        c.box->setText(c.code);
        c.box->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(f.List1.isVisible());
        // The list shows the box's value without storing it again.
        EXPECT_EQ(f.List1.listIndex(), static_cast<int>(vb::Val(c.code)) - (c.box == &f.imIMAGE ? 0 : 1)) << c.code;
        QTest::keyClick(c.box->editor(), Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_TRUE(f.List1.hasFocus());
        uitest::enter(&f.List1);
        QApplication::processEvents();
        EXPECT_FALSE(f.List1.hasFocus());
        EXPECT_TRUE(holdsFocus(*c.next)) << c.code;
    }
}

}  // namespace
