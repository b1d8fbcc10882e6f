// The access key of every button, check box and option button on every
// window of the program, opened as the program opens it, clicks it before
// the key's handling returns, not 100 ms later: a user who presses
// 見積作成's Alt+M and types on at once must not have the keys typed
// meanwhile land in the job form. The buttons' own handlers are set aside
// for the test; what is counted is Qt's click.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "every_window.h"
#include "platform/ui/controls.h"

namespace access_key_test {

// The handler a button runs when clicked, set aside while the key is tried.
class HandlerSetAside {
public:
    explicit HandlerSetAside(QAbstractButton* b) {
        if (auto* c = dynamic_cast<ui::CommandButton*>(b)) swap(c->onClick);
        if (auto* c = dynamic_cast<ui::CheckBox*>(b)) swap(c->onClick);
        if (auto* c = dynamic_cast<ui::OptionButton*>(b)) swap(c->onClick);
    }
    ~HandlerSetAside() {
        if (event_) *event_ = saved_;
    }
    HandlerSetAside(const HandlerSetAside&) = delete;
    HandlerSetAside& operator=(const HandlerSetAside&) = delete;

private:
    void swap(ui::Event<>& e) {
        event_ = &e;
        saved_ = e.handler();
        e = [] {};
    }
    ui::Event<>* event_ = nullptr;
    ui::Event<>::Handler saved_;
};

// The access keys in sight on `window` and how many things each would
// reach: buttons, menu bar headings and the keys a window borrows.
std::map<QKeySequence, int> keysInSight(QWidget& window) {
    std::map<QKeySequence, int> keys;
    const auto mine = [&window](const QWidget* w) { return w->window() == &window && w->isVisibleTo(&window); };
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (mine(b) && b->isEnabled() && !b->shortcut().isEmpty()) ++keys[b->shortcut()];
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        if (mine(bar))
            for (QAction* heading : bar->actions())
                if (heading->isVisible()) ++keys[QKeySequence::mnemonic(heading->text())];
    for (QShortcut* s : window.findChildren<QShortcut*>())
        if (s->isEnabled()) ++keys[s->key()];
    return keys;
}

// Every registered window's name (the registry is filled for the list only:
// each case's fixture fills it again).
std::vector<std::string> registeredWindows() {
    shell::registerProgramForms();
    std::vector<std::string> names = ui::forms().names();
    ui::forms().reset();
    return names;
}

class AccessKeys : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {};

TEST_P(AccessKeys, ClickTheirButtonAtOnce) {
    const std::string name = GetParam();
    ui::Form* form = openAsTheProgramDoes(name);
    ASSERT_NE(form, nullptr) << name << " did not open: " << unexpected;
    const std::map<QKeySequence, int> keys = keysInSight(*form);
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (b->window() != form || !b->isVisibleTo(form) || !b->isEnabled() || b->shortcut().isEmpty()) continue;
        if (keys.at(b->shortcut()) != 1 || !form->isVisible()) continue;
        const std::string button = b->objectName().toStdString() + " 「" + b->text().toStdString() + "」";
        HandlerSetAside aside(b);
        int clicks = 0;
        const QMetaObject::Connection counting = QObject::connect(b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        form->activateWindow();
        QApplication::setActiveWindow(form);
        const QKeyCombination key = b->shortcut()[0];
        QTest::keyClick(form, key.key(), key.keyboardModifiers());
        const int atOnce = clicks;
        if (atOnce != 1) {
            // How long the click took, if it came at all.
            QElapsedTimer waited;
            waited.start();
            while (clicks == 0 && waited.elapsed() < 300) QTest::qWait(10);
            ADD_FAILURE() << button << " ("
                          << QKeySequence(b->shortcut()).toString(QKeySequence::PortableText).toStdString()
                          << "): clicked " << atOnce << " times as the key was handled, "
                          << (clicks > 0 ? "once after " + std::to_string(waited.elapsed()) + " ms"
                                         : std::string("not at all"));
        }
        QObject::disconnect(counting);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, AccessKeys, ::testing::ValuesIn(registeredWindows()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace access_key_test
