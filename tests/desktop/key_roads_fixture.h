#pragma once
// The fixture of the desktop tests: one virtual desktop (Xvfb with openbox)
// per suite, the program started afresh on a copy of the sample
// installation for each test, keys sent as a keyboard sends them, and waits
// (bounded) for the window the window manager holds active and the control
// that has the focus in the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "program_under_test.h"
#include "x_desktop.h"

namespace desktoptest {

inline constexpr int kScreenWidth = 1366, kScreenHeight = 768;

// The build's app folder with the sample installation.
inline std::string appDir() {
    const char* dir = std::getenv("VARNEL_APP_DIR");
    return dir ? dir : "";
}

inline bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

class KeyRoads : public ::testing::Test {
protected:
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
    // by `prepare`), and waits for its main menu.
    bool start(const std::function<void(const std::string&)>& prepare = {}) {
        program_ = std::make_unique<ProgramUnderTest>(*desktop_, appDir(), prepare);
        return expect("the start", "MainMenu", "MainMenu");
    }
    // Main menu → 積算: the job form.
    bool openJobForm() {
        key("Return");
        return expect("積算", "KTOROKU", "KTOROKU");
    }

    // Waits for `window` active (as the window manager says) with the focus in
    // `focusWindow` on a control `control` accepts; false, with the state seen,
    // when it does not come.
    template <class ControlCheck>
    bool expect(const std::string& step, const std::string& window, const std::string& focusWindow,
                ControlCheck control) {
        const bool reached = program_->waitFor(
            [&](const FocusState& s) { return s.active == window && s.window == focusWindow && control(s.control); });
        if (!reached)
            ADD_FAILURE() << "after " << step << ": expected " << window << " active with the focus in " << focusWindow
                          << ", saw " << program_->state().describe()
                          << (program_->running() ? "" : " (the program ended)");
        return reached;
    }
    bool expect(const std::string& step, const std::string& window, const std::string& focusWindow) {
        return expect(step, window, focusWindow, [](const std::string& c) { return c != "-"; });
    }
    bool expectOn(const std::string& step, const std::string& window, const std::string& control) {
        return expect(step, window, window, [&](const std::string& c) { return c == control; });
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
        if (!expect("見積作成", "uchi", "uchi",
                    [](const std::string& c) { return c.find("QTableView") != std::string::npos; }))
            return {};
        return focused();
    }

    // The breakdown's 歩掛計算新規明細 for a new sheet of code `code`: the
    // calculation menu over the new sheet, the keys in its groups.
    bool openCalcMenuForANewSheet(const std::string& code) {
        if (openBreakdown().empty()) return false;
        for (int i = 0; i < 4; ++i) key("Tab");  // the combo box and two buttons before it
        if (!expect("Tab", "uchi", "uchi",
                    [](const std::string& c) { return c.find("[歩掛計算新規明細]") != std::string::npos; }))
            return false;
        key("space");
        if (!expect("歩掛計算新規明細", "QInputDialog", "QInputDialog")) return false;
        type(code);
        key("Return");
        return expect("the new code", "CALMENU", "CALMENU");
    }

    // Enter in the breakdown's search panel with words found nowhere: waits
    // until the result list has opened and closed again.
    void searchFindingNothing(const std::string& step) {
        const int before = program_->timesHidden("bunken");
        key("Return");
        if (!program_->waitFor([&](const FocusState&) { return program_->timesHidden("bunken") > before; }))
            ADD_FAILURE() << "after " << step << ": the result list did not open and close";
    }

    static inline std::unique_ptr<XDesktop> desktop_;
    std::unique_ptr<ProgramUnderTest> program_;
};

}  // namespace desktoptest
