#include "program_under_test.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace desktoptest {

namespace fs = std::filesystem;

namespace {

// The installation's files without the build's own folders beside them.
void copyInstallation(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        const std::string name = e.path().filename().string();
        if (name == "CMakeFiles" || name.ends_with("_autogen")) continue;
        if (e.is_directory())
            copyInstallation(e.path(), to / name);
        else
            fs::copy(e.path(), to / name);
    }
}

}  // namespace

ProgramUnderTest::ProgramUnderTest(XDesktop& desktop, const std::string& appDir,
                                   const std::function<void(const std::string&)>& prepare)
    : desktop_(desktop) {
    std::string pattern = (fs::temp_directory_path() / "varnel-desktop-XXXXXX").string();
    scratch_ = mkdtemp(pattern.data()) ? pattern : std::string();
    const fs::path app = fs::path(scratch_) / "app";
    for (const char* part : {"varnel", "adata", "zuvader"}) copyInstallation(fs::path(appDir) / part, app / part);
    programDir_ = (app / "varnel").string();
    // The copied d2019b6.ini names the build's own data area by its full
    // path: without it the program opens the area beside itself, the copy's,
    // and leaves the build's area to the other tests.
    fs::remove(app / "varnel" / "d2019b6.ini");
    if (prepare) prepare(programDir_);
    report_ = (fs::path(scratch_) / "focus.txt").string();
    log_ = (fs::path(scratch_) / "program.log").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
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
    process_.stop();
    if (!scratch_.empty() && std::getenv("VARNEL_DESKTOP_KEEP") == nullptr) {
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
        } else if (kind == "hidden") {
            std::string name;
            words >> name;
            ++hidden_[name];
        } else if (kind == "focus") {
            words >> focusWindow_ >> focusControl_;
        }
    }
}

FocusState ProgramUnderTest::state() {
    readReport();
    FocusState s;
    const unsigned long id = desktop_.activeWindow();
    if (id != 0) {
        const auto w = windows_.find(id);
        s.active = w != windows_.end() ? w->second : "(window " + std::to_string(id) + ")";
    }
    s.window = focusWindow_;
    s.control = focusControl_;
    return s;
}

bool ProgramUnderTest::waitFor(const std::function<bool(const FocusState&)>& pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (pred(state())) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

int ProgramUnderTest::timesHidden(const std::string& name) {
    readReport();
    return hidden_[name];
}

std::string ProgramUnderTest::output() const {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace desktoptest
