#pragma once
// Number cells of the grid: reading a typed or written text as a number and
// showing a number with its decimals and thousands separator.
#include <optional>
#include <string>

namespace ui {

// The number in a text such as " 1,234.5", "-.25" or "1E+15"; separators and
// surrounding blanks are ignored. Empty or anything else gives no number.
std::optional<double> parseGridNumber(const std::string& text);

// The unformatted text of a number as Value gives it: no separators, up to 15
// significant digits, no trailing zeros ("1234.5", "-0.25", "0").
std::string gridNumberValue(double v);
// A Single's text from its own 7 significant digits ("1.2" for 1.2f, never
// the Double expansion "1.20000004768372").
std::string gridNumberValue(float v);

// The shown text: rounded half away from zero to `decimals` places (0..5),
// with "," every three digits when `separator` is on ("-1,234.50").
std::string formatGridNumber(double v, int decimals, bool separator);

}  // namespace ui
