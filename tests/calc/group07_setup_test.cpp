// Group 7's opening of an item: every unit fills the 4-byte unit field
// exactly (a full-width character and two ASCII blanks, "ｍ3 ", "箇所"), the
// preset answers in table order and the hidden lines of the items that
// have them; an item outside 1..41 gets nothing.
#include <gtest/gtest.h>

#include "calc/groups/group07_setup.h"
#include "platform/text/cp932.h"

namespace group07_setup_test {

using calc::group7::SetupOf;

TEST(Group7Setup, UnitsFillTheUnitFieldExactly) {
    for (int item = 1; item <= 41; ++item) EXPECT_EQ(text::byteWidth(SetupOf(item).unit), 4) << item;
    struct Case {
        int item;
        const char* unit;
    };
    for (const Case& c : std::vector<Case>{{12, "本  "}, {1, "ｔ  "}, {17, "基  "}, {40, "ｍ3 "}, {41, "ｍ3 "},
                                           {35, "箇所"}, {36, "箇所"}, {5, "㎡  "}})
        EXPECT_EQ(SetupOf(c.item).unit, c.unit) << c.item;
}

TEST(Group7Setup, PresetAnswersAndHiddenLines) {
    using Answers = std::vector<std::pair<int, int>>;
    EXPECT_EQ(SetupOf(12).answers, (Answers{{3, 2}, {4, 2}, {5, 4}, {6, 3}, {7, 2}, {8, 2}}));
    // A 0 leaves the box unanswered; condition 0 itself may be preset.
    EXPECT_EQ(SetupOf(15).answers, (Answers{{0, 1}, {1, 0}, {2, 1}, {3, 2}}));
    EXPECT_EQ(SetupOf(2).hidden, (std::vector<int>{7, 8, 9, 10}));
    EXPECT_EQ(SetupOf(19).hidden, (std::vector<int>{6, 7}));
    EXPECT_EQ(SetupOf(29).hidden, (std::vector<int>{3}));
    EXPECT_TRUE(SetupOf(12).hidden.empty());
    for (const int item : {0, 42, -1}) {
        const calc::group7::ItemSetup none = SetupOf(item);
        EXPECT_TRUE(none.unit.empty() && none.answers.empty() && none.hidden.empty()) << item;
    }
}

}  // namespace
