// Two rules of the keys on every registered window, opened as the program
// opens it (every_window.h):
// - Tab round the window and back, twice each way, changes no value of any
//   box, list choice, tick or grid cell, and leaves no list drawn open and no
//   drop-down list open. A list the focus passed through chose its first
//   entry (the calculation forms' unit, the job form's correction class,
//   the whole work's rounding), and a list opened for a box stayed drawn
//   over the window once the focus had gone on.
// - A box the focus enters holding a value has the value selected, so that
//   what is typed replaces it: when the window opens, by Tab and Shift+Tab,
//   by Enter from the box before, and when the window is opened again. The
//   path boxes, the whole work's number and the basic master's code kept the
//   caret at their end, and typing ran on from what they held.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control_names.h"
#include "every_window.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_date.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/opt_list.h"
#include "tab_walk.h"

namespace list_and_box_rules_test {

// The box a focused editor belongs to (null for any other control).
ui::InputBox* boxOf(QWidget* w) {
    for (QWidget* c = w; c && !c->isWindow(); c = c->parentWidget())
        if (auto* box = dynamic_cast<ui::InputBox*>(c)) return box;
    return nullptr;
}

// What a box holds, whatever it shows while it has the focus (a number box
// shows its value in another pattern then).
std::string valueOf(ui::InputBox& box) {
    if (auto* n = dynamic_cast<ui::ImNumber*>(&box)) {
        if (!n->value()) return "(empty)";
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.15g", *n->value());
        return digits;
    }
    if (auto* d = dynamic_cast<ui::ImDate*>(&box)) return d->valueText();
    if (auto* t = dynamic_cast<ui::ImText*>(&box)) return t->text();
    return {};
}

// Every value the window holds: boxes, choices of drop-down and option
// lists, ticks and options, the cells the user types into (the others show
// what the window computed from these), and the entry chosen in each list
// in sight (a list drawn open for a box is left out: its entry shows the
// box's).
std::map<QWidget*, std::string> valuesOf(QWidget& window) {
    std::map<QWidget*, std::string> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window) continue;
        if (auto* box = dynamic_cast<ui::InputBox*>(w)) {
            out[w] = valueOf(*box);
        } else if (auto* grid = dynamic_cast<ui::Grid*>(w)) {
            std::string cells;
            for (int r = 1; r <= grid->maxRows(); ++r)
                for (int c = 1; c <= grid->maxCols(); ++c)
                    if (grid->isEditable(c, r)) cells += grid->getText(c, r) + "|";
            out[w] = cells;
        } else if (auto* opt = dynamic_cast<ui::OptList*>(w)) {
            out[w] = std::to_string(opt->listIndex());
        } else if (auto* list = dynamic_cast<ui::ListBox*>(w)) {
            if (list->isVisible()) out[w] = std::to_string(list->listIndex());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            out[w] = std::to_string(combo->currentIndex()) + " " + combo->currentText().toStdString();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
            out[w] = button->isChecked() ? "on" : "off";
        } else if (auto* line = qobject_cast<QLineEdit*>(w); line && !boxOf(line)) {
            out[w] = line->text().toStdString();
        }
    }
    return out;
}

// The lists drawn open over the window: list boxes in sight and drop-down
// lists open.
std::set<QWidget*> openLists(QWidget& window) {
    std::set<QWidget*> out;
    for (QListWidget* l : window.findChildren<QListWidget*>())
        if (l->isVisible() && !dynamic_cast<ui::OptList*>(l->parentWidget())) out.insert(l);
    for (QComboBox* c : window.findChildren<QComboBox*>())
        if (c->view() && c->view()->isVisible()) out.insert(c);
    return out;
}

std::vector<std::string> registeredWindows() {
    ui::forms().reset();
    shell::registerProgramForms();
    std::vector<std::string> names = ui::forms().names();
    ui::forms().reset();
    return names;
}

class KeyRules : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {
protected:
    // The window of the test opened, with the focus in it (on its first
    // stop where it opens with the focus elsewhere); null when it did not open.
    ui::Form* open() {
        ui::Form* form = openAsTheProgramDoes(GetParam());
        EXPECT_NE(form, nullptr) << GetParam() << " did not open: " << unexpected;
        if (!form) return nullptr;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != form) {
            const std::vector<QWidget*> stops = mainwintest::tabStops(*form);
            if (!stops.empty()) stops.front()->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        }
        return form;
    }
    // Presses `key` in the control that has the focus until the focus has come
    // back to where it started `rounds` times, at most `limit` presses;
    // `step` looks at each control reached.
    static void round(Qt::Key key, int rounds, int limit, const std::function<void(QWidget*)>& step) {
        QWidget* start = QApplication::focusWidget();
        int back = 0;
        for (int i = 0; i < limit && back < rounds; ++i) {
            QWidget* from = QApplication::focusWidget();
            if (!from) return;
            QTest::keyClick(from, key);
            QApplication::processEvents();
            QWidget* now = QApplication::focusWidget();
            if (step) step(now);
            if (now == start) ++back;
        }
    }
    static int limitFor(QWidget& window) { return 3 * static_cast<int>(mainwintest::tabStops(window).size()) + 10; }
};

