// Esc in the unit-price search panel (基本単価検索) of every window of the
// program closes the panel as its 中止 does, and only the panel: the window
// behind it stays open. Every window is opened as the program opens it and
// searched for such panels, so a window that wires its panel on its own
// shows up here.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "every_window.h"
#include "platform/ui/controls.h"

namespace search_panel_escape_test {

class SearchPanelEscape : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {};

TEST_P(SearchPanelEscape, EscClosesItsUnitPriceSearchPanels) {
    const std::string name = GetParam();
    ui::Form* form = openAsTheProgramDoes(name);
    if (!form) GTEST_SKIP() << name << " shows no window of its own";
    int panels = 0;
    for (ui::Frame* panel : form->findChildren<ui::Frame*>()) {
        if (panel->caption() != "基本単価検索") continue;
        ++panels;
        panel->setVisible(true);
        panel->raise();
        auto* box = panel->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr) << "the panel's search box";
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(panel->isVisible()) << "Esc in the search box closes the panel";
        EXPECT_TRUE(form->isLoaded() && form->isVisible()) << "the window behind the panel stays";
    }
    // The windows known to have one: the breakdown, the sheets, the price
    // forms, the package window and the price-database browsers.
    static const std::set<std::string> withPanel = {shell::form::uchi,   shell::form::MEI_b,   shell::form::MEI_MAS,
                                                    shell::form::TANKA_MAS, shell::form::MEITANB, shell::form::DBpack,
                                                    shell::form::DBForm, shell::form::DBFormBK, shell::form::DBFormM,
                                                    shell::form::DBFormG};
    if (withPanel.count(name)) {
        EXPECT_GT(panels, 0) << name << " has its search panel";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, SearchPanelEscape, ::testing::ValuesIn(mainwintest::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace search_panel_escape_test
