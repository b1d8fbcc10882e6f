// A window whose opening fails leaves the user where the road came from: the
// window it replaced as the one main window comes back as it was, with the
// keys on the control that had them; a window opened over or from another
// goes, with what its opening opened, and gives the keys back; and an error
// of a later activation is said as any handler's is, the window staying.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"
#include "platform/vb/reset_registry.h"

namespace failed_opening_test {

using namespace ui;

std::vector<std::string> eventLog;

const vb::PlatformError kRefusal(75, "/area/ の n0000001.UCH はリンクのため、使えません。");

// A window with a box and a button, whose load and activation can be made
// to fail.
class Window : public Form {
public:
    explicit Window(const std::string& name) : Form(name), box(new QLineEdit(this)), other(new QLineEdit(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(other);
    }
    QLineEdit* box;
    QLineEdit* other;
    std::function<void()> onLoad, onActivate;
    std::function<void(int16_t& cancel)> onUnload;

protected:
    void Form_Load() override {
        eventLog.push_back(formName() + ".Load");
        if (onLoad) onLoad();
    }
    void Form_Activate() override {
        eventLog.push_back(formName() + ".Activate");
        if (onActivate) onActivate();
    }
    void Form_Unload(int16_t& cancel) override {
        eventLog.push_back(formName() + ".Unload");
        if (onUnload) onUnload(cancel);
    }
};

class FailedOpening : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        eventLog.clear();
        for (const char* n : {"KTOROKU", "uchi", "MEITAN", "keihiss"})
            forms().add(n, [n] { return std::make_unique<Window>(n); });
        previous_ = setUnhandledErrorHandler([this](const vb::PlatformError& e) { said.push_back(e.text()); });
        endProgramWhenNoFormLoaded([this] { ++ends; });
    }
    void TearDown() override {
        endProgramWhenNoFormLoaded(nullptr);
        setUnhandledErrorHandler(previous_);
        forms().reset();
    }
    Window& window(const std::string& name) { return forms().get<Window>(name); }
    // The error an opening raised ("" for none).
    static std::string raisedBy(const std::function<void()>& opening) {
        try {
            opening();
        } catch (const vb::PlatformError& e) {
            return e.text();
        }
        return {};
    }

    std::vector<std::string> said;
    int ends = 0;

private:
    UnhandledErrorHandler previous_;
};

// The job form's 見積作成 whose breakdown cannot open: the job form is back
// as it was (not loaded again, no Activate), the keys on the control that
// had them, the main window again; the program goes on.
TEST_F(FailedOpening, AMainWindowThatCannotOpenGivesBackTheWindowItWasToReplace) {
    Window& job = window("KTOROKU");
    forms().openMain("KTOROKU");
    job.other->setFocus();
    QApplication::processEvents();
    window("uchi").onLoad = [] { throw kRefusal; };
    eventLog.clear();
    EXPECT_EQ(raisedBy([] { forms().openMain("uchi"); }), kRefusal.text());
    EXPECT_EQ(eventLog, (std::vector<std::string>{"KTOROKU.Unload", "uchi.Load"}));
    EXPECT_FALSE(window("uchi").isLoaded());
    EXPECT_TRUE(job.isLoaded() && job.isVisible());
    EXPECT_EQ(activeForm(), &job);
    EXPECT_EQ(forms().mainWindow(), &job);
    EXPECT_EQ(job.focusWidget(), job.other);
    QApplication::processEvents();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(loadedFormCount(), 1);

    // Once the breakdown opens, the job form goes as a replaced window does.
    window("uchi").onLoad = nullptr;
    forms().openMain("uchi");
    EXPECT_FALSE(job.isLoaded());
    EXPECT_EQ(forms().mainWindow(), &window("uchi"));
    EXPECT_EQ(loadedFormCount(), 1);
}

