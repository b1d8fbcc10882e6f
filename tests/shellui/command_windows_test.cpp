// A command opens a window only as its window's table lists it: a listed
// window opens (the names compared without regard to case, as the registry
// compares them), anything else is refused before it opens, with the window
// and the command named.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/ui/form_registry.h"
#include "shellui/command_windows.h"

namespace command_windows_test {

constexpr std::array kOpenerTable{
    shell::CommandWindow{"Go", "Target"},
    shell::CommandWindow{"Pick", "Other"},
};
constexpr std::array kTables{
    shell::WindowCommands{"Opener", kOpenerTable},
};

class ListedOpenings : public ::testing::Test {
protected:
    void SetUp() override {
        ui::forms().reset();
        for (const std::string n : {"Opener", "Target", "Other"})
            ui::forms().add(n, [n] { return std::make_unique<ui::Form>(n); });
    }
    void TearDown() override { ui::forms().reset(); }
    static ui::Form& opener() { return ui::forms().open("Opener"); }
};

TEST_F(ListedOpenings, AListedWindowOpensEachWay) {
    const std::function<void()> ways[] = {
        [] { shell::OpenListedWindow(kTables, opener(), "Go", "TARGET"); },
        [] { shell::OpenListedCompanion(kTables, opener(), "Go", "target", ui::OpenerMode::Disable); },
        [] { ASSERT_NE(shell::OpenListedMain(kTables, opener(), "Go", "Target"), nullptr); },
    };
    for (const auto& open : ways) {
        ui::forms().unload("Target");
        open();
        EXPECT_TRUE(ui::forms().isLoaded("Target"));
    }
    // Handed its request first: the window is there and not yet loaded.
    ui::forms().unload("Other");
    ui::Form& other = shell::ListedWindow(kTables, "opener", "Pick", "Other");
    EXPECT_EQ(other.formName(), "Other");
    EXPECT_FALSE(ui::forms().isLoaded("Other"));
}

TEST_F(ListedOpenings, AWindowTheTableDoesNotListIsRefusedBeforeItOpens) {
    const struct {
        const char* opener;
        const char* command;
        const char* window;
        const char* said;
    } cases[] = {
        // Another command's window, a window no command opens, a command of
        // another window, a window with no table.
        {"Opener", "Go", "Other", "window Other of command Opener.Go is not listed"},
        {"Opener", "Stop", "Target", "window Target of command Opener.Stop is not listed"},
        {"Opener", "go", "Target", "window Target of command Opener.go is not listed"},
        {"Target", "Go", "Target", "window Target of command Target.Go is not listed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        ui::Form& from = ui::forms().open(c.opener);
        for (const std::function<void()>& open : std::initializer_list<std::function<void()>>{
                 [&] { shell::OpenListedWindow(kTables, from, c.command, c.window); },
                 [&] { shell::OpenListedCompanion(kTables, from, c.command, c.window, ui::OpenerMode::Disable); },
                 [&] { shell::OpenListedMain(kTables, from, c.command, c.window); },
                 [&] { shell::ListedWindow(kTables, c.opener, c.command, c.window); },
             }) {
            try {
                open();
                ADD_FAILURE() << "opened";
            } catch (const shell::UnlistedCommandWindow& e) {
                EXPECT_EQ(std::string(e.what()), c.said);
            }
            if (std::string(c.window) != c.opener) {
                EXPECT_FALSE(ui::forms().isLoaded(c.window));
            }
            EXPECT_TRUE(from.isEnabled());
        }
    }
}

}  // namespace command_windows_test
