#include "platform/text/cp932.h"

#include <gtest/gtest.h>

namespace cp932_test {

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

struct Mapping {
    const char* utf8;
    const char* cp932Hex;
};

// Characters the stored files hold, including the ones where CP932 differs
// from plain Shift_JIS (wave dash, minus, parallel, not, cent, pound).
const Mapping kMappings[] = {
    {"㎡", "8775"},   {"㍑", "8767"},   {"ｍ3", "828D33"}, {"ｍ３", "828D8252"},
    {"　", "8140"},   {"ｱｲｳｴｵﾞ", "B1B2B3B4B5DE"},       {"①⑳", "87408753"},
    {"～", "8160"},   {"－", "817C"},   {"∥", "8161"},     {"￢", "81CA"},
    {"￠", "8191"},   {"￡", "8192"},   {"―", "815C"},     {"髙", "FBFC"},
    {"㈱№", "878A8782"}, {"\\~", "5C7E"}, {"土木工事", "937996D88D488E96"},
};

TEST(Cp932, EncodesAndDecodesByteExactly) {
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.utf8);
        std::string bytes = text::toCp932(m.utf8);
        EXPECT_EQ(hex(bytes), m.cp932Hex);
        EXPECT_EQ(text::fromCp932(bytes), m.utf8);
        EXPECT_EQ(text::byteWidth(m.utf8), static_cast<int>(bytes.size()));
    }
}

TEST(Cp932, SecondCodesOfExtendedKanjiDecode) {
    // The NEC-selected row holds a second code of the same character; it is
    // read, and written back with the code Windows writes.
    EXPECT_EQ(text::fromCp932("\xEE\xE0"), "髙");
    EXPECT_EQ(text::fromCp932("\xFB\xFC"), "髙");
}

TEST(Cp932, MixedTextRoundTrips) {
    const std::string s = "舗装工　ｱｽﾌｧﾙﾄ 100㎡ ～ ①－② ㍑ ｍ3";
    EXPECT_EQ(text::fromCp932(text::toCp932(s)), s);
}

TEST(Cp932, UnmappableCharactersBecomeOneQuestionMarkEach) {
    // Hangul, an emoji and the euro sign have no CP932 code.
    EXPECT_EQ(text::toCp932("a한b😀c€"), "a?b?c?");
    EXPECT_EQ(text::byteWidth("한😀"), 2);
    // Broken UTF-8 does not swallow the characters after it.
    EXPECT_EQ(text::toCp932("x\xE3\x81y"), "x?y");
    EXPECT_EQ(text::toCp932("\xFFz"), "?z");
}

TEST(Cp932, UndecodableBytesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(text::fromCp932(std::string("A\x80" "B", 3)), "A" + fffd + "B");
    // A lead byte at the very end, and an unassigned pair, each give one replacement.
    EXPECT_EQ(text::fromCp932("A\x82"), "A" + fffd);
    EXPECT_EQ(text::fromCp932("\x85\x40Z"), fffd + "Z");
}

TEST(Cp932, LeadBytes) {
    const struct {
        unsigned char c;
        bool lead;
    } cases[] = {{0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false}, {0xB1, false},
                 {0xDF, false}, {0xE0, true}, {0xFC, true}, {0xFD, false}, {0x41, false}};
    for (auto c : cases) EXPECT_EQ(text::isLeadByte(c.c), c.lead) << int(c.c);
}

}  // namespace
