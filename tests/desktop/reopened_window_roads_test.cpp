// A window of the main menu's data processing opened a second time in the
// session, walked on a real desktop (the program under Xvfb with openbox,
// keys sent as a keyboard sends them): it starts as on its first opening,
// with the keys in its folder box, not on the control the user left the
// last time. A folder typed and Enter then name the folder, as they did the
// first time; before, Enter pressed ＯＫ and packed the masters into the
// data area itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desktop_roads.h"

namespace desktoptest {

namespace fs = std::filesystem;

namespace {

bool inFolderBox(const std::string& c) { return c.find("ImText") != std::string::npos; }

}  // namespace

class ReopenedWindowRoads : public DesktopRoads {};

TEST_F(ReopenedWindowRoads, TheMasterWindowsOpenedAgainStartInTheirFolderBox) {
    const struct {
        const char* menuKey;  // under ﾃﾞｰﾀ処理
        const char* window;
    } windows[] = {{"u", "backmas"}, {"b", "copymas3"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening));
            key("alt+a");
            key(w.menuKey);
            ASSERT_TRUE(expect("the menu command", w.window, w.window, inFolderBox));
            // Leave it from its ＯＫ, as after a look at the choices.
            if (opening == 1) {
                ASSERT_TRUE(tabTo(w.window, button("ＯＫ")));
            }
            key("alt+q");
            ASSERT_TRUE(expect("戻る", "MainMenu", "MainMenu"));
        }
    }
}

// The master archive opened again: a folder typed and Enter take the folder
// and pack nothing; the data area holds no archive.
TEST_F(ReopenedWindowRoads, AFolderTypedInTheMasterArchiveOpenedAgainIsOnlyTaken) {
    const std::string folder = fs::path(program_->programDir()).parent_path().string() + "/masters";
    fs::create_directories(folder);
    const fs::path area = fs::path(program_->programDir()) / "2019b6";
    ASSERT_TRUE(fs::exists(area / "nM-DATA.mas"));
    key("alt+a");
    key("u");
    ASSERT_TRUE(expect("基本ﾏｽﾀｰﾃﾞｰﾀ圧縮解凍", "backmas", "backmas", inFolderBox));
    ASSERT_TRUE(tabTo("backmas", button("ＯＫ")));
    key("alt+q");
    ASSERT_TRUE(expect("戻る", "MainMenu", "MainMenu"));
    key("alt+a");
    key("u");
    ASSERT_TRUE(expect("opened again", "backmas", "backmas", inFolderBox));
    const std::string box = focused();
    key("ctrl+a");
    type(folder);
    ASSERT_TRUE(program_->waitFor([&](const FocusState& s) { return s.control == box && s.text == folder; }))
        << program_->state().describe();
    key("Return");
    // Enter took the folder and moved on to ＯＫ: the window stays, with
    // nothing packed anywhere.
    ASSERT_TRUE(expect("Enter in the folder box", "backmas", "backmas", button("ＯＫ")));
    EXPECT_FALSE(fs::exists(area / "vxdata.lzh"));
    EXPECT_FALSE(fs::exists(fs::path(folder) / "vxdata.lzh"));
    EXPECT_EQ(program_->timesShown("MainMenu"), 2) << "the window did not close back to the main menu";
}

}  // namespace desktoptest
