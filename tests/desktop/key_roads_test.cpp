// The keyboard roads across windows, walked on a real desktop (the fixture
// is desktop_roads.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "key_roads_fixture.h"

namespace desktoptest {

// Two searches of the breakdown that find nothing: the result list opens and
// closes at once each time, and the breakdown keeps taking keys. Whether the
// window manager maps the list before the program has read its own events
// again is a matter of timing, so the road is walked three times, each from a
// fresh start.
TEST_F(KeyRoads, BreakdownSearchesThatFindNothingLeaveTheKeysInTheBreakdown) {
    for (int walk = 1; walk <= 3; ++walk) {
        SCOPED_TRACE(walk);
        if (walk > 1) {
            ASSERT_TRUE(start());
        }
        const std::string grid = openBreakdown();
        ASSERT_FALSE(grid.empty());
        key("alt+j");
        ASSERT_TRUE(expect("Alt+J", "uchi", "uchi", [&](const std::string& c) { return c != grid; }));
        const std::string words = focused();
        type("ZZZ");
        key("Tab");
        ASSERT_TRUE(expect("Tab", "uchi", "uchi", [&](const std::string& c) { return c != words && c != grid; }));
        key("space");
        key("shift+Tab");
        ASSERT_TRUE(expectOn("Shift+Tab", "uchi", words));
        searchFindingNothing("a search for ZZZ");
        ASSERT_TRUE(expectOn("a search for ZZZ", "uchi", grid));
        key("alt+j");
        ASSERT_TRUE(expectOn("Alt+J after the first search", "uchi", words));
        type("QQQ");
        searchFindingNothing("a search for QQQ");
        ASSERT_TRUE(expectOn("a search for QQQ", "uchi", grid));
        key("alt+j");
        ASSERT_TRUE(expectOn("Alt+J after the second search", "uchi", words));
        key("Tab");
        EXPECT_TRUE(expect("Tab", "uchi", "uchi", [&](const std::string& c) { return c != words; }));
    }
}

// A window the window manager maps late, after the program hid it again,
// brings the program the echo of its own activation request for it and
// the focus-in of the window manager's focus change, as a list that closes
// at once does; which comes when is a matter of timing. Here 工事検索 is
// opened from the job form and closed, and the test hands the program one
// of them for the hidden window.

// The echo is dropped before Qt reads it: the focus never goes to the
// hidden window, and the job form's next key works.
TEST_F(KeyRoads, TheActivationEchoOfAWindowHiddenSinceIsDropped) {
    const std::string left = closeTheJobSearch();
    ASSERT_FALSE(left.empty());
    const std::vector<std::string> before = program_->focusesOnHiddenWindows();
    desktop_->sendActivationEcho(program_->windowId("KOJI_KEN"));
    key("alt+s");
    EXPECT_TRUE(expect("検索 after the echo", "KOJI_KEN", "KOJI_KEN", inGrid));
    EXPECT_EQ(program_->focusesOnHiddenWindows(), before) << "the echo put the focus on the hidden window";
}

// A focus Qt puts on the hidden window is taken back for the job form, with
// its control, and the job form's next key works.
TEST_F(KeyRoads, AFocusPutOnAWindowHiddenSinceIsTakenBack) {
    const std::string left = closeTheJobSearch();
    ASSERT_FALSE(left.empty());
    const std::size_t before = program_->focusesOnHiddenWindows().size();
    desktop_->sendFocusIn(program_->windowId("KOJI_KEN"));
    // The program took the focus-in: its focus went to the hidden window,
    // and only taking it back brings it to the job form.
    ASSERT_TRUE(
        program_->waitFor([&](const FocusState&) { return program_->focusesOnHiddenWindows().size() > before; }));
    ASSERT_TRUE(expectOn("the focus taken back", "KTOROKU", left));
    key("alt+s");
    EXPECT_TRUE(expect("検索 after the focus-in", "KOJI_KEN", "KOJI_KEN", inGrid));
}

// 工事検索 with a row marked finds no job: the list says so in a box, and
// whether the box is closed with Esc or Enter, the list closes and the keys
// are back in 工事検索's grid. The search is run a few times over, as a user
// trying other marks would: each time the list opens and closes at once.
TEST_F(KeyRoads, JobSearchThatFindsNothingGivesTheKeysBackToTheSearch) {
    for (const char* close : {"Escape", "Return"}) {
        SCOPED_TRACE(close);
        if (!program_) {
            ASSERT_TRUE(start());
        }
        ASSERT_TRUE(openJobForm());
        key("alt+s");
        ASSERT_TRUE(expect("検索", "KOJI_KEN", "KOJI_KEN", inGrid));
        const std::string grid = focused();
        key("space");
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            const int boxes = boxesShown();
            key("alt+o");
            ASSERT_TRUE(expectNewBox("検索開始", boxes));
            key(close);
            ASSERT_TRUE(expectOn(std::string("the box closed with ") + close, "KOJI_KEN", grid));
        }
        key("alt+q");
        ASSERT_TRUE(expect("Alt+Q on 工事検索", "KTOROKU", "KTOROKU"));
        program_.reset();
    }
}

