// The word search panels of the breakdown and of a job sheet, driven by keys
// alone as a keyboard user meets them: 文字(J) opens the panel with the last
// words selected, so a new word replaces them; a search that finds nothing
// says so; the window that asked is active again afterwards, so Alt+J opens
// the panel once more; and the sheet's entry buttons come back once the
// panel is gone.
#include <QApplication>
#include <QTest>

#include <string>

#include "editor/mei_window_fixture.h"
#include "lists/forms/register_forms.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/ui_keys.h"
#include "shell/form_names.h"
#include "support/eventually.h"

namespace search_panel_keys_test {

class SearchPanelKeys : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
        lists::registerForms();
    }
    // The keys of a person at the keyboard: they go to the window that is
    // active, to its focused control.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QWidget* to = QApplication::focusWidget();
        if (!to) to = QApplication::activeWindow();
        ASSERT_NE(to, nullptr) << "no window takes the key";
        QTest::keyClick(to, key, mods);
    }
    static void typeText(const char* text) {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        uitest::type(to, QString::fromUtf8(text));
    }
};

// Two searches in a row that find nothing, from the breakdown: each time
// Alt+J opens the panel with the words of the last search selected, the
// typed word replaces them, the list closes without a word, and the
// breakdown is the active window again.
TEST_F(SearchPanelKeys, BreakdownSearchesThatFindNothingLeaveAltJWorking) {
    editor::uchi& u = openBreakdown("71");
    u.CheckMJ1.setValue(1);  // search the prices
    const char* words[] = {"ぬぬぬ", "ゑゑゑ"};
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        ASSERT_EQ(QApplication::activeWindow(), &u);
        press(Qt::Key_J, Qt::AltModifier);
        ASSERT_TRUE(u.FrameMJ.isVisible());
        ASSERT_EQ(QApplication::focusWidget(), u.imTextMJ.editor());
        if (trip > 0) {
            EXPECT_EQ(u.imTextMJ.selText(), words[trip - 1]);
        }
        typeText(words[trip]);
        EXPECT_EQ(u.imTextMJ.text(), words[trip]);
        dialogs.clear();
        press(Qt::Key_Return);
        // The result window closes itself once its opening is over.
        testsupport::eventually([&] {
            EXPECT_TRUE(dialogs.messages().empty());  // the basic list goes without a word
            EXPECT_FALSE(ui::forms().isLoaded(shell::form::bunken));
            EXPECT_FALSE(u.FrameMJ.isVisible());
        });
    }
    ASSERT_EQ(QApplication::activeWindow(), &u);
    press(Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(u.FrameMJ.isVisible());
}

// A job sheet's 前, 次 and rate buttons belong to its code column: a search
// hides them, and once the panel is gone (a search that found nothing, or
// Enter on an emptied box) and the sheet is active again, they show again.
TEST_F(SearchPanelKeys, SheetEntryButtonsComeBackAfterThePanelCloses) {
    editor::MEI_b& m = sheetFromBreakdown("72", 2100, {{101, 1}});
    m.CheckMJ1.setValue(1);
    const auto buttonsShown = [&m] {
        for (ui::CommandButton* b : {&m.commae, &m.ComTUGI, &m.comzapi[0], &m.comzapi[1], &m.comzapi[2]})
            if (!b->isVisible()) return false;
        return true;
    };
    struct Case {
        const char* how;
        const char* word;  // "" empties the box
        std::vector<std::string> messages;
    } cases[] = {
        {"a search that finds nothing", "ぬぬぬ", {}},
        {"Enter on the emptied box", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        m.ss.setActiveCell(2, 2);
        m.ss.setFocus();
        ASSERT_TRUE(buttonsShown());
        ASSERT_EQ(QApplication::activeWindow(), &m);
        press(Qt::Key_J, Qt::AltModifier);
        ASSERT_TRUE(m.FrameMJ.isVisible());
        ASSERT_EQ(QApplication::focusWidget(), m.imTextMJ.editor());
        if (*c.word)
            typeText(c.word);
        else
            press(Qt::Key_Delete);
        dialogs.clear();
        if (!c.messages.empty()) dialogs.answer(ui::vbOK);
        press(Qt::Key_Return);
        testsupport::eventually([&] {
            EXPECT_EQ(dialogs.messages(), c.messages);
            EXPECT_FALSE(m.FrameMJ.isVisible());
            EXPECT_FALSE(ui::forms().isLoaded(shell::form::bunken));
            EXPECT_EQ(QApplication::activeWindow(), &m);
            EXPECT_TRUE(buttonsShown());
        });
    }
}

}  // namespace search_panel_keys_test
