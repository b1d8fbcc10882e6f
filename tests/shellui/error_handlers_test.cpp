// The program's handler of what escapes a window's handler: a file refused
// by name or a file error is said and the handler left, the program going
// on; any other error shows "number:text" and ends the program.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"
#include "shell/file_error.h"
#include "shellui/error_handlers.h"

namespace error_handlers_test {

class ErrorHandlers : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = ui::setUnhandledErrorHandler(ui::UnhandledErrorHandler());
        shell::InstallErrorHandlers();
        shell::setProgramEndAction([this] { ++ends; });
        dialogs.onUnexpected = [](const std::string&) {};
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        ui::setUnhandledErrorHandler(previous_);
        ui::setRoadHooks(nullptr, nullptr);
    }
    // A handler run by the window system that raises `error` once.
    void handlerRaising(const vb::PlatformError& error) {
        int runs = 0;
        try {
            ui::runGuarded([&] {
                if (runs++ == 0) throw error;
            });
        } catch (const shell::ProgramEnded&) {
        }
    }
    ui::ScriptedDialogs dialogs;
    int ends = 0;

private:
    ui::UnhandledErrorHandler previous_;
};

TEST_F(ErrorHandlers, ARefusalOrAFileErrorIsSaidAndTheProgramGoesOn) {
    const std::string refusal = "/area/ の n0000001.UCH はリンクのため、使えません。";
    const struct {
        vb::PlatformError error;
        std::string said;
        int ends;
    } cases[] = {
        {vb::PlatformError(75, refusal), refusal, 0},
        {vb::PlatformError(61), "ディスクがいっぱいです。", 0},
        {vb::PlatformError(5), "5:" + vb::errorText(5), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.what());
        dialogs.clear();
        ends = 0;
        handlerRaising(c.error);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.said});
        EXPECT_EQ(ends, c.ends);
    }
}

// A refusal met twice on one road (the command, and the window it goes back
// to refreshing from the same file) is said once.
TEST_F(ErrorHandlers, ARefusalIsSaidOnceOnARoad) {
    const vb::PlatformError refusal(75, "/area/ の N_KOJI.RDM はリンクのため、使えません。");
    ui::runGuarded([&] {
        ui::runGuarded([&] { throw refusal; });  // the window shown again, refreshing
        throw refusal;
    });
    EXPECT_EQ(dialogs.messages().size(), 1u);
    handlerRaising(refusal);  // the next command
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(ends, 0);
}

// A key handler of a box or a button that meets the refusal twice (the
// command, then the window refreshing from the same file) says it once: the
// key is the road.
TEST_F(ErrorHandlers, ARefusalMetTwiceOnAKeysRoadIsSaidOnce) {
    const vb::PlatformError refusal(75, "/area/ の n0000001.UCH はリンクのため、使えません。");
    const auto meetTwice = [&](int16_t&, int16_t) {
        shell::TrapFileErrors([&] { throw refusal; });
        shell::TrapFileErrors([&] { throw refusal; });
    };
    ui::ImText box;
    box.onKeyDown = meetTwice;
    ui::CommandButton button;
    button.onKeyDown = meetTwice;
    const struct {
        const char* control;
        QWidget* receiver;
    } cases[] = {{"box", box.editor()}, {"button", &button}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        dialogs.clear();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(c.receiver, &key);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{refusal.text()});
    }
}

// A modal window runs inside the click that opened it; each press of its
// button is a command of its own, so the refusal it meets is said at every
// press.
TEST_F(ErrorHandlers, EachCommandInAModalWindowSaysItsRefusal) {
    const vb::PlatformError refusal(75, "/area/ の N_KOJI.RDM はリンクのため、使えません。");
    ui::Form window("VERSION");
    ui::CommandButton ok(&window);
    ok.onClick = [&] { throw refusal; };
    QTimer presses;
    presses.setSingleShot(true);
    QObject::connect(&presses, &QTimer::timeout, [&] {
        ok.click();
        ok.click();
        window.Unload();
    });
    ui::runGuarded([&] {
        presses.start(0);
        window.ShowModal();
    });
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{refusal.text(), refusal.text()}));
    EXPECT_FALSE(window.isLoaded());
}

// A command left after a file error shows again what the files hold; the
// refresh meeting the same refusal on the same road leaves it unsaid, but a
// file error it meets is said again (the rows are not left stale unsaid).
TEST_F(ErrorHandlers, TheRefreshAfterALeftCommandSaysWhatItMeets) {
    const vb::PlatformError refusal(75, "/area/ の n0000001.UCH はリンクのため、使えません。");
    const vb::PlatformError full(61);
    const struct {
        const char* name;
        vb::PlatformError error;
        std::vector<std::string> said;
    } cases[] = {
        {"refusal", refusal, {refusal.text()}},
        {"full disk", full, {"ディスクがいっぱいです。", "ディスクがいっぱいです。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        int refreshes = 0;
        ui::Event<> click;
        click = [&] { throw c.error; };
        shell::TrapFileErrorsOf(click, [&] {
            ++refreshes;
            throw c.error;
        });
        ui::runGuarded([&] { click(); });
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(dialogs.messages(), c.said);
        EXPECT_EQ(ends, 0);
    }
}

}  // namespace error_handlers_test