// Tab and Shift+Tab, twice round the window each way: every value is what
// it was, no drop-down list opens on the way, and no list is left drawn
// open that was not open before.
TEST_P(KeyRules, TabRoundTheWindowChangesNothingAndLeavesNoListOpen) {
    ui::Form* form = open();
    if (!form || !QApplication::focusWidget()) return;
    const std::map<QWidget*, std::string> before = valuesOf(*form);
    const std::set<QWidget*> openBefore = openLists(*form);
    std::vector<std::string> dropped;
    const auto noDropDown = [&](QWidget* reached) {
        for (QComboBox* c : form->findChildren<QComboBox*>())
            if (c->view() && c->view()->isVisible()) dropped.push_back(mainwintest::controlName(c) + " at " + mainwintest::controlName(reached));
    };
    const int limit = limitFor(*form);
    round(Qt::Key_Tab, 2, limit, noDropDown);
    round(Qt::Key_Backtab, 2, limit, noDropDown);
    EXPECT_EQ(dropped, std::vector<std::string>{}) << "drop-down lists opened by Tab";

    std::vector<std::string> changed;
    for (const auto& [w, after] : valuesOf(*form)) {
        const auto was = before.find(w);
        if (was != before.end() && was->second != after)
            changed.push_back(mainwintest::controlName(w) + ": 「" + was->second + "」 → 「" + after + "」");
    }
    EXPECT_EQ(changed, std::vector<std::string>{}) << "values changed by Tab";
    std::vector<std::string> leftOpen;
    for (QWidget* l : openLists(*form))
        if (!openBefore.count(l)) leftOpen.push_back(mainwintest::controlName(l));
    EXPECT_EQ(leftOpen, std::vector<std::string>{}) << "lists left drawn open";
}

// A box entered holding a value has it wholly selected, however the focus
// came: the window opening, Tab, Shift+Tab, Enter in the box before, and the
// window opened again after something was typed into the box it opens in.
TEST_P(KeyRules, ABoxEnteredHoldingAValueHasItSelected) {
    ui::Form* form = open();
    if (!form) return;
    std::vector<std::string> unselected;
    const auto look = [&](const std::string& how) {
        QWidget* focus = QApplication::focusWidget();
        auto* line = qobject_cast<QLineEdit*>(focus);
        if (!line || !boxOf(line) || line->text().isEmpty() || line->selectedText() == line->text()) return;
        unselected.push_back(how + ": " + mainwintest::controlName(focus) + " 「" + line->text().toStdString() + "」 with 「" +
                             line->selectedText().toStdString() + "」 selected");
    };
    look("opened");
    QWidget* first = QApplication::focusWidget();
    const int limit = limitFor(*form);
    round(Qt::Key_Tab, 1, limit, [&](QWidget*) { look("Tab"); });
    round(Qt::Key_Backtab, 1, limit, [&](QWidget*) { look("Shift+Tab"); });

    // Enter in the box the window opens in, where it moves on to a box.
    if (first && first->window() == form && boxOf(first)) {
        first->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(first, Qt::Key_Return);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        if (form->isVisible() && now && now != first && now->window() == form) look("Enter");
    }

    // Opened again after a 1 was typed into the box it opens in: the box
    // holds what it kept.
    const auto reopened = [&] {
        ui::forms().reset();
        shell::registerProgramForms();
        ui::Form* again = open();
        QWidget* box = QApplication::focusWidget();
        if (!again || !box || !boxOf(box)) return;
        QTest::keyClicks(box, "1");
        try {
            again->runCloseAction();
        } catch (const shell::ProgramEnded&) {
            return;  // closing it ends the program (the password prompt's cancel)
        }
        QApplication::processEvents();
        if (again->isVisible()) return;
        again = open();
        if (again && again->isVisible()) look("opened again");
    };
    reopened();
    EXPECT_EQ(unselected, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, KeyRules, ::testing::ValuesIn(registeredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace list_and_box_rules_test
