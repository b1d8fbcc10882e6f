#pragma once
// Search words and the one width conversion they are matched through: a word
// typed in full-width forms finds a name stored in half-width forms and the
// other way round. Letters keep their case.
#include <string>
#include <string_view>
#include <vector>

namespace text {

// The half-width form of the text: full-width letters, digits, symbols and the
// full-width blank become their half-width forms, katakana their half-width
// forms (a voiced or semi-voiced kana becomes the base kana and its mark, ガ →
// ｶﾞ); everything else (kanji, hiragana, kana without a half-width form)
// stays as it is.
std::string Narrow(std::string_view utf8);

// The words of a search text, split at half-width and full-width blanks. Runs
// of blanks and blanks at either end give no empty word.
std::vector<std::string> SplitWords(std::string_view utf8);

// True when every word occurs in the text, both taken in their half-width
// forms (QInstr2 from the first character). No words match every text.
bool ContainsAllWords(std::string_view text, const std::vector<std::string>& words);

}  // namespace text
