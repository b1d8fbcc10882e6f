// Shift+Tab walks every window of the program back the way Tab walks it
// forward: from each control Tab reaches, Shift+Tab comes back to the
// control it came from. The walk is a user's: once round with Tab and on
// into the boxes again, then back with Shift+Tab from where the focus is,
// so that what the forward walk left open (a box's option list) is met on
// the way back. A control that only Shift+Tab reaches, or one that Shift+Tab
// passes by, shows up as the step that does not come back.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "every_window.h"
#include "tab_walk.h"

namespace shift_tab_test {

class ShiftTab : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {
protected:
    // Presses `key` (Shift+Tab as a keyboard sends it: Backtab with Shift
    // held); the control the focus is on after it, or null.
    static QWidget* press(Qt::Key key) {
        QWidget* from = QApplication::focusWidget();
        if (!from) return nullptr;
        QTest::keyClick(from, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        return now ? mainwintest::reachedAs(now) : nullptr;
    }
};

TEST_P(ShiftTab, GoesBackTheWayTabCame) {
    const std::string name = GetParam();
    ui::Form* form = openAsTheProgramDoes(name);
    if (!form) GTEST_SKIP() << name << " shows no window of its own";
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != form) GTEST_SKIP() << name << " opens with the focus in no control of its own";
    const int limit = 3 * static_cast<int>(mainwintest::tabStops(*form).size()) + 10;

    // Forward: round once to the first control reached again, then as many
    // steps again; every step noted as where Tab goes from each control.
    std::map<QWidget*, std::set<QWidget*>> tabFrom;
    std::vector<QWidget*> round{mainwintest::reachedAs(start)};
    for (int i = 0; i < limit; ++i) {
        QWidget* now = press(Qt::Key_Tab);
        if (!now) break;
        tabFrom[round.back()].insert(now);
        const bool again = std::find(round.begin(), round.end(), now) != round.end();
        round.push_back(now);
        if (again) break;
    }
    QWidget* at = round.back();
    for (std::size_t i = 1; i < round.size(); ++i) {
        QWidget* now = press(Qt::Key_Tab);
        if (!now) break;
        tabFrom[at].insert(now);
        at = now;
    }

    // Back from there, twice the round.
    std::vector<std::string> wrong;
    for (std::size_t i = 0; i < 2 * round.size(); ++i) {
        QWidget* now = press(Qt::Key_Backtab);
        if (!now) break;
        const auto tab = tabFrom.find(now);
        if (tab == tabFrom.end() || !tab->second.count(at))
            wrong.push_back("Shift+Tab from " + mainwintest::describe(at) + " reaches " + mainwintest::describe(now) +
                            (tab == tabFrom.end() ? ", which Tab never reaches" : ", whose Tab goes elsewhere"));
        at = now;
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ShiftTab, ::testing::ValuesIn(mainwintest::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace shift_tab_test
