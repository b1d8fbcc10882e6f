#pragma once
// The estimating program started on a desktop for a test: a copy of the
// sample installation in a scratch folder, the program started on it under
// the X server with its focus report on (VARNEL_FOCUS_REPORT), and what the
// report and the window manager say about the windows and the focus.
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <vector>
#include <string>

#include "x_desktop.h"

namespace desktoptest {

// Where the keys go as the program and the window manager see it.
struct FocusState {
    std::string active;   // the window the window manager holds active (its name), "" for none
    std::string window;   // the window of the control that has the focus in the program
    std::string control;  // that control ("-" for none)
    std::string text;     // what that control holds when it is a box
    int row = 0, col = 0;  // its current cell when it is a list or grid (1-based; 0 for none)
    std::string describe() const {
        return "active " + active + ", focus " + window + " / " + control + (text.empty() ? "" : " 「" + text + "」") +
               (row > 0 ? " row " + std::to_string(row) : "");
    }
};

class ProgramUnderTest {
public:
    // Copies the installation under `appDir` (the build's app folder), lets
    // `prepare` change the copy (it gets the program's folder) and starts the
    // program on `desktop`.
    ProgramUnderTest(XDesktop& desktop, const std::string& appDir,
                     const std::function<void(const std::string&)>& prepare = {});
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    bool running() { return process_.running(); }
    FocusState state();
    // Waits until `pred` holds for the state (true), or up to `limit` (false).
    bool waitFor(const std::function<bool(const FocusState&)>& pred,
                 std::chrono::milliseconds limit = std::chrono::milliseconds(10000));
    // The X id of the window `name` shown last (0: none).
    unsigned long windowId(const std::string& name);
    // How many times the window `name` has come into sight and gone out of
    // sight so far.
    int timesShown(const std::string& name);
    int timesHidden(const std::string& name);
    // How many times the focus has gone into the window `name` so far.
    int timesFocused(const std::string& name);
    // The lists of the window `name` drawn open now (shown inside it).
    std::set<std::string> openLists(const std::string& name);
    // The buttons of window `name` in sight now.
    std::set<std::string> buttonsInSight(const std::string& name);
    // Each time the program's focus went to a window out of sight so far
    // ("window / control"): the keys typed then went to a window the user
    // cannot see.
    std::vector<std::string> focusesOnHiddenWindows();
    // The program's folder in the scratch copy.
    const std::string& programDir() const { return programDir_; }
    // What the program wrote to its output (for a failure's message).
    std::string output() const;
    // The last `lines` lines of the focus report (for a failure's message).
    std::string reportTail(int lines) const;

private:
    void readReport();

    XDesktop& desktop_;
    std::string scratch_;
    std::string programDir_;
    std::string report_;
    std::string log_;
    Process process_;
    std::size_t readUpTo_ = 0;
    std::map<unsigned long, std::string> windows_;
    std::map<std::string, int> shown_;
    std::map<std::string, int> focused_;
    std::map<std::string, std::set<std::string>> buttons_;
    std::map<unsigned long, bool> inSight_;  // by X window id
    std::map<std::string, unsigned long> lastShown_;
    std::vector<std::string> focusesOnHidden_;
    std::map<std::string, int> hidden_;
    std::map<std::string, std::set<std::string>> openLists_;
    std::string focusWindow_ = "-", focusControl_ = "-";
    std::string focusText_;
    int focusRow_ = 0, focusCol_ = 0;
};

}  // namespace desktoptest
