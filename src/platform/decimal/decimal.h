#pragma once
// Decimal with 28 significant digits: a 96-bit magnitude with a scale of
// 0..28 decimals, as the runtime's Decimal. Exact sums and products of
// amounts; quotients rounded to 28 significant digits (half to even).
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/decimal/currency.h"
#include "platform/vb/single.h"

namespace dec {

class Cut;

class Decimal {
public:
    Decimal() = default;

    static Decimal fromInt(int64_t v);
    // The decimal the double's 15-significant-digit text shows (found
    // without the text), so 0.29 is exactly 0.29. Infinity and NaN raise 6.
    static Decimal fromDouble(double v);
    // A Single as the decimal it shows, its 7-significant-digit text: 1.05f
    // is 1.05 and 9.2f is 9.2, not the binary 1.0499999523… and
    // 9.1999998…. A Single rate, factor or limit enters a money product this
    // way, so a percentage that makes a whole figure gives that figure.
    // Infinity and NaN raise 6.
    static Decimal fromSingle(float v);
    // A stored Single (a rate, factor, ratio or limit) the same way: the one
    // way such a field enters a money product.
    static Decimal fromSingle(vb::Single v);
    // A Currency as it is: its four decimals, exactly.
    static Decimal fromCurrency(const Currency& c);
    // Plain decimal text ("-12.340", "1E+3" too); 13 when it is not a number, 6 when too large.
    static Decimal fromString(std::string_view s);

    double toDouble() const;
    std::string toString() const;   // no trailing zero decimals, "-" for negatives
    int scale() const { return scale_; }
    bool isZero() const { return mag_ == 0; }
    bool isNegative() const { return neg_ && mag_ != 0; }

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    Decimal operator/(const Decimal& o) const;   // 11 on zero divisor, 6 on overflow
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

    Decimal floor() const;              // Int
    Decimal fix() const;                // Fix
    Decimal round(int decimals) const;  // half to even
    Decimal roundHalfAway(int decimals) const;  // half away from zero

private:
    using u128 = unsigned __int128;
    Decimal(bool neg, u128 mag, int scale);
    static Decimal make(bool neg, u128 mag, int scale);  // checks the 96-bit limit
    bool neg_ = false;
    u128 mag_ = 0;
    int scale_ = 0;
    friend struct DecimalOps;
    friend class Cut;  // cuts a magnitude in place where the figures allow
};

}  // namespace dec
