// Group 7's condition rules on a model of the form's boxes: names and
// specifications, the boxes the answers hide, empty, preset or force, the
// failures, and the codes the computation reads afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/groups/group07_conditions.h"

namespace {

using namespace calc::group7;

// A panel of `count` boxes; option i of condition k reads "k-i" (option 0 is
// "k-1"), condition 8 of item 1 carries six trailing characters to cut.
CondPanel panel(int item, int count) {
    CondPanel p;
    p.item = item;
    p.boxes.resize(static_cast<std::size_t>(count));
    p.codes.assign(static_cast<std::size_t>(count), 0);
    for (int k = 0; k < count; ++k) {
        std::vector<std::string> list;
        for (int i = 1; i <= 20; ++i) list.push_back(std::to_string(k) + "-" + std::to_string(i));
        p.options.push_back(list);
    }
    return p;
}

ChangeEnd set(CondPanel& p, int k, const std::string& text) {
    p.boxes[static_cast<std::size_t>(k)].text = text;
    return ConditionChanged(p, k);
}

const CondBox& box(const CondPanel& p, int k) { return p.boxes[static_cast<std::size_t>(k)]; }

TEST(Group7Conditions, ItemOneNameUnitAndForcedCodes) {
    CondPanel p = panel(1, 10);
    p.options[8][2] = "異形棒鋼ＳＤ３４５０";  // 10 characters: 4 stay
    p.boxes[2].text = "1";
    p.boxes[1].text = "6";
    EXPECT_EQ(set(p, 8, "3"), ChangeEnd::Compute);
    EXPECT_EQ(p.name, "市場単価 鉄筋工 異形棒鋼");
    EXPECT_EQ(p.spec, "2-1");  // option 6 of condition 1 adds nothing
    EXPECT_EQ(p.unit, "ｔ  ");
    EXPECT_EQ(p.rowPicks, 1);

    set(p, 9, "2");
    EXPECT_EQ(p.unit, "Kg  ");

    // Condition 0 at 2 hides box 1 and writes 6 into it: the code priced is 6.
    p.boxes[1].text = "3";
    p.boxes[1].label = "1-3";
    set(p, 0, "2");
    EXPECT_FALSE(box(p, 1).visible);
    EXPECT_EQ(box(p, 1).text, "6");
    EXPECT_EQ(box(p, 1).label, "1-3");
    EXPECT_EQ(ComputedCodes(p)[1], 6);

    // Condition 4 at 1 forces box 5 to 2 (handled in full, unit included).
    set(p, 4, "1");
    EXPECT_EQ(box(p, 5).text, "2");
    // Condition 5 at 1 forces 3 and 4 to 2; with box 4 still at 1 its rule
    // would force box 5 back to 2 first.
    EXPECT_EQ(set(p, 5, "1"), ChangeEnd::Compute);
    EXPECT_EQ(box(p, 5).text, "2");
    p.boxes[4].text = "";
    set(p, 5, "1");
    EXPECT_EQ(box(p, 3).text, "2");
    EXPECT_EQ(box(p, 4).text, "2");
    EXPECT_EQ(ComputedCodes(p)[5], 1);
}

TEST(Group7Conditions, FailuresAndStops) {
    struct Case {
        const char* what;
        int item;
        int index;
        std::string text;
        std::string option8;
        ChangeEnd end;
    };
    const std::vector<Case> cases = {
        {"cleared box stops", 1, 8, "", "長い名前の選択肢です", ChangeEnd::Stopped},
        {"cut past the text", 1, 8, "1", "短い", ChangeEnd::Failed},
        {"past the option table", 1, 8, "72", "長い名前の選択肢です", ChangeEnd::Failed},
        {"past the condition's options reads empty and fails the cut", 1, 8, "30", "長い名前の選択肢です",
         ChangeEnd::Failed},
        {"item 4 has no rules", 4, 0, "0", "", ChangeEnd::Compute},
        {"item outside 1..41", 42, 0, "0", "", ChangeEnd::Compute},
    };
    for (const auto& c : cases) {
        CondPanel p = panel(c.item, 10);
        p.options[8][0] = c.option8;
        p.name = "前の名称";
        EXPECT_EQ(set(p, c.index, c.text), c.end) << c.what;
        if (c.item == 1 && c.end == ChangeEnd::Stopped) {
            EXPECT_EQ(ResultText(p), "市場単価 鉄筋工\r") << c.what;
            EXPECT_EQ(p.rowPicks, 0) << c.what;
        }
        if (c.item != 1) {
            EXPECT_EQ(p.name, "前の名称") << c.what;  // nothing rebuilt
        }
    }
}

TEST(Group7Conditions, ItemTwoBoxesByConditionsTwoThreeAndSix) {
    CondPanel p = panel(2, 11);
    for (int k = 4; k <= 10; ++k) p.boxes[static_cast<std::size_t>(k)].text = "3";
    p.boxes[3].text = "2";
    p.boxes[3].label = "実線 15cm";
    EXPECT_EQ(set(p, 2, "5"), ChangeEnd::Compute);
    EXPECT_EQ(p.name, "区画線  2-5");
    EXPECT_EQ(p.spec, "実線 15cm");  // read back from the label
    EXPECT_FALSE(box(p, 4).visible);
    EXPECT_EQ(box(p, 4).text, "");
    EXPECT_EQ(box(p, 5).text, "1");
    EXPECT_EQ(box(p, 5).label, "5-1");
    for (int k = 7; k <= 10; ++k) EXPECT_FALSE(box(p, k).visible) << k;
    EXPECT_EQ(box(p, 6).text, "1");
    EXPECT_TRUE(box(p, 6).visible);

    // Box 6 at 2 with condition 2 = 5: 7 shown empty, 8 preset, 9 and 10 hidden.
    set(p, 6, "2");
    EXPECT_TRUE(box(p, 7).visible);
    EXPECT_EQ(box(p, 7).text, "");
    EXPECT_EQ(box(p, 8).text, "1");
    EXPECT_FALSE(box(p, 9).visible);
    EXPECT_FALSE(box(p, 10).visible);

    // Condition 2 at 6 with condition 3 above 3: box 6 emptied and hidden
    // right after being preset.
    p.boxes[3].text = "4";
    set(p, 2, "6");
    EXPECT_FALSE(box(p, 6).visible);
    EXPECT_EQ(box(p, 6).text, "");
    EXPECT_EQ(ComputedCodes(p)[6], 0);
    EXPECT_EQ(p.rowPicks, 3);  // rows chosen on every change
}

TEST(Group7Conditions, ItemThreeTableByConditionZero) {
    struct Case {
        const char* c0;
        std::vector<bool> visible;     // boxes 1..5
        std::vector<std::string> text;  // boxes 1..5
    };
    const std::vector<Case> cases = {
        {"1", {false, true, true, true, true}, {"", "1", "1", "1", "1"}},
        {"15", {true, true, false, true, false}, {"", "1", "", "1", ""}},
        {"17", {false, false, false, false, false}, {"", "", "", "", ""}},
        {"18", {true, true, true, true, true}, {"9", "9", "9", "9", "9"}},
    };
    for (const auto& c : cases) {
        CondPanel p = panel(3, 6);
        for (int k = 1; k <= 5; ++k) p.boxes[static_cast<std::size_t>(k)].text = "9";
        set(p, 0, c.c0);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(box(p, k).visible, c.visible[static_cast<std::size_t>(k - 1)]) << c.c0 << " box " << k;
            EXPECT_EQ(box(p, k).text, c.text[static_cast<std::size_t>(k - 1)]) << c.c0 << " box " << k;
        }
    }
}

