#include "platform/text/fixed_field.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace fixed_field_test {

TEST(FixedField, FitBytesNeverSplitsADoubleByteCharacter) {
    // 15 full-width characters plus one more: 32 bytes, with 31 a half character.
    std::string full;
    for (int i = 0; i < 16; ++i) full += "工";
    std::string fitted = text::fitBytes(full, 31);
    ASSERT_EQ(fitted.size(), 31u);
    EXPECT_EQ(fitted.back(), ' ');
    EXPECT_EQ(text::fromCp932(fitted.substr(0, 30)), full.substr(0, 15 * 3));

    // 31 bytes of text (one half-width letter first) into 30: the last
    // full-width character would be split, so it goes and a blank stands.
    std::string odd = "A" + full.substr(0, 15 * 3);
    ASSERT_EQ(text::byteWidth(odd), 31);
    fitted = text::fitBytes(odd, 30);
    ASSERT_EQ(fitted.size(), 30u);
    EXPECT_EQ(fitted.substr(29), " ");
    EXPECT_EQ(text::fromCp932(fitted), "A" + full.substr(0, 14 * 3) + " ");
}

TEST(FixedField, FitBytesPadsAndCuts) {
    const struct {
        const char* in;
        int width;
        const char* out;  // UTF-8 of the fitted bytes
    } cases[] = {
        {"", 4, "    "},           {"AB", 4, "AB  "},        {"ABCDEF", 4, "ABCD"},
        {"ｱｲｳ", 2, "ｱｲ"},          {"土木", 4, "土木"},       {"土木", 3, "土 "},
        {"土木", 1, " "},          {"A土", 2, "A "},          {"abc", 0, ""},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.in);
        std::string bytes = text::fitBytes(c.in, c.width);
        EXPECT_EQ(static_cast<int>(bytes.size()), c.width);
        EXPECT_EQ(text::fromCp932(bytes), c.out);
        EXPECT_EQ(text::fitText(c.in, c.width), c.out);
    }
    // Every ASCII character, the backslash and the tilde included, is stored as its own byte.
    std::string ascii;
    for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
    EXPECT_EQ(text::fitBytes(ascii, 130), ascii + "   ");
    EXPECT_EQ(text::fitBytes(ascii, 92), ascii.substr(0, 92));
}

TEST(FixedField, CutToWidthKeepsWholeCharacters) {
    EXPECT_EQ(text::cutToWidth("土木工事", 5), "土木");
    EXPECT_EQ(text::cutToWidth("土木工事", 8), "土木工事");
    EXPECT_EQ(text::cutToWidth("A土木", 2), "A");
    EXPECT_EQ(text::cutToWidth("abc", 0), "");
    EXPECT_EQ(text::cutToWidth("ab ", 10), "ab ");
    // Characters CP932 cannot hold are kept in memory and count one byte.
    EXPECT_EQ(text::cutToWidth("한국어", 2), "한국");
    EXPECT_EQ(text::fitText("한", 3), "한  ");
    EXPECT_EQ(text::fitBytes("한", 3), "?  ");
}

TEST(FixedField, FieldTextKeepsBlanks) {
    EXPECT_EQ(text::fieldText(text::fitBytes("単価", 8)), "単価    ");
}

TEST(FixedField, TrimOnlyHalfWidthBlanks) {
    EXPECT_EQ(text::rtrimBlanks("  a b  "), "  a b");
    EXPECT_EQ(text::ltrimBlanks("  a b  "), "a b  ");
    EXPECT_EQ(text::trimBlanks("  a b  "), "a b");
    EXPECT_EQ(text::trimBlanks("   "), "");
    // U+3000 and tabs are not blanks for Trim.
    EXPECT_EQ(text::trimBlanks("　a　 "), "　a　");
    EXPECT_EQ(text::rtrimBlanks("a\t "), "a\t");
}

}  // namespace