// Esc on a box of each kind answers its way out (いいえ, キャンセル, OK):
// nothing is done, the window that asked is active again with the focus on
// the control the user left.
TEST_F(KeyRoads, EscOnEachKindOfBoxGoesBackToTheControlLeft) {
    ASSERT_TRUE(openJobForm());
    key("alt+z");
    // The job shown puts the focus on 見積作成, which it was not on before.
    ASSERT_TRUE(expect("直前ﾃﾞｰﾀ", "KTOROKU", "KTOROKU", button("見積作成(M)")));
    const std::string left = focused();
    struct Box {
        const char* kind;
        std::vector<const char*> keys;  // open the box
    } boxes[] = {
        {"はい/いいえ: 削除", {"alt+d"}},
        {"はい/いいえ: 設計変更", {"alt+k"}},
        {"OK/キャンセル: 機能 → 単価確定解除", {"alt+i", "Down", "Down", "Return"}},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.kind);
        const int shownBefore = boxesShown();
        for (const char* k : box.keys) key(k);
        ASSERT_TRUE(expectNewBox(box.kind, shownBefore));
        key("Escape");
        ASSERT_TRUE(expectOn("Esc", "KTOROKU", left));
    }
    // The job was neither deleted nor changed: its breakdown opens.
    key("alt+m");
    ASSERT_TRUE(expect("見積作成", "uchi", "uchi"));
    key("alt+q");
    ASSERT_TRUE(expect("閉じる", "KTOROKU", "KTOROKU"));

    // The OK box: 検索開始 with no row marked says how to mark one.
    key("alt+s");
    ASSERT_TRUE(expect("検索", "KOJI_KEN", "KOJI_KEN", inGrid));
    const std::string grid = focused();
    const int shownBefore = boxesShown();
    key("alt+o");
    ASSERT_TRUE(expectNewBox("検索開始 with nothing marked", shownBefore));
    key("Escape");
    EXPECT_TRUE(expectOn("Esc on the OK box", "KOJI_KEN", grid));
}

// A panel closed with the focus inside it gives the focus back to the
// control the user left for it: 基本単価's 単価 box, after its search panel
// (文字) is closed with its 中止.
TEST_F(KeyRoads, APanelClosedGivesTheFocusBackToTheControlLeft) {
    key("alt+t");
    // The form opens with the focus in its code box.
    ASSERT_TRUE(expect("基本単価", "TANKA_MAS", "TANKA_MAS",
                       [](const std::string& c) { return c.find("ImText") != std::string::npos; }));
    const std::string code = focused();
    type("101");
    key("Return");
    ASSERT_TRUE(expect("price 101", "TANKA_MAS", "TANKA_MAS", [&](const std::string& c) { return c != code; }));
    const std::string price = focused();
    key("alt+j");
    ASSERT_TRUE(expect("文字", "TANKA_MAS", "TANKA_MAS", [&](const std::string& c) { return c != price; }));
    // Past 単価, 明細, 検索 and 検索文字編集 to 中止; the way passes 単価, so
    // only the focus on 中止 tells that the Tabs are through.
    ASSERT_TRUE(tabTo("TANKA_MAS", button("中止")));
    key("space");
    EXPECT_TRUE(expectOn("中止", "TANKA_MAS", price));
}

// A calculation from the breakdown's 歩掛計算新規明細 to its OK: the code of
// the new sheet in the input box, the calculation menu over the new sheet,
// 舗装工's first item, an answer left out (its box closed with Esc gives
// the keys back to the box), the answers, and OK, after which the new sheet
// is active with the keys in its lines.
TEST_F(KeyRoads, ACalculationFromANewSheetToItsOk) {
    ASSERT_TRUE(openCalcMenuForANewSheet("3001"));
    for (int i = 0; i < 4; ++i) key("Down");  // 舗装工
    key("Return");
    ASSERT_TRUE(expect("the first item of 舗装工", "CAL5_1", "CAL5_1"));
    const std::string first = focused();
    const int boxes = boxesShown();
    key("Return");
    ASSERT_TRUE(expectNewBox("an answer left out", boxes));
    key("Escape");
    ASSERT_TRUE(expectOn("Esc on the box", "CAL5_1", first));
    for (int answer = 0; answer < 3; ++answer) {
        type("1");
        key("Return");
    }
    key("Return");
    key("alt+o");
    EXPECT_TRUE(expect("OK", "MEI_b", "MEI_b", inGrid));
}

