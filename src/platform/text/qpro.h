#pragma once
// Text helpers of the old add-on library: blank squeezing, even spacing over a
// column width, and search from a position.
#include <string>
#include <string_view>

namespace text {

// Squeezes half-width blanks: leading and trailing blanks are dropped and every
// run of blanks inside the text becomes one blank (the trailing blanks of
// fixed-width fields vanish, words stay apart). Callers turn U+3000 into
// blanks first when full-width blanks should be squeezed too.
std::string Compact(std::string_view utf8);

// Spreads the characters of the text evenly over `width` half-width columns
// (CP932 bytes): the first character at the left edge, the last at the right
// edge, the free columns shared out over the gaps (later gaps get the odd
// blanks); a single character is centred. Returns UTF-8 text of exactly
// `width` CP932 bytes, or "" when the text cannot be spread (empty, or wider
// than `width`). Callers trim the text first.
std::string JKinto(int width, std::string_view utf8);

// 1-based character position of `search` in `text` at or after character
// position `start`, 0 when absent. No case folding. An empty search returns
// `start` when start is within the text (as InStr does), else 0.
int QInstr2(int start, std::string_view text, std::string_view search);

}  // namespace text
