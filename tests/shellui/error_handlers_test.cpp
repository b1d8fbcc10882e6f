// The program's handler of what escapes a window's handler: a file refused
// by name or a file error is said and the handler left, the program going
// on; any other error shows "number:text" and ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace error_handlers_test
