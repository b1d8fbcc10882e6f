#pragma once
// Numeric conversions and arithmetic with the runtime's rules: Int floors, Fix
// truncates, CInt/CLng round half to even, "\" and Mod round their operands to
// Long first, overflow raises 6 and division by zero raises 11.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

double Int(double x);   // floor
double Fix(double x);   // truncate toward zero

int16_t CInt(double x); // half to even; outside Integer raises 6
int32_t CLng(double x); // half to even; outside Long raises 6
uint8_t CByte(double x);

int32_t IntDiv(double a, double b); // a \ b; 0 divisor raises 11
int32_t Mod(double a, double b);    // a Mod b, sign of the dividend; 0 divisor raises 11

int16_t checkInteger(int64_t v);    // raises 6 outside -32768..32767
int32_t checkLong(int64_t v);       // raises 6 outside Long
double checkDouble(double v);       // raises 6 on infinity or NaN

double divide(double a, double b);  // a / b; b == 0 raises 11 (0/0 too)
float toSingle(double x);           // raises 6 when the value does not fit a Single

// Val: leading blanks (and blanks, tabs, line feeds anywhere) are skipped,
// reading stops at the first character that cannot continue a number; sign,
// decimals, exponent "E"/"D", "&H" hex and "&O" octal; "" gives 0.
double Val(std::string_view s);

// Decimal text of a Double with at most 15 significant digits, no leading
// blank, no trailing zero decimals, E notation where the runtime uses it
// ("1E+16", "1.23456789012346E+17", "1E-05").
std::string NumText(double x);
// Text of a Single (7 significant digits).
std::string NumText(float x);
// Whole numbers (Integer, Long) read as they are.
template <std::integral T>
std::string NumText(T x) {
    return NumText(static_cast<double>(x));
}

// Str$: NumText with a leading blank for values that are not negative and
// without the 0 before the decimal point (" .25").
std::string Str(double x);
std::string Str(float x);
template <std::integral T>
std::string Str(T x) {
    return Str(static_cast<double>(x));
}

// Format$ with a number pattern of "#", "0", ",", "." and literal text.
// Rounds half away from zero to the pattern's decimals (counted on the
// 15-significant-digit text, so 1.005 rounds to 1.01); every integer digit is
// shown, at least as many as the integer part has "0"; a "," between integer
// positions groups by thousands; "#" decimals drop trailing zeros but the
// point stays. A value that rounds to zero gets no minus sign. Other
// characters before the first or after the last position are kept as text.
std::string Format(double x, std::string_view pattern);

// Plain fixed decimals, half away from zero ("0.00" style, no grouping).
std::string FormatFixed(double x, int decimals);

// Format$ of a text with "@" positions: a shorter text is right-aligned in
// the positions with blanks in front, a longer one is kept whole. Positions
// count characters. Other characters of the pattern stand as they are.
std::string FormatText(std::string_view utf8, std::string_view pattern);

// Index into a table declared (lower To upper): the offset from lower, or 9
// when the index lies outside.
size_t checkIndex(int64_t index, int64_t lower, int64_t upper);

}  // namespace vb