TEST(Group7Conditions, ItemFiveHidesAndEmptiesKeepingLabels) {
    CondPanel p = panel(5, 6);
    p.boxes[1] = {"2", true, "1-2", false};
    p.boxes[5] = {"3", true, "5-3", false};
    p.boxes[4].text = "1";
    set(p, 0, "5");
    EXPECT_EQ(p.spec, "0-5 1-2 夜間");  // built before the rule empties box 1
    for (const int k : {1, 5}) {
        EXPECT_FALSE(box(p, k).visible);
        EXPECT_EQ(box(p, k).text, "");
        EXPECT_EQ(ComputedCodes(p)[static_cast<std::size_t>(k)], 0);
    }
    EXPECT_EQ(box(p, 1).label, "1-2");
    EXPECT_EQ(box(p, 5).label, "5-3");

    set(p, 0, "4");
    EXPECT_TRUE(box(p, 1).visible);
    EXPECT_TRUE(box(p, 5).visible);
}

TEST(Group7Conditions, ComputedCodesScaleNumbersAndDropWithdrawn) {
    CondPanel p = panel(4, 3);
    p.decimals = {0, 1, 0};
    p.boxes[0].text = "3";
    p.boxes[1].text = "2.5";
    p.boxes[2] = {"7", false, "x", true};
    EXPECT_EQ(ComputedCodes(p), (std::vector<int16_t>{3, 25, 0}));
}

}  // namespace
