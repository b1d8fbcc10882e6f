// A code picked in the unit-price search goes into the line of the window
// that asked, and that window gets the focus there: the quantity typed next
// lands in the picked line, as it does after a code typed by hand. Driven
// from the breakdown's and a job sheet's search panel.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "editor/forms/mei_b.h"
#include "editor/mei_window_fixture.h"
#include "lists/forms/bunken.h"
#include "lists/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace search_pick_focus_test {

class SearchPickFocus : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        lists::registerForms();
    }
    // The words searched from a window's search panel, and the first row of
    // the list picked with Enter, as the user does it.
    static void searchAndPick(ui::Form& asking, ui::ImText& words) {
        activate(asking);
        words.setText("バックホウ");
        QTest::keyClick(words.editor(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::bunken));
        auto& list = ui::forms().get<lists::bunken>(shell::form::bunken);
        ASSERT_GE(list.RowCount(), 1);
        activate(list);
        list.ss1.setActiveCell(1, 1);
        list.ss1.view()->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // What the user types next, wherever the focus is.
    static void typeAtTheFocus(const char* text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, QString::fromUtf8(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    static int32_t pickedCode() {
        const auto& list = ui::forms().get<lists::bunken>(shell::form::bunken);
        return static_cast<int32_t>(std::stol(text::trimBlanks(list.ss1.getText(0, 1))));
    }
};

TEST_F(SearchPickFocus, TheQuantityTypedAfterAPickFromTheBreakdownGoesIntoItsLine) {
    editor::uchi& u = openBreakdown("71");
    u.ss.setActiveCell(2, 1);
    u.moji.click();
    u.CheckMJ1.setValue(1);  // 単価
    searchAndPick(u, u.imTextMJ);
    const int32_t code = pickedCode();
    EXPECT_EQ(QApplication::focusWidget()->window(), &u);
    typeAtTheFocus("3");
    ASSERT_EQ(u.lines().count(), 1);
    const store::UchiRecord line = stored(u, 1);
    EXPECT_EQ(line.Code, code);
    EXPECT_EQ(line.Quantity[1], 3);
}

TEST_F(SearchPickFocus, TheQuantityTypedAfterAPickFromAJobSheetGoesIntoItsLine) {
    editor::MEI_b& m = sheetFromBreakdown("72", 3000, {{101, 1}});
    m.ss.setActiveCell(2, 2);
    m.moji.click();
    m.CheckMJ1.setValue(1);
    searchAndPick(m, m.imTextMJ);
    const int32_t code = pickedCode();
    EXPECT_EQ(QApplication::focusWidget()->window(), &m);
    typeAtTheFocus("4");
    ASSERT_EQ(m.SheetLineCount(), 2);
    EXPECT_EQ(text::trimBlanks(m.ss.getText(2, 2)), std::to_string(code));
    EXPECT_EQ(m.ss.getText(6, 2), "4.000");
}

}  // namespace search_pick_focus_test
