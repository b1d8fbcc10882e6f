// Every window of the program opened as the program opens it, used (another
// control given the keys, its gauges run full, each of its choices changed),
// closed and opened again in the same session: it starts as a window opened
// for the first time on the same data does. The control with the keys, the
// gauges and the choices (check boxes, option buttons, option lists, checked
// menu entries) are compared with those of a fresh instance of the window
// opened afterwards: a choice the window reads back from the data or the
// settings it stands for is the same there, one the window only kept in its
// controls is not.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "every_window.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/opt_list.h"

namespace reopened_windows_test {

// A control named by its place under the window (the class and the index
// among its parent's widgets at each level) and a button by its caption, the
// same for two instances of one window.
std::string placeOf(const QWidget* w, const QWidget* form) {
    if (!w) return "none";
    std::string out;
    for (const QWidget* p = w; p && p != form; p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        const int index = parent ? static_cast<int>(parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).indexOf(p)) : 0;
        std::string part = std::string(p->metaObject()->className()) + ":" + std::to_string(index);
        if (auto* b = qobject_cast<const QAbstractButton*>(p)) part += "[" + b->text().toStdString() + "]";
        out = part + (out.empty() ? "" : "/" + out);
    }
    return out.empty() ? "the window" : out;
}

// What a window shows of the three, one line each.
std::string startOf(ui::Form& form) {
    std::ostringstream o;
    o << "keys at " << placeOf(form.focusWidget(), &form) << "\n";
    for (QProgressBar* b : form.findChildren<QProgressBar*>()) o << "gauge " << placeOf(b, &form) << " " << b->value() << "\n";
    for (QCheckBox* b : form.findChildren<QCheckBox*>()) o << "check " << placeOf(b, &form) << " " << b->isChecked() << "\n";
    for (QRadioButton* b : form.findChildren<QRadioButton*>())
        o << "option " << placeOf(b, &form) << " " << b->isChecked() << "\n";
    for (QWidget* w : form.findChildren<QWidget*>())
        if (auto* l = dynamic_cast<ui::OptList*>(w)) o << "list " << placeOf(l, &form) << " " << l->listIndex() << "\n";
    for (QAction* a : form.findChildren<QAction*>())
        if (a->isChecked()) o << "menu " << a->text().toStdString() << " checked\n";
    return o.str();
}

// The lines of the window opened again that differ from its first opening.
std::string differences(const std::string& again, const std::string& first) {
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const std::vector<std::string> a = lines(again), f = lines(first);
    std::string out;
    for (std::size_t i = 0; i < std::max(a.size(), f.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "-", y = i < f.size() ? f[i] : "-";
        if (x != y) out += "again: " + x + "\n first: " + y + "\n";
    }
    return out;
}

bool usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// What a user does in the window before closing it: the keys to its last
// control that takes them, its gauges full, every choice in sight changed.
void use(ui::Form& form) {
    const QList<QWidget*> controls = form.findChildren<QWidget*>();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (((*it)->focusPolicy() & Qt::TabFocus) && usable(*it) && *it != form.focusWidget() &&
            !(*it)->isAncestorOf(form.focusWidget())) {
            (*it)->setFocus(Qt::MouseFocusReason);
            break;
        }
    for (QWidget* w : controls)
        if (auto* g = dynamic_cast<ui::GaugePanel*>(w)) g->setPercent(100);
    for (QCheckBox* b : form.findChildren<QCheckBox*>())
        if (usable(b)) b->click();
    for (QRadioButton* b : form.findChildren<QRadioButton*>())
        if (usable(b) && !b->isChecked()) b->click();
    for (QWidget* w : controls)
        if (auto* l = dynamic_cast<ui::OptList*>(w); l && usable(l) && l->listCount() > 1)
            l->setListIndex(l->listIndex() == 0 ? 1 : 0);
    for (QAction* a : form.findChildren<QAction*>())
        if (a->isCheckable() && a->isEnabled() && a->isVisible()) a->trigger();
    QApplication::processEvents();
}

class ReopenedWindow : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {
protected:
    // Closes the window as its 閉じる does; one that stays loaded (a main
    // window, a window that only hides, a stop dialog waiting for its job)
    // is unloaded as the program unloads it when it leaves the window.
    static void close(ui::Form& form) {
        try {
            form.runCloseAction();
        } catch (const shell::ProgramEnded&) {
            GTEST_SKIP() << "closing it ends the program: it is not opened again in a session";
        }
        if (form.isLoaded()) form.Unload(ui::vbFormCode);
        // The window manager makes a window that went out of sight inactive.
        if (QApplication::activeWindow() == &form) QApplication::setActiveWindow(nullptr);
        QApplication::processEvents();
    }
    // Opened as the program opens it and made active by the window manager
    // once it is in sight, as it stands then (offscreen, Qt may have made it
    // active while the window still built itself); null when it closed itself
    // at once (nothing to list in this area), as it does on every opening here.
    ui::Form* openSettled(const std::string& name) {
        ui::Form* form = openAsTheProgramDoes(name);
        if (!form || !form->isLoaded() || !form->isVisible()) return nullptr;
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        return form;
    }
    // Every window instance destroyed; the files and the shared state stay.
    void freshInstances() {
        ui::forms().reset();
        editor::meiBSlots().reset();
        editor::meiMasSlots().reset();
        shell::registerProgramForms();
    }
};

TEST_P(ReopenedWindow, StartsAsOnItsFirstOpening) {
    const std::string name = GetParam();
    // Questions a changed choice asks are answered as Esc answers them.
    dialogs.onUnexpected = [](const std::string&) {};
    ui::Form* form = openSettled(name);
    if (!form) GTEST_SKIP() << name << " closes itself at once here";
    use(*form);
    close(*form);
    if (IsSkipped()) return;
    ui::Form* again = openSettled(name);
    ASSERT_NE(again, nullptr) << name << " did not open again";
    const std::string reopened = startOf(*again);
    close(*again);

    freshInstances();
    ui::Form* first = openSettled(name);
    ASSERT_NE(first, nullptr) << name << " did not open in a fresh instance";
    EXPECT_EQ(differences(reopened, startOf(*first)), "");
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ReopenedWindow, ::testing::ValuesIn(mainwintest::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace reopened_windows_test
