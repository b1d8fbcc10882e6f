#pragma once
// Fixed-width text fields counted in CP932 bytes. A cut never splits a
// double-byte character: the freed byte is padded with a blank.
#include <string>
#include <string_view>

namespace text {

// Exactly `width` CP932 bytes (ready to store): the text cut at a character
// boundary and padded with half-width blanks.
std::string fitBytes(std::string_view utf8, int width);

// The same as UTF-8 text: what a fixed-length string of `width` bytes holds.
std::string fitText(std::string_view utf8, int width);

// UTF-8 text whose CP932 length is at most `width` (cut at a character
// boundary, no padding).
std::string cutToWidth(std::string_view utf8, int width);

// UTF-8 text of a stored CP932 field, as stored (no trimming).
std::string fieldText(std::string_view bytes);
// The same into `out`: most fields are ASCII or blank, the same in both
// encodings, and are copied into out's own room without a conversion.
void assignFieldText(std::string& out, std::string_view bytes);

// Drop trailing / leading and trailing half-width blanks (" " only, as RTrim
// and Trim do; U+3000 and other white space are kept).
std::string rtrimBlanks(std::string_view s);
std::string ltrimBlanks(std::string_view s);
std::string trimBlanks(std::string_view s);

}  // namespace text
