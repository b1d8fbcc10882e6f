// Group 15's naming: the items' names with their odd parentheses, the side
// labels by rule, and the specification keeping each part's own blanks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group15_names.h"

namespace group15_names_test {

using namespace calc::group15;

// The names are compared exactly, so evening out the parentheses or their widths breaks this test.
// Item 7 lies beyond the last item and gets an empty name.
TEST(Group15NamesTest, NamesKeepTheirOddParentheses) {
    // Item 2 opens half-width and closes full-width; item 6 never closes.
    EXPECT_EQ(ItemName(2), "木杭打設(ﾓﾝｹﾝ）");
    EXPECT_EQ(ItemName(6), "鋼矢板軽量鋼矢板打設(ｳｲﾝﾁ+ﾓﾝｹﾝ");
    EXPECT_EQ(ItemName(7), "");
}

// There are three outcomes: a label, no label because the box has no rule, and no label with
// failed set because the option number is beyond the list. Option numbers count from 1, so 2 picks
// the second entry.
TEST(Group15NamesTest, SideLabelsByRule) {
    const std::vector<std::string> options = {"φ120", "φ150"};
    struct Case {
        const char* what;
        int item, cond;
        double value;
        std::optional<std::string> label;
        bool failed;
    } cases[] = {
        {"item 6's length keeps three blanks", 6, 1, 12, "12m   ", false},
        {"a measure in metres", 3, 3, 1.5, "1.5m", false},
        {"item 4's joints in times", 4, 6, 3, "3回", false},
        {"an option", 2, 0, 2, "φ150", false},
        {"an option beyond the list", 2, 0, 3, std::nullopt, true},
        {"item 3's box 0 is left to the option pick", 3, 0, 1, std::nullopt, false},
        {"item 4's box 5 has no rule", 4, 5, 1, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool failed = false;
        EXPECT_EQ(SideLabel(c.item, c.cond, c.value, options, failed), c.label);
        EXPECT_EQ(failed, c.failed);
    }
}

// The boxes decide which parts appear and the labels supply their text. Each part brings its own
// leading blank, so item 2 without box 0 starts with one. In item 6 the label's three blanks and
// the next part's one make four. Trimming or joining with a common separator would break these
// strings.
TEST(Group15NamesTest, SpecificationKeepsEachPartsBlanks) {
    struct Case {
        const char* what;
        int item;
        std::vector<double> boxes;
        std::vector<std::string> labels;
        std::string spec;
    } cases[] = {
        {"item 2, all", 2, {1, 2, 0, 0, 0, 1}, {"A", "B", "", "", "", "C"}, "杭径 A 杭長 B C"},
        {"item 2 without box 0", 2, {0, 2, 0, 0, 0, 1}, {"", "B", "", "", "", "C"}, " 杭長 B C"},
        {"item 1, no blank before the diameter", 1, {1, 1}, {"A", "B"}, "杭長 A杭径 B"},
        {"item 5", 5, {1, 1, 2, 0, 0, 0, 1}, {"A", "x", "G", "", "", "", "D"}, "矢板長 A 規格 G D"},
        {"item 6 with its side label inside", 6, {1, 120, 0, 0, 0, 1}, {"", "12m   ", "", "", "", "E"},
         "矢板長 12m    E"},
        {"item 4 without its times", 4, {1, 1, 2, 0, 0, 0, 3}, {"A", "x", "P", "", "", "", "3回"}, "杭長 A 杭径 P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SpecOf(c.item, c.boxes, c.labels), c.spec);
    }
}

// The 14 rows of item 4 agree with the 14 quantities and lines that group15_rows_test.cpp expects
// for it.
TEST(Group15NamesTest, RowsChosenAndUnits) {
    EXPECT_TRUE(ChoosesRows(4, 7));
    EXPECT_FALSE(ChoosesRows(4, 3));
    EXPECT_TRUE(ChoosesRows(6, 1));
    EXPECT_FALSE(ChoosesRows(6, 2));
    EXPECT_EQ(UnitText(5), "日枚");
    EXPECT_EQ(RowCount(4), 14);
}

// A choice ruled out in the middle becomes a blank so that later entries keep their positions:
// with four blanks first, "5" is still the fifth. Lists may also be cut short at the end, which
// moves nothing.
TEST(Group15NamesTest, OptionListsOfferBlankOrOmit) {
    const std::vector<std::string> ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const std::string b = " ";
    struct Case {
        const char* what;
        // focus is the box whose list is wanted; c0 and c1 are the answers in boxes 0 and 1 that
        // narrow it. For item 3, kind 1, the diameters stop at the fourth entry when c1 is 4 but
        // run to the tenth when it is 5.
        int item, focus, c0, c1;
        std::vector<std::string> entries;
    } cases[] = {
        {"item 3, kind 2: four blanks first", 3, 1, 2, 0, {b, b, b, b, "5", "6", "7", "8", "9", "10"}},
        {"item 4, kind 1: all", 4, 1, 1, 0, ten},
        {"item 3, no kind: empty", 3, 1, 0, 0, {}},
        {"item 1, kind 1: three lengths", 1, 1, 1, 0, {"1", "2", "3"}},
        {"item 2, kind 1: five lengths", 2, 1, 1, 0, {"1", "2", "3", "4", "5"}},
        {"item 5 grades at 5: only 6 and 8", 5, 2, 1, 5, {b, b, b, b, b, "6", b, "8", b, b}},
        {"item 5 lengths of kind 1", 5, 1, 1, 0, {"1", "2", "3", "4", "5", "6", b, b, b, b}},
        {"item 5 grades of kind 2 at length 3", 5, 2, 2, 3, {"1", "2", "3", "4", b, b, b, b, b, b}},
        {"item 3 diameters of kind 1 at 5", 3, 2, 1, 5, {b, "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"item 3 diameters of kind 1 at 4", 3, 2, 1, 4, {b, "2", "3", "4", b, b, b, b, b, b}},
        {"item 3 diameters of kind 2 at 9", 3, 2, 2, 9, {b, b, "3", "4", b, b, b, b, b, b}},
        {"item 6: all", 6, 2, 3, 3, ten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OptionEntries(c.item, c.focus, c.c0, c.c1, ten), c.entries);
    }
}

}  // namespace
