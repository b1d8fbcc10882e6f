#pragma once
// The decimal a binary double shows in its text of so many significant
// digits (15 for a Double, 7 for a Single): its magnitude rounded to that
// many digits, half to even on the exact binary value, as printf's %.15G
// writes it. Found in integers for the figures the program meets (about
// 1E-8 up to 2^96), otherwise read from std::to_chars's digits in a buffer
// on the stack; never through a string.
#include <cstdint>

namespace dec {

struct ShownDigits {
    uint64_t digits = 0;  // at most 10^precision; 0 for zero
    int exponent = 0;     // the value is digits × 10^exponent
};

// |v| rounded to `precision` (1 to 17) significant digits; v finite. A whole
// |v| below 10^precision comes back as it is (exponent 0); otherwise the
// digits end in no 0 while the exponent is below 0, so that -exponent is the
// number of decimals the text shows.
ShownDigits shownDigits(double v, int precision);

}  // namespace dec
