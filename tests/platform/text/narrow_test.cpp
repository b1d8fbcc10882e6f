/*
 * Checks the conversion of full-width characters to half-width ones and the word search that goes
 * with it. A search text is first cut into words by SplitWords, and ContainsAllWords then looks
 * for those words in a name, so that either side may be written in either width.
 */
#include "platform/text/narrow.h"

#include <gtest/gtest.h>

namespace narrow_test {

// A voiced full-width kana turns into two characters: ガ gives ｶ followed by ﾞ, so the result can
// hold more characters than the input.
TEST(Narrow, FullWidthFormsBecomeHalfWidth) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ＡＢＣ１２３ａｂｃ", "ABC123abc"},
        {"（－＋）", "(-+)"},
        {"コンクリート", "ｺﾝｸﾘｰﾄ"},
        {"ガソリン", "ｶﾞｿﾘﾝ"},
        {"パイプ", "ﾊﾟｲﾌﾟ"},
        {"ヴィラ", "ｳﾞｨﾗ"},
        {"「型枠」。", "｢型枠｣｡"},
        {"型枠　合板", "型枠 合板"},
        {"ｺﾝｸﾘｰﾄ ABC", "ｺﾝｸﾘｰﾄ ABC"},  // already half-width
        {"ひらがな漢字ヵ", "ひらがな漢字ヵ"},  // no half-width form: unchanged
    };
    for (auto c : cases) EXPECT_EQ(text::Narrow(c.in), c.out) << c.in;
}

// A run of blanks of both widths counts as one separator, and blanks at either end add nothing.
TEST(SplitWords, HalfAndFullWidthBlanksSplitAndNoEmptyWord) {
    using W = std::vector<std::string>;
    const struct {
        const char* in;
        W out;
    } cases[] = {
        {"型枠　合板", W{"型枠", "合板"}},
        {"型枠 合板  鋼製", W{"型枠", "合板", "鋼製"}},
        {"型枠　", W{"型枠"}},
        {"　型枠", W{"型枠"}},
        {"型枠 　合板", W{"型枠", "合板"}},
        {"", W{}},
        {"　", W{}},
    };
    for (const auto& c : cases) EXPECT_EQ(text::SplitWords(c.in), c.out) << c.in;
}

TEST(ContainsAllWords, MatchesThroughTheWidthConversion) {
    const struct {
        const char* search;
        const char* name;
        bool found;
    } cases[] = {
        {"型枠　合板", "合板型枠", true},
        {"型枠　合板", "型枠", false},
        {"ＡＢＣ１", "ABC1", true},
        {"ABC1", "ＡＢＣ１", true},
        {"コンクリート", "ｺﾝｸﾘｰﾄ", true},
        {"ｺﾝｸﾘｰﾄ", "生コンクリート", true},
        {"ａ", "A", false},  // no case folding
        {"a", "ABC", false},
        {"型枠　", "型枠", true},  // a trailing full-width blank adds no empty word
        {"ガス", "ｶﾞｽ管", true},
        {"カス", "ｶﾞｽ管", false},  // the voiced mark is part of the word
    };
    // The name goes first and the split search text second.
    for (auto c : cases)
        EXPECT_EQ(text::ContainsAllWords(c.name, text::SplitWords(c.search)), c.found)
            << c.search << " in " << c.name;
}

}  // namespace
