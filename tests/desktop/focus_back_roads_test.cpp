// A window that another window opened, closed on a real desktop without a
// result: the window that opened it is active again with the focus on the
// control it was opened from, and looks as it did. The roads here disable
// or hide that window meanwhile (Qt then drops its focused control), open
// from a menu (whose bar holds the keys while it is open), or close back to
// a window that opened it with a plain showing (no companion link).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "desktop_roads.h"

namespace desktoptest {

class FocusBackRoads : public DesktopRoads {};

// A job sheet's 施工ﾊﾟｯｹｰｼﾞ計算 opens the job price dialog on a new code with
// DBpack over it, the sheet disabled meanwhile; DBpack's 閉じる, then the
// dialog's 中止: the sheet is active with the focus on 施工ﾊﾟｯｹｰｼﾞ計算 (not on
// its name box, where a code typed next would be added to the sheet's name)
// and its line buttons are in sight as before. The two Tabs back into the
// lines and a typed code go into the grid. Also with a window manager busy
// while the code's Enter opens the two windows: it then maps both and hears
// every activation asked for in one go, and DBpack, opened last, stays
// active (the keys of its 閉じる must not reach the dialog under it).
TEST_F(FocusBackRoads, ThePackageRoadGivenUpGoesBackToTheSheetsButton) {
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "a busy window manager" : "a window manager at hand");
        if (!program_) {
            ASSERT_TRUE(start());
        }
        const std::string lines = openSheetOfLine4();
        ASSERT_FALSE(lines.empty());
        const std::set<std::string> lineButtons = program_->buttonsInSight("MEI_b");
        ASSERT_TRUE(std::any_of(lineButtons.begin(), lineButtons.end(),
                                [](const std::string& b) { return b.find("[前]") != std::string::npos; }))
            << "the line buttons are in sight on the sheet's code cell";
        key("shift+Tab");
        key("shift+Tab");
        ASSERT_TRUE(expect("Shift+Tab", "MEI_b", "MEI_b", button("施工ﾊﾟｯｹｰｼﾞ計算")));
        const std::string package = focused();
        key("space");
        ASSERT_TRUE(expect("施工ﾊﾟｯｹｰｼﾞ計算", "QInputDialog", "QInputDialog"));
        type("2103");
        if (busy) {
            const int shownBefore = program_->timesShown("DBpack");
            desktop_->pauseWindowManager();
            key("Return");
            const bool opened =
                program_->waitFor([&](const FocusState&) { return program_->timesShown("DBpack") > shownBefore; });
            desktop_->takeActivationRequests();
            desktop_->resumeWindowManager();
            ASSERT_TRUE(opened) << "the code's Enter opened no package window";
            // Once the window manager goes on, the program asks it for the
            // package window, and for no window under it any more.
            const unsigned long dialog = program_->windowId("MEITANB"), pack = program_->windowId("DBpack");
            std::vector<unsigned long> asked;
            EXPECT_TRUE(program_->waitFor([&](const FocusState&) {
                for (unsigned long w : desktop_->takeActivationRequests()) asked.push_back(w);
                return std::find(asked.begin(), asked.end(), pack) != asked.end();
            })) << "the package window was never asked for";
            EXPECT_EQ(std::count(asked.begin(), asked.end(), dialog), 0)
                << "the price dialog was asked for after the package window had opened over it";
        } else {
            key("Return");
        }
        ASSERT_TRUE(expect("the new code", "DBpack", "DBpack"));
        key("alt+q");
        ASSERT_TRUE(expect("DBpack 閉じる", "MEITANB", "MEITANB"));
        key("alt+n");
        ASSERT_TRUE(expectOn("臨時単価(B) 中止", "MEI_b", package));
        EXPECT_TRUE(
            program_->waitFor([&](const FocusState&) { return program_->buttonsInSight("MEI_b") == lineButtons; }))
            << "the sheet's buttons in sight differ from those before 施工ﾊﾟｯｹｰｼﾞ計算";
        key("Tab");
        key("Tab");
        ASSERT_TRUE(expectOn("Tab, Tab", "MEI_b", lines));
        type("101");
        EXPECT_TRUE(expect("a typed code", "MEI_b", "MEI_b", [&](const std::string& c) { return c != lines && inGrid(c); }))
            << "the code goes into an editor of the grid's cell";
        program_.reset();
    }
}

// パスワード登録 from the main menu's ﾃﾞｰﾀ処理 menu, closed with its 中止 or
// with Esc: the menu is active with the focus on 積算, where the keys were
// before the menu opened (not on 最新データチェック), so that the next Enter
// opens the job form.
TEST_F(FocusBackRoads, ThePasswordWindowGoesBackToTheControlTheMenuWasOpenedFrom) {
    for (const char* close : {"alt+q", "Escape"}) {
        SCOPED_TRACE(close);
        if (!program_) {
            ASSERT_TRUE(start());
        }
        key("alt+a");
        ASSERT_TRUE(expect("ﾃﾞｰﾀ処理", "MainMenu", "MainMenu",
                           [](const std::string& c) { return c.find("QMenuBar") != std::string::npos; }));
        key("p");
        ASSERT_TRUE(expect("ﾊﾟｽﾜｰﾄﾞ", "PASSET", "PASSET"));
        key(close);
        ASSERT_TRUE(expect(close, "MainMenu", "MainMenu", button("積算")));
        key("Return");
        EXPECT_TRUE(expect("Enter", "KTOROKU", "KTOROKU"));
        program_.reset();
    }
}

// 分類別訂正 from the class picker, opened with 選択確認 (Alt+O) in the small
// classes and closed: the picker has the focus in the small classes again,
// also when the correction window opened the district prices of a row
// (which disables the windows below it) and those were closed first.
TEST_F(FocusBackRoads, TheClassCorrectionGoesBackToTheSmallClasses) {
    key("alt+t");
    ASSERT_TRUE(expect("基本単価", "TANKA_MAS", "TANKA_MAS"));
    key("alt+i");
    key("r");
    ASSERT_TRUE(expect("分類別処理", "BUN_SENTAKU", "BUN_SENTAKU", inGrid));
    const std::string large = focused();
    key("Tab");
    ASSERT_TRUE(expect("Tab", "BUN_SENTAKU", "BUN_SENTAKU", [&](const std::string& c) { return c != large; }));
    const std::string middle = focused();
    key("Tab");
    ASSERT_TRUE(expect("Tab", "BUN_SENTAKU", "BUN_SENTAKU",
                       [&](const std::string& c) { return c != large && c != middle && inGrid(c); }));
    const std::string small = focused();
    for (bool throughDistrictPrices : {false, true}) {
        SCOPED_TRACE(throughDistrictPrices ? "through the district prices" : "closed at once");
        key("alt+o");
        ASSERT_TRUE(expect("選択確認", "TANKATEI", "TANKATEI", inGrid));
        if (throughDistrictPrices) {
            const std::string rows = focused();
            key("space");  // the 地区 button of the first row
            ASSERT_TRUE(expect("地区", "tankaall", "tankaall"));
            key("alt+q");
            ASSERT_TRUE(expectOn("地区 closed", "TANKATEI", rows));
        }
        key("alt+q");
        ASSERT_TRUE(expectOn("分類別訂正 closed", "BUN_SENTAKU", small));
    }
}

}  // namespace desktoptest
