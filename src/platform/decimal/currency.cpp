#include "platform/decimal/currency.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/decimal/decimal.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"

namespace dec {

namespace {

using i128 = __int128;

int64_t checked(i128 v) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        vb::raise(vb::err::Overflow);
    return static_cast<int64_t>(v);
}

// n / d rounded half to even (d > 0 or d < 0).
i128 divideEven(i128 n, i128 d) {
    i128 q = n / d;
    i128 r = n % d;
    if (r == 0) return q;
    i128 twice = (r < 0 ? -r : r) * 2;
    i128 ad = d < 0 ? -d : d;
    bool negative = (n < 0) != (d < 0);
    if (twice > ad || (twice == ad && (q % 2 != 0))) q += negative ? -1 : 1;
    return q;
}

}  // namespace

Currency Currency::fromDouble(double v) {
    // A value of at most four decimals well inside the range: v is the Double
    // nearest to scaled / 10^4, a decimal of at most 15 digits, so its 15-digit
    // text names that decimal exactly and the general path below gives scaled.
    if (std::fabs(v) < 1e11) {
        const double scaled = std::nearbyint(v * 10000);  // cut: a Double's own four decimals, checked by dividing back
        // cut: a Double's own four decimals, checked by dividing back
        if (scaled / 10000 == v) return fromRaw(static_cast<int64_t>(scaled));
    }
    Decimal d = Decimal::fromDouble(v).round(4) * Decimal::fromInt(10000);
    // Whole number now; its text is the scaled value.
    std::string t = d.toString();
    if (t.size() > 21) vb::raise(vb::err::Overflow);
    i128 raw = 0;
    bool neg = t[0] == '-';
    for (size_t i = neg ? 1 : 0; i < t.size(); ++i) raw = raw * 10 + (t[i] - '0');
    return fromRaw(checked(neg ? -raw : raw));
}

Currency Currency::fromInt(int64_t v) { return fromRaw(checked(static_cast<i128>(v) * 10000)); }

double Currency::toDouble() const {
    // Below 2^53 the quotient of two exact Doubles is the correctly rounded
    // value of the decimal text, as reading that text gives it.
    constexpr int64_t kExact = int64_t{1} << 53;
    if (v_ > -kExact && v_ < kExact) return v_ == 0 ? 0.0 : static_cast<double>(v_) / 10000.0;
    return vb::Val(toString());
}

std::string Currency::toString() const {
    i128 v = v_;
    bool neg = v < 0;
    if (neg) v = -v;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    while (digits.size() <= 4) digits.insert(digits.begin(), '0');
    digits.insert(digits.end() - 4, '.');
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return (neg ? "-" : "") + digits;
}

Currency Currency::operator-() const { return fromRaw(checked(-static_cast<i128>(v_))); }
Currency Currency::operator+(const Currency& o) const { return fromRaw(checked(static_cast<i128>(v_) + o.v_)); }
Currency Currency::operator-(const Currency& o) const { return fromRaw(checked(static_cast<i128>(v_) - o.v_)); }

Currency Currency::operator*(const Currency& o) const {
    return fromRaw(checked(divideEven(static_cast<i128>(v_) * o.v_, 10000)));
}

Currency Currency::operator/(const Currency& o) const {
    if (o.v_ == 0) vb::raise(vb::err::DivisionByZero);
    return fromRaw(checked(divideEven(static_cast<i128>(v_) * 10000, o.v_)));
}

}  // namespace dec
