// Every window of the program, opened from another window the way the
// program opens it and closed by its 閉じる or cancel, so that it hands
// nothing back: the window it was opened from is the active window again,
// with the focus on the control that had it when the window opened. What
// the test expects is what it saw as the window came into sight (the window
// then active and its focused control), not what the program kept. A
// window that is opened alone is opened over a window of the test's own
// with the focus on its second box, so that a focus given to the first box
// of the window, or to nothing, shows. A window added to the program is
// walked here too.
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "every_window.h"

namespace focus_back_test {

namespace f = shell::form;

// The windows not opened from another window and closed without a result,
// each with the reason.
const std::map<std::string, std::string>& notWalked() {
    static const std::map<std::string, std::string> t = {
        {f::SHOKI, "the program's start: it opens the main menu in its place"},
        {f::MainMenu, "the program's own window: its 終了 ends the program"},
        {f::CASTOP, "a stop dialog: the running job closes it"},
        {f::CASTOP2, "a stop dialog: the running job closes it"},
        {f::kenstop, "a stop dialog: the running job closes it"},
        {f::prstop, "a stop dialog: the running job closes it"},
        {f::fontset, "shows only the common font dialog"},
        {f::keihiss, "the statement beside KANSETU: it has no 閉じる and goes with KANSETU"},
        // The main windows: each takes the place of the main window that
        // opened it, which is gone while it is open; its 閉じる opens that
        // window anew.
        {f::KTOROKU, "a main window"},
        {f::uchi, "a main window"},
        {f::KANSETU, "a main window"},
        {f::TANKA_MAS, "a main window"},
        {f::STARTSET, "a main window"},
        {f::copymas, "a main window"},
        {f::copymas2, "a main window"},
        {f::copymas3, "a main window"},
        {f::backmas, "a main window"},
        {f::bunrui_mas, "a main window"},
    };
    return t;
}

// The window and control the keys were in when a window came into sight.
struct Origin {
    QPointer<QWidget> window;
    QPointer<QWidget> control;
};

// Notes, on the first showing of a window named `name` (the registry's or a
// sheet slot's), the control that had the focus last before (a window that
// opens a companion may disable or hide itself first) and its window.
class OriginWatch : public QObject {
public:
    explicit OriginWatch(const std::string& name) : name_(QString::fromStdString(name)) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now) lastFocus_ = now;
        });
        lastFocus_ = QApplication::focusWidget();
    }
    ~OriginWatch() override { qApp->removeEventFilter(this); }
    const Origin& origin() const { return origin_; }
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!seen_ && e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
            o->objectName() == name_) {
            seen_ = true;
            origin_.control = lastFocus_;
            origin_.window = lastFocus_ ? lastFocus_->window() : nullptr;
        }
        return false;
    }

private:
    QString name_;
    QPointer<QWidget> lastFocus_;
    Origin origin_;
    bool seen_ = false;
};

// The window a window opened alone is opened from: two boxes, the second
// with the focus.
class OpeningWindow : public ui::Form {
public:
    OpeningWindow() : ui::Form("opening window") {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(&first);
        layout->addWidget(&second);
    }
    QLineEdit first, second;
};

std::string describe(const QWidget* w) {
    if (!w) return "nothing";
    std::string d = w->metaObject()->className();
    if (!w->objectName().isEmpty()) d += " " + w->objectName().toStdString();
    if (const QWidget* window = w->window(); window && window != w)
        d += " in " + (window->objectName().isEmpty() ? std::string(window->metaObject()->className())
                                                       : window->objectName().toStdString());
    return d;
}

class FocusBack : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override {
        opening_.reset();
        EveryWindow::TearDown();
    }
    std::unique_ptr<OpeningWindow> opening_;
};

TEST_P(FocusBack, AWindowClosedWithoutAResultGivesTheFocusBackToTheControlThatOpenedIt) {
    const std::string name = GetParam();
    opening_ = std::make_unique<OpeningWindow>();
    opening_->Show();
    QApplication::setActiveWindow(opening_.get());
    opening_->second.setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &opening_->second);

    OriginWatch watch(name);
    ui::Form* form = openAsTheProgramDoes(name);
    ASSERT_NE(form, nullptr) << name << " did not open: " << unexpected;
    ASSERT_TRUE(watch.seen());
    const Origin origin = watch.origin();
    ASSERT_NE(origin.window, nullptr) << "no window was active when " << name << " opened";
    ASSERT_NE(origin.window, form);
    ASSERT_NE(origin.control, nullptr) << describe(origin.window) << " had no focused control when " << name
                                       << " opened";
    // A list that finds nothing closes by itself as it opens; any other
    // window is active and is closed.
    QApplication::processEvents();
    if (form->isVisible()) {
        ASSERT_EQ(QApplication::activeWindow(), form) << name << " opens as the active window, not "
                                                      << describe(QApplication::activeWindow());
        dialogs.clear();
        try {
            form->runCloseAction();
        } catch (const shell::ProgramEnded&) {
        }
        QApplication::processEvents();
        ASSERT_FALSE(form->isVisible()) << name << " stayed open";
    }
    EXPECT_EQ(QApplication::activeWindow(), origin.window.data())
        << "active: " << describe(QApplication::activeWindow()) << ", expected " << describe(origin.window);
    EXPECT_EQ(QApplication::focusWidget(), origin.control.data())
        << "focus on " << describe(QApplication::focusWidget()) << ", expected " << describe(origin.control);
}

std::vector<std::string> walkedNames() {
    std::vector<std::string> out;
    ui::forms().reset();
    shell::registerProgramForms();
    for (const std::string& name : ui::forms().names())
        if (!notWalked().contains(name)) out.push_back(name);
    ui::forms().reset();
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, FocusBack, ::testing::ValuesIn(walkedNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

class FocusBackTable : public mainwintest::EveryWindow {};

// Every window left out is a registered window.
TEST_F(FocusBackTable, NamesOnlyRegisteredWindows) {
    for (const auto& [name, why] : notWalked()) EXPECT_TRUE(ui::forms().has(name)) << name;
}

}  // namespace focus_back_test
