// Group 7's condition rules on a model of the form's boxes: names and
// specifications, the boxes the answers hide, empty, preset or force, the
// failures, and the codes the computation reads afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/groups/group07_conditions.h"

namespace group07_conditions_test {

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
        // A text shorter than the cut adds nothing to the name; it is no
        // reason to refuse the number.
        {"a text shorter than the cut", 1, 8, "1", "短い", ChangeEnd::Compute},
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
        if (c.item == 1 && c.end == ChangeEnd::Compute) {
            EXPECT_EQ(p.name, "市場単価 鉄筋工 ") << c.what;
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

TEST(Group7Conditions, WithdrawnBoxesCountZeroAndFixedCodesCountInHiddenBoxes) {
    // Item 12: boxes 6 and 8 answered, then condition 0 at 3 withdraws them;
    // they keep their text but the codes priced are 0.
    CondPanel p = panel(12, 9);
    p.boxes[6].text = "2";
    p.boxes[8].text = "3";
    EXPECT_EQ(set(p, 0, "3"), ChangeEnd::Compute);
    EXPECT_EQ(box(p, 6).text, "2");
    EXPECT_FALSE(box(p, 6).visible);
    EXPECT_TRUE(box(p, 7).visible);
    auto codes = ComputedCodes(p);
    EXPECT_EQ(codes[6], 0);
    EXPECT_EQ(codes[8], 0);
    EXPECT_EQ(p.unit, "本  ");
    // Shown again, the old answer counts again.
    set(p, 0, "1");
    EXPECT_EQ(ComputedCodes(p)[6], 2);
    EXPECT_EQ(ComputedCodes(p)[8], 0);

    // Item 10 with condition 0 at 4: boxes 2, 5 and 6 hidden holding the
    // codes the rules fix, 1, 2 and 1; box 1 is not forced.
    CondPanel q = panel(10, 7);
    q.boxes[1].text = "2";
    set(q, 0, "4");
    codes = ComputedCodes(q);
    EXPECT_EQ((std::vector<int16_t>{codes[1], codes[2], codes[5], codes[6]}), (std::vector<int16_t>{2, 1, 2, 1}));
    for (const int k : {2, 5, 6}) EXPECT_FALSE(box(q, k).visible) << k;
    // With condition 0 at 3, box 1 is set to 1 and box 5 shown.
    set(q, 0, "3");
    EXPECT_EQ(box(q, 1).text, "1");
    EXPECT_TRUE(box(q, 5).visible);
    EXPECT_FALSE(box(q, 6).visible);
}

TEST(Group7Conditions, ItemsSixToThirteen) {
    // Item 6: condition 0 at 2 withdraws and clears 1, 3, 6 and 7; the
    // specification keeps its leading blank, trimmed on the right only.
    CondPanel p = panel(6, 8);
    for (const int k : {3, 6, 7}) p.boxes[static_cast<std::size_t>(k)].text = "2";
    p.boxes[2].text = "1";
    set(p, 0, "2");
    // Condition 2's code counts in the window condition 0 at 2 opens (9..17).
    EXPECT_EQ(ResultText(p), "市場単価 防護柵設置工土中建込\r 0-2 2-10");
    for (const int k : {1, 3, 6, 7}) {
        EXPECT_FALSE(box(p, k).visible) << k;
        EXPECT_EQ(box(p, k).text, "") << k;
    }
    set(p, 0, "1");
    EXPECT_TRUE(box(p, 1).visible);
    EXPECT_EQ(box(p, 1).text, "");

    // Item 8's unit by condition 0; 6 keeps the unit and shows boxes 1..3.
    struct UnitCase {
        const char* c0;
        const char* unit;
        bool shown;
    };
    for (const auto& c : std::vector<UnitCase>{{"2", "ｍ  ", true}, {"4", "回  ", false}, {"5", "空m3", false},
                                               {"6", "前", true}}) {
        CondPanel q = panel(8, 4);
        q.unit = "前";
        set(q, 0, c.c0);
        EXPECT_EQ(q.unit, c.unit) << c.c0;
        EXPECT_EQ(box(q, 2).visible, c.shown) << c.c0;
    }

    // Item 9: a change of box 2 never chooses the rows again.
    CondPanel r = panel(9, 3);
    set(r, 2, "1");
    EXPECT_EQ(r.rowPicks, 0);

    // Item 11: condition 0 at 7 shows 1 and hides 5; the name takes 厚 and
    // condition 1's option in the window condition 0 at 2 opens (6..8).
    CondPanel s = panel(11, 6);
    s.boxes[1].text = "3";
    set(s, 0, "7");
    EXPECT_TRUE(box(s, 1).visible);
    EXPECT_FALSE(box(s, 5).visible);
    set(s, 0, "2");
    EXPECT_EQ(s.name, "市場単価 法面工 厚1-9");

    // Item 12 with the changed box cleared still runs the rules; 14 withdraws
    // 6 to 8 and sets 本.
    CondPanel t = panel(12, 9);
    t.boxes[0].text = "14";
    EXPECT_EQ(set(t, 1, ""), ChangeEnd::Compute);
    for (const int k : {6, 7, 8}) EXPECT_FALSE(box(t, k).visible) << k;
    EXPECT_EQ(t.unit, "本  ");

    // Item 13 cleared: name and specification empty, nothing computed, rows
    // chosen again.
    CondPanel u = panel(13, 10);
    u.name = "前";
    EXPECT_EQ(set(u, 1, ""), ChangeEnd::Stopped);
    EXPECT_EQ(u.name, "");
    EXPECT_EQ(u.rowPicks, 1);
    // Option 8 with condition 2 at 7 shows only box 4.
    u.boxes[2].text = "7";
    set(u, 1, "8");
    EXPECT_TRUE(box(u, 4).visible);
    for (const int k : {5, 6, 7, 8, 9}) EXPECT_FALSE(box(u, k).visible) << k;
    EXPECT_EQ(u.name, "橋梁塗装工  1-8");
}

TEST(Group7Conditions, ItemsFourteenToTwentyThree) {
    // Item 22 reads box 0 as it stands (a fresh answer of 2 hides box 2) and
    // labels box 3 with its number and m2.
    CondPanel p = panel(22, 4);
    p.codes[0] = 5;  // an earlier computation's code must not decide
    p.boxes[3].text = "12";
    set(p, 0, "2");
    EXPECT_FALSE(box(p, 2).visible);
    EXPECT_EQ(box(p, 3).label, "12m2");
    EXPECT_EQ(p.spec, "埋設型0-2");
    EXPECT_EQ(set(p, 0, ""), ChangeEnd::Stopped);
    EXPECT_EQ(ResultText(p), "市場単価橋梁伸縮継手装置設置工\r埋設型");

    // Item 15: the restriction text follows a blank even without condition 1.
    CondPanel q = panel(15, 4);
    set(q, 2, "3");
    EXPECT_EQ(q.spec, " 制約2-3");
    set(q, 1, "4");
    EXPECT_EQ(ComputedCodes(q)[3], 0);
    EXPECT_FALSE(box(q, 3).visible);

    // Item 16: condition 0's option trimmed, then 舗装工.
    CondPanel r = panel(16, 10);
    r.options[0][1] = "溶融式  ";
    set(r, 0, "2");
    EXPECT_EQ(r.spec, "溶融式舗装工");
    for (const int k : {5, 6, 7, 8, 9}) EXPECT_FALSE(box(r, k).visible) << k;

    // Items 17 and 18: units by condition 0.
    struct UnitCase {
        int item;
        const char* c0;
        const char* unit;
    };
    for (const auto& c : std::vector<UnitCase>{{17, "4", "ｍ2 "}, {17, "9", "ｍ3 "}, {17, "1", "基  "},
                                               {18, "7", "ｍ3 "}, {18, "4", "ｍ2 "}, {18, "6", "基  "}}) {
        CondPanel u = panel(c.item, 9);
        set(u, 0, c.c0);
        EXPECT_EQ(u.unit, c.unit) << c.item << " " << c.c0;
    }

    // Item 20: with the focus on box 1, box 3 offered (0 = 2, 1 = 5) and emptied.
    CondPanel t = panel(20, 5);
    set(t, 0, "2");
    EXPECT_EQ(box(t, 1).text, "1");
    EXPECT_FALSE(box(t, 3).visible);
    t.focus = 1;
    t.boxes[3].text = "4";
    set(t, 1, "5");
    EXPECT_TRUE(box(t, 3).visible);
    EXPECT_EQ(box(t, 3).text, "");

    // Item 23: units and box 5; box 1 counts in the window condition 0 at 1 opens (8..15).
    struct Case23 {
        const char* c0;
        const char* unit;
        bool box5;
    };
    for (const auto& c : std::vector<Case23>{{"12", "個  ", false}, {"7", "個  ", false}, {"9", "枚  ", false},
                                             {"14", "枚  ", false}, {"13", "本  ", false}, {"8", "本  ", true}}) {
        CondPanel u = panel(23, 6);
        u.boxes[5] = {"2", true, "5-2", false};
        set(u, 0, c.c0);
        EXPECT_EQ(u.unit, c.unit) << c.c0;
        EXPECT_EQ(box(u, 5).visible, c.box5) << c.c0;
        if (!c.box5) {
            EXPECT_EQ(box(u, 5).label, "5-2") << c.c0;
        }
    }
    CondPanel w = panel(23, 6);
    w.boxes[0].text = "1";
    set(w, 1, "1");
    EXPECT_EQ(w.spec, "1-9");
}

TEST(Group7Conditions, ItemsTwentyFourToFortyOne) {
    // Item 24 with condition 0 at 4: box 1 hidden and emptied first, so the
    // unit is ㎡ whatever box 1 held.
    CondPanel p = panel(24, 2);
    p.boxes[1].text = "4";
    set(p, 0, "4");
    EXPECT_FALSE(box(p, 1).visible);
    EXPECT_EQ(box(p, 1).text, "");
    EXPECT_EQ(p.unit, "㎡  ");

    // Items 25 and 27 cut condition 0's option to 18 and 21 characters.
    const std::string long30 = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    struct Cut {
        int item;
        std::size_t keep;
    };
    for (const auto& c : std::vector<Cut>{{25, 18}, {27, 21}, {28, 18}}) {
        CondPanel q = panel(c.item, 4);
        q.options[0][0] = long30;
        set(q, 0, "1");
        EXPECT_EQ(q.name, "市場単価 " + long30.substr(0, c.keep * 3)) << c.item;
    }

    // Unit tables.
    struct UnitCase {
        int item;
        std::vector<std::pair<int, const char*>> boxes;  // set in order
        const char* unit;
    };
    const std::vector<UnitCase> units = {
        {25, {{1, "4"}, {0, "2"}}, "ｍ  "}, {25, {{0, "3"}}, "株  "},        {25, {{0, "1"}}, "本  "},
        {27, {{0, "7"}}, "㎡  "},           {27, {{0, "6"}}, "ｍ  "},        {29, {{1, "4"}}, "枚  "},
        {29, {{1, "3"}}, "ｍ  "},           {30, {{1, "8"}, {0, "1"}}, "箇所"}, {30, {{0, "2"}}, "ｍ  "},
        {32, {{0, "13"}}, "ｍ  "},          {32, {{0, "23"}}, "本　"},       {33, {{0, "2"}}, "箇所"},
        {33, {{0, "1"}}, "ｍ2 "},
    };
    for (const auto& c : units) {
        CondPanel u = panel(c.item, 8);
        for (const auto& [k, text] : c.boxes) set(u, k, text);
        EXPECT_EQ(u.unit, c.unit) << c.item << " " << c.boxes.back().second;
    }

    // Item 29: condition 1 at 3 shows and presets box 6 only, the others
    // hidden and emptied; the specification is read back from box 2's label.
    CondPanel r = panel(29, 8);
    for (int k = 3; k <= 7; ++k) r.boxes[static_cast<std::size_t>(k)].text = "2";
    r.boxes[2] = {"1", true, "φ300", false};
    set(r, 1, "3");
    EXPECT_EQ(r.rowPicks, 1);
    EXPECT_EQ(r.spec, "φ300");
    EXPECT_EQ(ComputedCodes(r), (std::vector<int16_t>{0, 3, 1, 0, 0, 0, 1, 0}));

    // Item 32 at 20 withdraws box 5 only; at 5 boxes 5 and 6.
    CondPanel s = panel(32, 8);
    set(s, 0, "20");
    EXPECT_FALSE(box(s, 5).visible);
    EXPECT_TRUE(box(s, 6).visible);
    set(s, 0, "5");
    EXPECT_FALSE(box(s, 6).visible);

    // Item 34's rule runs even when the change stops at the zero test.
    CondPanel t = panel(34, 6);
    t.boxes[0].text = "2";
    EXPECT_EQ(set(t, 3, ""), ChangeEnd::Stopped);
    EXPECT_FALSE(box(t, 4).visible);

    // Items 35 to 41: the name by item; 37 has no specification; 40 and 41
    // offer box 1 only with condition 0 at 2.
    CondPanel u = panel(35, 2);
    set(u, 0, "1");
    EXPECT_EQ(ResultText(u), "市場単価 組立ﾏﾝﾎｰﾙ設置工\r0-1");
    CondPanel w = panel(37, 2);
    set(w, 0, "1");
    EXPECT_EQ(w.spec, "");
    CondPanel x = panel(41, 2);
    set(x, 0, "1");
    EXPECT_FALSE(box(x, 1).visible);
    set(x, 0, "2");
    EXPECT_TRUE(box(x, 1).visible);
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
