/*
 * Starts the program on a scratch copy of the installation and turns the focus report it writes
 * into window, focus, text, list and button state. Each query first takes in the report lines
 * added since the last one, so the maps and counters are only as fresh as the latest call. A state
 * joins two sources: the report for the focus, the desktop for the active window. Waiting is done
 * by polling that state until a condition holds or the time is up.
 */
#include "program_under_test.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/installation_copy.h"

namespace desktoptest {

namespace fs = std::filesystem;

ProgramUnderTest::ProgramUnderTest(XDesktop& desktop, const std::string& appDir,
                                   const std::function<void(const std::string&)>& prepare)
    : desktop_(desktop) {
    // mkdtemp writes the folder's real name over the X's, so the pattern must be a writable
    // string.
    std::string pattern = (fs::temp_directory_path() / "varnel-desktop-XXXXXX").string();
    scratch_ = mkdtemp(pattern.data()) ? pattern : std::string();
    programDir_ = testsupport::copyInstallation(appDir, fs::path(scratch_) / "app").string();
    // The copy is changed before the process starts, so the program finds the changed files from
    // its first read.
    if (prepare) prepare(programDir_);
    report_ = (fs::path(scratch_) / "focus.txt").string();
    log_ = (fs::path(scratch_) / "program.log").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // Entries are matched by prefix, so "XDG_" drops the whole family. The jump leaves both
        // the inner loop and the push below it; the other three names are set anew afterwards,
        // without a duplicate entry.
        for (const char* drop : {"DISPLAY=", "QT_QPA_PLATFORM=", "HOME=", "XDG_"})
            if (v.rfind(drop, 0) == 0) goto skip;
        env.push_back(v);
    skip:;
    }
    env.push_back("DISPLAY=" + desktop.name());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("HOME=" + scratch_);
    env.push_back("VARNEL_FOCUS_REPORT=" + report_);
    process_ = Process({programDir_ + "/varnel"}, env, log_);
}

ProgramUnderTest::~ProgramUnderTest() {
    // The process is stopped first, so that it is not still writing into the folder being removed.
    process_.stop();
    if (!scratch_.empty() && std::getenv("VARNEL_DESKTOP_KEEP") == nullptr) {
        // With an error code remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }
}

void ProgramUnderTest::readReport() {
    std::ifstream in(report_, std::ios::binary);
    if (!in) return;
    in.seekg(static_cast<std::streamoff>(readUpTo_));
    std::string line;
    while (std::getline(in, line)) {
        // Without its newline the line is not counted in readUpTo_, so the next call reads it
        // again from its start.
        if (in.eof()) break;  // a line still being written
        readUpTo_ += line.size() + 1;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "window") {
            unsigned long id = 0;
            std::string name;
            words >> id >> name;
            windows_[id] = name;
            // A name shown again under a new id replaces the old one here, while windows_ keeps
            // both ids.
            lastShown_[name] = id;
            inSight_[id] = true;
            ++shown_[name];
        } else if (kind == "hidden") {
            std::string name;
            unsigned long id = 0;
            words >> name >> id;
            inSight_[id] = false;
            ++hidden_[name];
        } else if (kind == "focus") {
            unsigned long id = 0;
            words >> focusWindow_ >> focusControl_ >> id;
            ++focused_[focusWindow_];
            // Text and cell belong to the control just left; later "text" and "current" lines fill
            // them for the new one.
            focusText_.clear();
            focusRow_ = focusCol_ = 0;
            // Counts only an id last reported hidden; one the report has not mentioned is passed
            // over.
            if (const auto w = inSight_.find(id); w != inSight_.end() && !w->second)
                focusesOnHidden_.push_back(focusWindow_ + " / " + focusControl_);
        } else if (kind == "text") {
            // The rest of the line after the window and the control is the text.
            std::string window, control;
            words >> window >> control;
            if (window == focusWindow_ && control == focusControl_) {
                std::getline(words, focusText_);
                // Only the separating space goes, so a value's own leading spaces stay.
                if (!focusText_.empty() && focusText_.front() == ' ') focusText_.erase(0, 1);
            }
        } else if (kind == "current") {
            std::string window, control;
            int row = 0, col = 0;
            words >> window >> control >> row >> col;
            if (window == focusWindow_ && control == focusControl_) focusRow_ = row, focusCol_ = col;
        } else if (kind == "list") {
            std::string window, control, now;
            words >> window >> control >> now;
            if (now == "open")
                openLists_[window].insert(control);
            else
                openLists_[window].erase(control);
        } else if (kind == "button") {
            std::string window, control;
            int inSight = 0;
            words >> window >> control >> inSight;
            if (inSight)
                buttons_[window].insert(control);
            else
                buttons_[window].erase(control);
        }
    }
}

FocusState ProgramUnderTest::state() {
    readReport();
    FocusState s;
    const unsigned long id = desktop_.activeWindow();
    if (id != 0) {
        const auto w = windows_.find(id);
        // A window not in the report yet shows as its number, e.g. "(window 42)", so a wait for
        // its name goes on.
        s.active = w != windows_.end() ? w->second : "(window " + std::to_string(id) + ")";
    }
    s.window = focusWindow_;
    s.control = focusControl_;
    s.text = focusText_;
    s.row = focusRow_;
    s.col = focusCol_;
    return s;
}

std::set<std::string> ProgramUnderTest::openLists(const std::string& name) {
    readReport();
    return openLists_[name];
}

bool ProgramUnderTest::waitFor(const std::function<bool(const FocusState&)>& pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Tested before the deadline, so even a zero limit gets one look.
        if (pred(state())) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

unsigned long ProgramUnderTest::windowId(const std::string& name) {
    readReport();
    // The id outlives the window's hiding; a name never shown gives 0.
    return lastShown_[name];
}

std::vector<std::string> ProgramUnderTest::focusesOnHiddenWindows() {
    readReport();
    return focusesOnHidden_;
}

std::set<std::string> ProgramUnderTest::buttonsInSight(const std::string& name) {
    readReport();
    return buttons_[name];
}

int ProgramUnderTest::timesShown(const std::string& name) {
    readReport();
    return shown_[name];
}

int ProgramUnderTest::timesFocused(const std::string& name) {
    readReport();
    return focused_[name];
}

int ProgramUnderTest::timesHidden(const std::string& name) {
    readReport();
    return hidden_[name];
}

std::string ProgramUnderTest::reportTail(int lines) const {
    std::ifstream in(report_, std::ios::binary);
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    std::string tail;
    // With 50 lines and 20 asked for, starts at index 30; a shorter report is given whole.
    for (std::size_t i = all.size() > static_cast<std::size_t>(lines) ? all.size() - lines : 0; i < all.size(); ++i)
        tail += "\n  " + all[i];
    return tail;
}

std::string ProgramUnderTest::output() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace desktoptest
