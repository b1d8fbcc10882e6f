#pragma once
// The fixture of the keyboard roads walked on a real desktop: the program
// under Xvfb with the window manager openbox, keys sent as a keyboard sends
// them to whichever window the window manager made active. After each step
// a test waits (bounded) for the window the window manager holds active and
// the control that has the focus in the program; each wait is for a state
// that only the step's keys bring about, so that a wait never passes on what
// was true before the keys were handled. Offscreen, activation is instant
// and cannot fail, so the faults these catch pass there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "program_under_test.h"
#include "x_desktop.h"

namespace desktoptest {

inline std::string appDir() {
    const char* dir = std::getenv("VARNEL_APP_DIR");
    return dir ? dir : "";
}

inline bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// Checks of a focused control's name as the focus report writes it.
inline bool inGrid(const std::string& c) { return c.find("QTableView") != std::string::npos; }
// A button, by its caption without blanks and access-key marks.
inline std::function<bool(const std::string&)> button(const std::string& caption) {
    return [caption](const std::string& c) { return c.find("[" + caption + "]") != std::string::npos; };
}

class DesktopRoads : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 1366, kScreenHeight = 768;

    static void SetUpTestSuite() { desktop_ = std::make_unique<XDesktop>(kScreenWidth, kScreenHeight); }
    static void TearDownTestSuite() { desktop_.reset(); }

    void SetUp() override {
        ASSERT_FALSE(appDir().empty()) << "VARNEL_APP_DIR names the build's app folder";
        if (!desktop_->ready()) {
            // CI has the desktop installed by scripts/setup.sh: there it must run.
            if (inCi()) FAIL() << desktop_->error();
            GTEST_SKIP() << desktop_->error();
        }
        ASSERT_TRUE(start());
    }
    void TearDown() override { program_.reset(); }

    // Starts the program afresh on a new copy of the installation (changed
    // by `prepare`), and waits for its main menu with the focus on 積算,
    // where its start puts it.
    bool start(const std::function<void(const std::string&)>& prepare = {}) {
        program_ = std::make_unique<ProgramUnderTest>(*desktop_, appDir(), prepare);
        return expect("the start", "MainMenu", "MainMenu", button("積算"));
    }
    // Main menu → 積算: the job form.
    bool openJobForm() {
        key("Return");
        return expect("積算", "KTOROKU", "KTOROKU");
    }

    // Waits for `window` active (as the window manager says) with the focus in
    // `focusWindow` on a control `control` accepts; false, with the state seen,
    // when it does not come.
    bool expect(const std::string& step, const std::string& window, const std::string& focusWindow,
                const std::function<bool(const std::string&)>& control) {
        const bool reached = program_->waitFor(
            [&](const FocusState& s) { return s.active == window && s.window == focusWindow && control(s.control); });
        if (!reached)
            ADD_FAILURE() << "after " << step << ": expected " << window << " active with the focus in " << focusWindow
                          << ", saw " << program_->state().describe()
                          << (program_->running() ? "" : " (the program ended)") << "; the report ends"
                          << program_->reportTail(20);
        return reached;
    }
    bool expect(const std::string& step, const std::string& window, const std::string& focusWindow) {
        return expect(step, window, focusWindow, [](const std::string& c) { return c != "-"; });
    }
    bool expectOn(const std::string& step, const std::string& window, const std::string& control) {
        return expect(step, window, window, [&](const std::string& c) { return c == control; });
    }
    // Waits for a message box shown after the keys just sent (not one shown
    // before them), active with the focus in it.
    bool expectNewBox(const std::string& step, int boxesBefore) {
        const bool shown = program_->waitFor(
            [&](const FocusState&) { return program_->timesShown("QMessageBox") > boxesBefore; });
        if (!shown) ADD_FAILURE() << "after " << step << ": no message box was shown";
        return shown && expect(step, "QMessageBox", "QMessageBox");
    }
    int boxesShown() { return program_->timesShown("QMessageBox"); }
    // Presses Tab, one key at a time, each waited for until the focus has
    // moved on, until the focus in `window` is on a control `control`
    // accepts (at most `limit` times); false, with the state seen, when it
    // never is. Keys sent ahead of the program would pass the control by,
    // and a wait after them could pass on a control they only went through.
    bool tabTo(const std::string& window, const std::function<bool(const std::string&)>& control, int limit = 40) {
        const auto there = [&](const FocusState& s) {
            return s.active == window && s.window == window && control(s.control);
        };
        for (int i = 0; !there(program_->state()); ++i) {
            const std::string from = focused();
            if (i == limit || (key("Tab"), !program_->waitFor([&](const FocusState& s) { return s.control != from; }))) {
                ADD_FAILURE() << "Tab did not reach the control looked for in " << window << ": "
                              << program_->state().describe();
                return false;
            }
        }
        return true;
    }
    std::string focused() { return program_->state().control; }

    void key(const std::string& k) { desktop_->key(k); }
    void type(const std::string& text) { desktop_->type(text); }

    // Main menu → 積算 (the job form) → 直前ﾃﾞｰﾀ → 見積作成: the sample job's
    // breakdown, with the focus in its grid. Returns the grid's name.
    std::string openBreakdown() {
        if (!openJobForm()) return {};
        key("alt+z");
        key("alt+m");
        if (!expect("見積作成", "uchi", "uchi", inGrid)) return {};
        return focused();
    }

    // The breakdown's line 4 (2012, a job sheet) opened by Enter on its 明細
    // cell: the sheet with the keys in its lines. Returns the lines' grid
    // ("" when a step failed).
    std::string openSheetOfLine4() {
        if (openBreakdown().empty()) return {};
        for (int i = 0; i < 11; ++i) key("Up");  // from the entry line 15 to line 4
        key("Left");
        key("Return");
        if (!expect("Enter on the 明細 cell of line 4", "MEI_b", "MEI_b", inGrid)) return {};
        return focused();
    }

    inline static std::unique_ptr<XDesktop> desktop_;
    std::unique_ptr<ProgramUnderTest> program_;
};

}  // namespace desktoptest
