/*
 * Checks three string helpers: one squeezes blanks, one spreads the characters of a text over a
 * field, and one searches from a start position. Widths are counted in CP932 bytes, while search
 * positions are counted in characters from 1.
 */
#include "platform/text/qpro.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace qpro_test {

TEST(Compact, SqueezesBlanks) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"     ", ""},
        {"abc", "abc"},
        {"abc     ", "abc"},
        {"a   b  c ", "a b c"},
        {"   lead", "lead"},
        {"土木  工事    ", "土木 工事"},
        {"全角　空白", "全角　空白"},  // U+3000 is the caller's business
    };
    for (auto c : cases) EXPECT_EQ(text::Compact(c.in), c.out) << '"' << c.in << '"';
}

// The blanks left over are shared among the gaps: 工事名 takes 6 of 9 bytes, and the 3 blanks fall as
// 1 and 2. A single character has no gap, so the blanks go around it, the odd one after it.
TEST(JKinto, SpreadsOverTheWidth) {
    const struct {
        int width;
        const char* in;
        const char* out;
    } cases[] = {
        {10, "工事", "工      事"},
        {10, "工事名", "工  事  名"},
        {9, "工事名", "工 事  名"},   // the odd blank goes to the later gap
        {6, "工事名", "工事名"},      // exact fit
        {5, "AB", "A   B"},
        {7, "ABCD", "A B C D"},
        {8, "A工", "A     工"},
        {6, "工", "  工  "},          // a single character is centred
        {5, "工", " 工  "},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.in);
        std::string spread = text::JKinto(c.width, c.in);
        EXPECT_EQ(spread, c.out);
        EXPECT_EQ(text::byteWidth(spread), c.width);
    }
}

// A text wider than the field gives an empty result, not a cut one: 工事 needs 4 bytes and gets 3.
TEST(JKinto, EmptyWhenItCannotSpread) {
    EXPECT_EQ(text::JKinto(10, ""), "");
    EXPECT_EQ(text::JKinto(3, "工事"), "");
    EXPECT_EQ(text::JKinto(0, "a"), "");
}

// Zero means not found. A start of 0 searches like 1, a start past the end finds nothing, and an
// empty search text gives back the start.
TEST(QInstr2, FindsFromAStartPosition) {
    const struct {
        int start;
        const char* text;
        const char* search;
        int pos;
    } cases[] = {
        {1, "abcabc", "c", 3},  {4, "abcabc", "c", 6},  {7, "abcabc", "c", 0},
        {1, "abc", "x", 0},     {1, "ABC", "b", 0},     {0, "abc", "a", 1},
        {1, "土木工事", "工事", 3}, {2, "工事工事", "工", 3}, {1, "", "a", 0},
        {2, "abc", "", 2},
    };
    for (auto c : cases)
        EXPECT_EQ(text::QInstr2(c.start, c.text, c.search), c.pos) << c.text << " / " << c.search << " @" << c.start;
}

}  // namespace
