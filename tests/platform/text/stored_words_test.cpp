#include "platform/text/stored_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/text/narrow.h"
#include "platform/text/qpro.h"

namespace stored_words_test {

// What the search judged before it read stored bytes: each field decoded,
// compacted, the three joined, then matched through the width conversion.
bool decodedAnswer(const std::vector<std::string>& fields, const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& f : fields) joined += text::Compact(text::fieldText(f));
    return text::ContainsAllWords(joined, words);
}

bool storedAnswer(const std::vector<std::string>& fields, const std::vector<std::string>& words) {
    std::vector<std::string_view> views(fields.begin(), fields.end());
    return text::StoredWordMatch(words).matches(views);
}

// Name, specification and unit as stored: CP932 bytes padded to 30, 30 and 4.
std::vector<std::string> stored(const char* name, const char* spec = "", const char* unit = "") {
    return {text::fitBytes(name, 30), text::fitBytes(spec, 30), text::fitBytes(unit, 4)};
}

TEST(StoredWordMatch, AnswersAsTheDecodedFieldsDo) {
    const std::string lead = "\x82";  // the first byte of あ
    const struct {
        std::vector<std::string> fields;
        const char* words;
        bool found;
    } cases[] = {
        {stored("合板型枠", "ｺﾝｸﾘｰﾄ用"), "型枠　合板", true},
        {stored("型枠"), "型枠　合板", false},
        {stored("ＡＢＣ１"), "ABC1", true},
        {stored("ABC1"), "ＡＢＣ１", true},
        {stored("生コンクリート"), "ｺﾝｸﾘｰﾄ", true},
        {stored("ｶﾞｽ管"), "ガス", true},
        {stored("ガス管"), "カス", false},  // the voiced mark belongs to the word
        {stored("A"), "ａ", false},          // no case folding
        {stored("型枠", "合板"), "枠合", true},  // the fields join without a blank
        {stored("型枠  合板"), "枠合", false},  // one blank stays between words
        {stored("型枠  合板"), "型枠", true},
        {stored("型枠", "   合板"), "枠合", true},   // leading blanks of a field go
        {stored("型枠　合板"), "枠合", false},       // a full-width blank is no blank to squeeze
        {stored("鉄筋", "Ｄ１３", "ｔ"), "D13t", true},
        {stored("円￥", "\\100"), "\\100", true},
        {stored("型枠"), "", true},  // no words: every price
        {stored(""), "型枠", false},
        // Bytes that decode to U+FFFD: a lead byte at the end of a field, a
        // lead byte before a blank, a byte that starts no character.
        {{std::string(29, ' ') + lead, text::fitBytes("合板", 30), "    "}, "\xEF\xBF\xBD合板", true},
        {{lead + " " + text::fitBytes("型枠", 28), text::fitBytes("", 30), "    "}, "型枠", true},
        {{"\xFD" + text::fitBytes("型枠", 29), text::fitBytes("", 30), "    "}, "\xEF\xBF\xBD型枠", true},
        {{std::string(30, '\0'), std::string(30, '\0'), std::string(4, '\0')}, "型枠", false},  // never written
    };
    for (const auto& c : cases) {
        const std::vector<std::string> words = text::SplitWords(c.words);
        EXPECT_EQ(storedAnswer(c.fields, words), c.found) << c.words << " in " << text::fieldText(c.fields[0]);
        EXPECT_EQ(decodedAnswer(c.fields, words), c.found) << c.words << " in " << text::fieldText(c.fields[0]);
    }
}

// Every single byte and every double-byte character, alone and between
// others in a field, searched for by its own decoded text and by a word
// that follows it: the stored answer is the decoded one.
TEST(StoredWordMatch, EveryCharacterAnswersAsDecoded) {
    const auto check = [](const std::string& unit) {
        const std::string decoded = text::fieldText(unit);
        for (const std::string& field :
             {unit + std::string(28 - unit.size(), ' ') + "AB", "\x82\xA0" + unit + " A" + std::string(25, ' ')}) {
            const std::vector<std::string> fields = {field, text::fitBytes("x", 30), "    "};
            for (const std::string& word : {decoded, decoded + "A"}) {
                const std::vector<std::string> words = text::SplitWords(word);
                ASSERT_EQ(storedAnswer(fields, words), decodedAnswer(fields, words))
                    << "unit " << std::hex << static_cast<int>(static_cast<unsigned char>(unit[0])) << " word " << word;
            }
        }
    };
    for (int b = 1; b < 256; ++b) check(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!text::isLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
}

}  // namespace
