// The first opening of a large price database on a real desktop: its check
// lasts long enough to show its window, which the window manager makes
// active, drawn, naming the file, with 中止; Esc stops the check, the
// browser opens nothing and says nothing, and the next opening checks the
// file again and opens it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "key_roads_fixture.h"

// Last: Xlib's macros (None, Status, …) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktoptest {

namespace fs = std::filesystem;

namespace {

// The size the sample price database is grown to: a check of it lasts some
// seconds here, long enough to outlast the half second before its window
// shows and the keys of the test; its pages are put out of the system's
// cache before each opening, so that it is read from the disk.
constexpr int64_t kDatabaseBytes = int64_t{96} << 20;

// Grows the price table 単価 of the SQLite file at `path` by copies of its
// rows until the file has `bytes`. False with the engine's message when it
// could not.
bool grow(const std::string& path, int64_t bytes, std::string& error) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) == SQLITE_OK;
    while (ok && static_cast<int64_t>(fs::file_size(path)) < bytes)
        ok = sqlite3_exec(db, "INSERT INTO 単価 SELECT * FROM 単価", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) error = db ? sqlite3_errmsg(db) : "no engine";
    sqlite3_close(db);
    return ok;
}

// Writes the file's pages out and drops them from the system's cache.
void outOfTheCache(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// How many colours the window's contents show: one for a window mapped but
// not drawn yet (its background), many once its texts, gauge and button are.
int coloursOf(const std::string& display, unsigned long window) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return 0;
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::set<unsigned long> colours;
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable) {
        if (XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                      AllPlanes, ZPixmap)) {
            for (int y = 0; y < a.height; y += 2)
                for (int x = 0; x < a.width; x += 2) colours.insert(XGetPixel(image, x, y));
            XDestroyImage(image);
        }
    }
    XCloseDisplay(d);
    return static_cast<int>(colours.size());
}

}  // namespace

class DbCheckWindow : public KeyRoads {
protected:
    void SetUp() override {
        ASSERT_FALSE(appDir().empty()) << "VARNEL_APP_DIR names the build's app folder";
        if (!desktop_->ready()) {
            if (inCi()) FAIL() << desktop_->error();
            GTEST_SKIP() << desktop_->error();
        }
        std::string error;
        const bool started = start([&](const std::string& programDir) {
            adata_ = fs::path(programDir).parent_path() / "adata";
            if (!grow((adata_ / "db201910.mdb").string(), kDatabaseBytes, error)) return;
            outOfTheCache((adata_ / "db201910.mdb").string());
        });
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_TRUE(started);
    }
    // The job price dialog's 積算資料ﾃﾞｰﾀﾍﾞｰｽ参照 pressed: DBForm opens its database.
    bool openThePublishedBrowser() {
        if (!tabTo("MEITANB", button("積算資料ﾃﾞｰﾀﾍﾞｰｽ参照"))) return false;
        key("space");
        return true;
    }
    // Waits for the check's window, shown for the `n`th time, active with
    // the keys on its 中止.
    bool checkWindowUp(int n) {
        const bool up = program_->waitFor(
            [&](const FocusState& s) {
                return program_->timesShown("ProgressWindow") >= n && s.active == "ProgressWindow" &&
                       s.window == "ProgressWindow" && s.control.find("[中止(Esc)]") != std::string::npos;
            },
            std::chrono::milliseconds(30000));
        if (!up)
            ADD_FAILURE() << "the check's window did not come up (" << n << "): " << program_->state().describe()
                          << "; the report ends" << program_->reportTail(20);
        return up;
    }
    fs::path adata_;
};

TEST_F(DbCheckWindow, TheFirstOpeningShowsTheCheckAndEscStopsIt) {
    ASSERT_TRUE(openNewJobPrice());
    const std::string settingsBefore = bytesOf(adata_ / "dbdata2019.ini");
    const int boxes = boxesShown();
    ASSERT_TRUE(openThePublishedBrowser());
    ASSERT_TRUE(checkWindowUp(1));
    const unsigned long window = desktop_->activeWindow();
    EXPECT_EQ(desktop_->titleOf(window), "データベースの確認 : db201910.mdb");
    // Drawn while the check runs, not only mapped: its texts, gauge and button.
    bool drawn = false;
    for (int i = 0; i < 40 && !drawn; ++i) {
        drawn = coloursOf(desktop_->name(), window) > 2;
        if (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(drawn) << "the check's window was never drawn";
    EXPECT_EQ(program_->timesHidden("ProgressWindow"), 0) << "the check ended before the test could look at it";

    key("Escape");
    // The check stops, its window goes, the browser closes as after any
    // stopped opening, and the keys are back in the job price dialog.
    ASSERT_TRUE(program_->waitFor([&](const FocusState&) { return program_->timesHidden("ProgressWindow") >= 1; },
                                  std::chrono::milliseconds(10000)))
        << "Esc did not stop the check";
    EXPECT_TRUE(expect("Esc on the check", "MEITANB", "MEITANB"));
    EXPECT_GE(program_->timesHidden("DBForm"), 1) << "the browser stayed open";
    EXPECT_EQ(boxesShown(), boxes) << "a message box was shown for the user's own stop";
    EXPECT_EQ(bytesOf(adata_ / "dbdata2019.ini"), settingsBefore);

    // Opened again: the file is checked again from its start and opens.
    outOfTheCache((adata_ / "db201910.mdb").string());
    ASSERT_TRUE(openThePublishedBrowser());
    ASSERT_TRUE(checkWindowUp(2));
    EXPECT_TRUE(builtAndTitled("積算資料データベース参照 : ", 600));
    EXPECT_EQ(boxesShown(), boxes);
}

}  // namespace desktoptest
