// Keyboard roads of the job form and the price-database browsers, walked on
// a real desktop: a new job registered and the form left with Alt+Q, a price
// found in each browser taken over into the job price dialog with Enter, and
// that dialog wholly on a full-HD screen.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "key_roads_fixture.h"

namespace desktoptest {

class JobAndBrowserRoads : public KeyRoads {};

// A new job, registered with 登録, is a job shown: Alt+Q (閉じる) leaves the
// form for the main menu at once, without a visit to the breakdown first.
TEST_F(JobAndBrowserRoads, ANewJobRegisteredIsLeftWithAltQ) {
    ASSERT_TRUE(openJobForm());
    key("alt+n");  // 新規: the next free number, the focus in the date box (it was in the number box)
    ASSERT_TRUE(expect("新規", "KTOROKU", "KTOROKU",
                       [](const std::string& c) { return c.find("ui::ImDate") != std::string::npos; }));
    for (int i = 0; i < 4; ++i) key("Tab");  // past 表紙項目, the two name lines, to 工種
    type("1");
    key("alt+o");
    ASSERT_TRUE(expect("登録", "KTOROKU", "KTOROKU",
                       [](const std::string& c) { return c.find("[見積作成(M)]") != std::string::npos; }));
    key("alt+q");
    EXPECT_TRUE(expect("Alt+Q after 登録", "MainMenu", "MainMenu"));
}

// In each price-database browser opened from the job price dialog, a word
// search lists its prices with the focus in the list, and Enter there takes
// the row over: the dialog comes back with the focus on its 登録. The
// reference prices (参考単価) take it as the other three do.
TEST_F(JobAndBrowserRoads, EnterInEachBrowsersFoundListTakesThePriceOver) {
    ASSERT_TRUE(openNewJobPrice());
    const struct Browser {
        const char* window;
        const char* button;
        const char* title;  // the database's name, which starts the title once the tree is built
    } browsers[] = {
        {"DBForm", "積算資料ﾃﾞｰﾀﾍﾞｰｽ参照", "積算資料データベース参照 : "},
        {"DBFormBK", "建設物価ﾃﾞｰﾀﾍﾞｰｽ参照", "建設物価データベース参照 : "},
        {"DBFormM", "機械損料ﾃﾞｰﾀﾍﾞｰｽ参照", "機械損料データベース参照 : "},
        {"DBFormG", "参考単価ﾃﾞｰﾀﾍﾞｰｽ参照", "参考単価データベース参照 : "},
    };
    for (const Browser& b : browsers) {
        SCOPED_TRACE(b.window);
        ASSERT_TRUE(tabTo("MEITANB", button(b.button)));
        key("space");
        ASSERT_TRUE(expect("the browser opened", b.window, b.window));
        // The keys wait for the tree: the build lets keys in (for its 中止)
        // and gives the focus to the tree when it ends.
        ASSERT_TRUE(builtAndTitled(b.title));
        ASSERT_TRUE(expect("the tree built", b.window, b.window,
                           [](const std::string& c) { return c.find("QTreeWidget") != std::string::npos; }));
        const std::string tree = focused();
        key("alt+s");  // 品名検索 (文字列検索): the search panel, the focus in its box
        ASSERT_TRUE(expect("Alt+S", b.window, b.window, [&](const std::string& c) { return c != tree; }));
        const std::string box = focused();
        key("Return");  // an empty text lists every price that has a name
        ASSERT_TRUE(expect("the search", b.window, b.window, [&](const std::string& c) {
            return c != box && c != tree && c.find("QTableView") != std::string::npos;
        }));
        key("Return");
        ASSERT_TRUE(expect("Enter on the first price found", "MEITANB", "MEITANB",
                           [](const std::string& c) { return c.find("[登録(O)]") != std::string::npos; }));
    }
}

// The job price dialog on a screen 1080 pixels high, the usual full-HD
// desktop, framed by the window manager.
class FullHdRoads : public JobAndBrowserRoads {
protected:
    static void SetUpTestSuite() { desktop_ = std::make_unique<XDesktop>(1920, 1080); }
};

// 臨時単価(B), which places itself at the bottom right of the screen, stands
// with its frame wholly on the screen, also with its search panel open.
TEST_F(FullHdRoads, TheJobPriceDialogStandsWhollyOnTheScreen) {
    ASSERT_TRUE(openNewJobPrice());
    const auto settledFrame = [this] {
        // The place is checked again once the frame has come: wait until it stays.
        XDesktop::Frame f, last;
        for (int i = 0; i < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            f = desktop_->frameOf(desktop_->activeWindow());
            if (i > 4 && f.left == last.left && f.top == last.top && f.right == last.right && f.bottom == last.bottom)
                break;
            last = f;
        }
        return f;
    };
    for (const char* step : {"opened", "Alt+J"}) {
        SCOPED_TRACE(step);
        if (std::string(step) == "Alt+J") {
            // The search panel opened: the focus in its box.
            const std::string box = focused();
            key("alt+j");
            ASSERT_TRUE(expect("Alt+J", "MEITANB", "MEITANB", [&](const std::string& c) { return c != box; }));
        }
        const XDesktop::Frame f = settledFrame();
        EXPECT_GE(f.left, 0);
        EXPECT_GE(f.top, 0);
        EXPECT_LE(f.right, desktop_->width());
        EXPECT_LE(f.bottom, desktop_->height());
    }
}

// 間接工事費積算 from the breakdown: KANSETU shows its statement keihiss, a
// window of its own shown after it, which the window manager makes active as
// the newer window. The statement has nothing to type into and no key leads
// back, so the keys must stay in KANSETU: Tab moves on among its controls.
TEST_F(JobAndBrowserRoads, TheIndirectCostsKeepTheKeysBesideTheirStatement) {
    const std::string breakdown = openBreakdown();
    ASSERT_FALSE(breakdown.empty());
    key("alt+k");
    // The window manager gives the keys to the statement once it has mapped
    // it; only then can the keys be said to stay in KANSETU.
    ASSERT_TRUE(program_->waitFor([&](const FocusState&) { return program_->timesFocused("keihiss") > 0; }))
        << "the window manager never gave the statement the keys";
    ASSERT_TRUE(expect("間接工事費積算", "KANSETU", "KANSETU", inGrid));
    const std::string grid = focused();
    key("Tab");
    EXPECT_TRUE(expect("Tab", "KANSETU", "KANSETU", [&](const std::string& c) { return c != grid && c != "-"; }));
}

}  // namespace desktoptest