// A window opened over the breakdown (a companion that disables it, one
// only shown while it is active, or a modal one) whose load or first
// activation fails: it is not loaded, the window its opening opened goes
// with it, the breakdown is enabled and active again with the keys on its
// control, and a modal window is modeless again.
TEST_F(FailedOpening, AWindowThatCannotOpenTakesWhatItOpenedAndGivesTheKeysBack) {
    enum class Fails { Load, Activation };
    enum class Opens { Companion, Shown, Modal };
    for (const Opens opens : {Opens::Companion, Opens::Shown, Opens::Modal}) {
        for (const Fails fails : {Fails::Load, Fails::Activation}) {
            SCOPED_TRACE(std::string(opens == Opens::Companion ? "companion, "
                                     : opens == Opens::Shown   ? "shown, "
                                                               : "modal, ") +
                         (fails == Fails::Load ? "load" : "activation"));
            Window& breakdown = window("uchi");
            breakdown.Show();
            breakdown.other->setFocus();
            QApplication::processEvents();
            Window& costs = window("MEITAN");
            costs.onLoad = [&] {
                window("keihiss").Show();  // a statement shown beside it
                if (fails == Fails::Load) throw kRefusal;
            };
            costs.onActivate = [&] {
                if (fails == Fails::Activation) throw kRefusal;
            };
            // A modal window left open would hold the test in its loop.
            QTimer leftOpen;
            leftOpen.setSingleShot(true);
            QObject::connect(&leftOpen, &QTimer::timeout, [&] { costs.Unload(); });
            const std::string raised = raisedBy([&] {
                switch (opens) {
                    case Opens::Companion: forms().openCompanion("MEITAN", breakdown); break;
                    case Opens::Shown: costs.Show(); break;
                    case Opens::Modal:
                        leftOpen.start(0);
                        costs.ShowModal();
                        break;
                }
            });
            EXPECT_EQ(raised, kRefusal.text());
            EXPECT_FALSE(costs.isLoaded());
            EXPECT_EQ(costs.windowModality(), Qt::NonModal);
            EXPECT_FALSE(window("keihiss").isLoaded());
            EXPECT_TRUE(breakdown.isEnabled());
            EXPECT_EQ(activeForm(), &breakdown);
            EXPECT_EQ(breakdown.focusWidget(), breakdown.other);
            EXPECT_TRUE(said.empty()) << "the opening's caller says it";
            breakdown.Unload();
        }
    }
}

// The statement the failed opening opened will not go quietly (its unload
// cancels, or raises): it goes all the same, the error of its handler said
// as a handler's is, and the opening's own error is the one that goes on.
TEST_F(FailedOpening, WhatAFailedOpeningOpenedGoesWhateverItsHandlersDo) {
    const vb::PlatformError full(61);
    const struct {
        const char* name;
        std::function<void(int16_t&)> unload;
        std::vector<std::string> said;
    } cases[] = {
        {"cancels", [](int16_t& cancel) { cancel = 1; }, {}},
        {"raises", [&](int16_t&) { throw full; }, {full.text()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        Window& breakdown = window("uchi");
        breakdown.Show();
        Window& statement = window("keihiss");
        statement.onUnload = c.unload;
        window("MEITAN").onLoad = [&] {
            statement.Show();
            throw kRefusal;
        };
        EXPECT_EQ(raisedBy([&] { window("MEITAN").Show(); }), kRefusal.text());
        EXPECT_FALSE(window("MEITAN").isLoaded());
        EXPECT_FALSE(statement.isLoaded());
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(activeForm(), &breakdown);
        statement.onUnload = nullptr;
        breakdown.Unload();
    }
}

// A window whose opening failed opens the next time as it opened first: the
// control the failed opening gave the keys to does not take them again.
TEST_F(FailedOpening, AFailedOpeningLeavesNothingToTheNextOpening) {
    Window& breakdown = window("uchi");
    breakdown.Show();
    Window& costs = window("MEITAN");
    costs.Show();
    QApplication::processEvents();
    QWidget* const first = costs.focusWidget();
    ASSERT_NE(first, costs.other);
    costs.Unload();
    costs.onActivate = [&] {
        costs.other->setFocus();
        QApplication::processEvents();
        throw kRefusal;
    };
    EXPECT_EQ(raisedBy([&] { costs.Show(); }), kRefusal.text());
    costs.onActivate = nullptr;
    costs.Show();
    QApplication::processEvents();
    EXPECT_NE(costs.keptControl(), costs.other);
    EXPECT_EQ(costs.focusWidget(), first);
}

// A companion closes and the window under it refreshes in its Activate,
// which meets the refusal: said as a handler's error is, the companion gone
// and the window active.
TEST_F(FailedOpening, AnActivationErrorIsSaidAndTheWindowStays) {
    Window& breakdown = window("uchi");
    breakdown.Show();
    forms().openCompanion("MEITAN", breakdown);
    breakdown.onActivate = [] { throw kRefusal; };
    EXPECT_TRUE(window("MEITAN").Unload());
    EXPECT_EQ(said, std::vector<std::string>{kRefusal.text()});
    EXPECT_EQ(activeForm(), &breakdown);
    EXPECT_TRUE(breakdown.isEnabled());
}

}  // namespace failed_opening_test