// A negative number typed into a calculation box (土留工's 軽量鋼矢板 賃料
// (質量), its 延長): the minus is typed on like any key, and Enter says the
// values the box takes in a message that stays in front until it is read.
// Refused at the minus, the message was answered by the keys typed after it
// and went by unread, the box left empty.
TEST_F(KeyRoads, ANegativeNumberInACalculationBoxIsSaidWhenItIsEntered) {
    ASSERT_TRUE(openCalcMenuForANewSheet("3002"));
    for (int i = 0; i < 3; ++i) key("Down");  // 土留工
    key("Tab");                               // its items
    for (int i = 0; i < 8; ++i) key("Down");  // the ninth
    key("Return");
    ASSERT_TRUE(expect("土留工's ninth item", "CAL4_1", "CAL4_1"));
    const std::string kind = focused();
    type("1");  // 損耗区分
    key("Return");
    ASSERT_TRUE(expect("損耗区分", "CAL4_1", "CAL4_1", [&](const std::string& c) { return c != kind; }));
    const std::string length = focused();
    const int boxes = boxesShown();
    key("minus");
    type("5");
    key("Return");
    ASSERT_TRUE(expectNewBox("Enter on -5", boxes));
    key("Return");
    EXPECT_TRUE(expectOn("the message read", "CAL4_1", length));
}

// A package price from a job sheet: the breakdown's line 4 opens its sheet
// (Enter on its 明細 cell), 施工ﾊﾟｯｹｰｼﾞ計算 asks for the new price's code and
// opens DBpack over the job price dialog; the four lists are chosen with
// Down (each choice moves on to the next list, the last to 決定), 決定
// prices the package and 登録 stores it, after which the sheet is active
// with the keys in its lines, where the code has come in.
TEST_F(KeyRoads, APackagePriceFromASheetThroughThePackageWindowToItsRegistration) {
    ASSERT_FALSE(openSheetOfLine4().empty());
    key("shift+Tab");
    key("shift+Tab");
    ASSERT_TRUE(expect("Shift+Tab", "MEI_b", "MEI_b", button("施工ﾊﾟｯｹｰｼﾞ計算")));
    key("space");
    ASSERT_TRUE(expect("施工ﾊﾟｯｹｰｼﾞ計算", "QInputDialog", "QInputDialog"));
    type("2103");
    key("Return");
    ASSERT_TRUE(expect("the new code", "DBpack", "DBpack"));
    for (int i = 0; i < 4; ++i) key("Down");  // 大分類, 工種, 土質, 障害
    ASSERT_TRUE(expect("the four lists", "DBpack", "DBpack", button("決定")));
    key("space");
    ASSERT_TRUE(expect("決定", "DBpack", "DBpack", button("登録")));
    key("space");
    EXPECT_TRUE(expect("登録", "MEI_b", "MEI_b", inGrid));
}

// The question that asks whether to stop (「…印刷を中止しますか？」): the
// continuous print preview of KANSETU on a job whose whole work is gone (its
// file removed from the copy) asks it, Esc answers it and the keys are in
// the window in front, the preview, whose Alt+Q gives them back to KANSETU.
// (That Esc stops the print is shown by the print tests.)
TEST_F(KeyRoads, EscOnTheQuestionWhetherToStopLeavesTheKeysInTheWindowInFront) {
    ASSERT_TRUE(start([](const std::string& programDir) {
        std::filesystem::remove(std::filesystem::path(programDir) / "2019b6" / "ZKOJI.RDM");
    }));
    ASSERT_FALSE(openBreakdown().empty());
    // Two messages: the whole work's index made anew, and the job priced
    // alone. Each is a box shown after the keys before it.
    int boxes = boxesShown();
    key("alt+k");
    for (const char* message : {"the index made anew", "the whole work missing"}) {
        ASSERT_TRUE(expectNewBox(message, boxes));
        boxes = boxesShown();
        const int closed = program_->timesHidden("QMessageBox");
        key("Return");
        ASSERT_TRUE(
            program_->waitFor([&](const FocusState&) { return program_->timesHidden("QMessageBox") > closed; }));
    }
    ASSERT_TRUE(expect("the messages read", "KANSETU", "KANSETU", inGrid));
    const std::string grid = focused();
    boxes = boxesShown();
    key("alt+p");
    for (int i = 0; i < 3; ++i) key("Down");  // 印刷, プレビュー, 連続印刷, プレビュー
    key("Return");
    ASSERT_TRUE(expectNewBox("連続印刷 プレビュー", boxes));
    key("Escape");
    ASSERT_TRUE(expect("Esc", "tanka_p", "tanka_p"));
    key("alt+q");
    EXPECT_TRUE(expectOn("Alt+Q on the preview", "KANSETU", grid));
}

}  // namespace desktoptest
