#pragma once
// Number and text formatting shared by every grid, list and printed document.
// The number-pattern rule itself lives in platform/vb (vb::Format); these
// operations choose the pattern and keep the columns aligned.
#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// A number with only the decimals it needs, padded so that the decimal points
// of a column line up.  `decimals`: 0 (pattern only), 1, 2, 3 (at most that many
// decimals, trailing places filled with blanks, always width + 1 + decimals
// characters) or 5 (up to five decimals, the width follows the decimals shown).
// Any other value gives "" (a caller passes -1 to leave a cell empty).
// A figure wider than the pattern is given whole, wider than the field by
// the digits it has more: the columns of a screen or a page make room for it.
std::string FormatAligned(double value, std::string_view pattern, int decimals);

// The characters FormatAligned gives a figure that fits `pattern`: the
// pattern's, with 1 to 3 decimals one for the point and the decimals more
// (with 5 decimals, the pattern's: the width follows the decimals shown).
// A figure wider than its field is given longer.
std::size_t AlignedWidth(std::string_view pattern, int decimals);

// A fixed number of decimals (0 to 3); other counts show the plain decimal
// text. Padded as FormatAligned is, and as whole.
std::string FormatFixedDecimals(double value, std::string_view pattern, int decimals);

// The decimals the value shows (its 15-significant-digit decimal: 0.7 has
// one, 1234.5 one, 1200 none), at most `most`.
int ShownDecimals(double value, int most);

// The default integer pattern.
inline std::string DefaultIntFormat() { return "#0"; }

// The decimal text of a value (at most 15 significant digits, no leading blank).
std::string TrimNumText(double value);

// Full-width digits "０".."９" become "0".."9"; everything else stays.
void ToHalfWidthDigits(std::string& text);

// Full-width blanks become blanks, then runs of blanks are squeezed
// (text::Compact).  The argument receives the squeezed text as well.
std::string SqueezeBlanks(std::string& text);

// Prepares a text for a fixed printed column of `width` half-width columns:
// with the even-spacing option (state().KintoSetting non-zero) the trimmed text
// is spread over the width (kept as it was when it cannot be spread);
// otherwise it gets three leading blanks.  Trailing blanks are dropped.
void FitJapaneseText(std::string& text, int width);

}  // namespace shell
