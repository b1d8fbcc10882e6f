// Lists and boxes on the keyboard roads, walked on a real desktop (the
// program under Xvfb with openbox, keys sent as a keyboard sends them): Tab
// never chooses an entry of a list nor leaves one drawn open, and a box the
// focus enters holding a value has it selected, so that what is typed
// replaces it. The focus report says what the box with the keys holds, the
// current cell of the grid with the keys and the lists drawn open.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "desktop_roads.h"

namespace desktoptest {

namespace {

bool has(const std::string& control, const char* part) { return control.find(part) != std::string::npos; }

}  // namespace

class ListAndBoxRoads : public DesktopRoads {
protected:
    // Waits for `window` active with the keys in it and `pred` holding;
    // false, with the state seen, when that does not come.
    bool reach(const std::string& step, const std::string& window, const std::function<bool(const FocusState&)>& pred) {
        const bool reached = program_->waitFor(
            [&](const FocusState& s) { return s.active == window && s.window == window && s.control != "-" && pred(s); });
        if (!reached)
            ADD_FAILURE() << "after " << step << ": expected " << window << ", saw " << program_->state().describe()
                          << (program_->running() ? "" : " (the program ended)");
        return reached;
    }
    FocusState now() { return program_->state(); }
};

// CAL16_1 on its first item (the unit 「基」), opened from a new sheet of
// the breakdown: Tab round the form twice and Shift+Tab round it twice. The
// unit still reads 「基」 (the unit list, passed through, wrote its first
// unit into the box), no list stays drawn open once the focus has left the
// unit box and its list, and the rows grid takes the focus, its last row
// reached with Down.
TEST_F(ListAndBoxRoads, TabRoundTheCalculationFormKeepsItsUnitAndReachesItsRows) {
    key("Return");
    ASSERT_TRUE(reach("積算", "KTOROKU", [](const FocusState&) { return true; }));
    key("alt+z");
    key("alt+m");
    ASSERT_TRUE(reach("見積作成", "uchi", [](const FocusState& s) { return has(s.control, "QTableView"); }));
    for (int i = 0; i < 4; ++i) key("Tab");  // the combo box and two buttons before it
    ASSERT_TRUE(reach("Tab", "uchi", [](const FocusState& s) { return has(s.control, "[歩掛計算新規明細]"); }));
    key("space");
    ASSERT_TRUE(reach("歩掛計算新規明細", "QInputDialog", [](const FocusState&) { return true; }));
    desktop_->type("3001");
    key("Return");
    ASSERT_TRUE(reach("the new code", "CALMENU", [](const FocusState&) { return true; }));
    for (int i = 0; i < 16; ++i) key("Down");  // group 16
    key("Return");
    ASSERT_TRUE(reach("group 16, item 1", "CAL16_1", [](const FocusState& s) { return has(s.control, "ImNumber"); }));

    // To the unit box: its list opens beside it, as the form has it.
    std::string unit;
    const std::set<std::string> listsBefore = program_->openLists("CAL16_1");
    for (int i = 0; i < 12 && unit.empty(); ++i) {
        const std::string from = now().control;
        key("Tab");
        ASSERT_TRUE(reach("Tab", "CAL16_1", [&](const FocusState& s) { return s.control != from; }));
        if (has(now().control, "ImText")) unit = now().control;
    }
    ASSERT_FALSE(unit.empty()) << "Tab never reached the unit box";
    ASSERT_TRUE(reach("Tab to 単位", "CAL16_1", [&](const FocusState& s) { return s.control == unit && s.text == "基"; }));

    // Round twice each way from the unit box, one key at a time.
    std::set<std::string> grids;
    for (const char* k : {"Tab", "shift+Tab"}) {
        int back = 0;
        for (int i = 0; i < 40 && back < 2; ++i) {
            const std::string from = now().control;
            key(k);
            ASSERT_TRUE(reach(k, "CAL16_1", [&](const FocusState& s) { return s.control != from; }))
                << "the focus stayed on " << from;
            const FocusState s = now();
            if (s.control == unit) {
                ++back;
                ASSERT_TRUE(reach("the unit box again", "CAL16_1", [](const FocusState& t) { return t.text == "基"; }))
                    << "the unit changed on the way";
                continue;
            }
            if (has(s.control, "QTableView")) grids.insert(s.control);
            if (has(s.control, "QListWidget")) continue;  // the unit list itself
            std::set<std::string> open = program_->openLists("CAL16_1");
            for (const std::string& l : listsBefore) open.erase(l);
            EXPECT_EQ(open, std::set<std::string>{}) << "a list still drawn open with the focus on " << s.control;
        }
        EXPECT_EQ(back, 2) << k << " did not come round to the unit box twice";
    }

    // Both grids take the focus; the rows grid (the second) reaches its
    // tenth and last row with Down.
    ASSERT_EQ(grids.size(), 2u) << "the grids Tab reached";
    const std::string rows = *grids.rbegin();
    ASSERT_TRUE(tabTo("CAL16_1", [&](const std::string& c) { return c == rows; }, 12));
    for (int i = 0; i < 12; ++i) key("Down");
    EXPECT_TRUE(reach("Down to the last row", "CAL16_1", [&](const FocusState& s) { return s.row == 10; }));
}

// The basic master opened again keeps the code last entered in its code box;
// a code typed there replaces it instead of running on from it.
TEST_F(ListAndBoxRoads, TheBasicMasterOpenedAgainTakesANewCodeInPlaceOfTheLast) {
    key("alt+t");
    ASSERT_TRUE(reach("基本単価", "TANKA_MAS", [](const FocusState& s) { return has(s.control, "ImText"); }));
    const std::string code = now().control;
    desktop_->type("241");
    ASSERT_TRUE(reach("241", "TANKA_MAS", [&](const FocusState& s) { return s.control == code && s.text == "241"; }));
    key("Return");
    ASSERT_TRUE(reach("price 241", "TANKA_MAS", [&](const FocusState& s) { return s.control != code; }));
    key("alt+q");
    ASSERT_TRUE(reach("閉じる", "MainMenu", [](const FocusState&) { return true; }));
    key("alt+t");
    ASSERT_TRUE(reach("基本単価 again", "TANKA_MAS",
                      [&](const FocusState& s) { return s.control == code && s.text == "241"; }));
    desktop_->type("213");
    EXPECT_TRUE(reach("213 typed", "TANKA_MAS", [&](const FocusState& s) { return s.control == code && s.text == "213"; }));
}

}  // namespace desktoptest
