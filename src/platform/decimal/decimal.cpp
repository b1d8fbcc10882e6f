#include "platform/decimal/decimal.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "platform/decimal/powers.h"
#include "platform/decimal/shown_digits.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"

namespace dec {

namespace {

using u128 = unsigned __int128;

using powers::kBelow64;
using powers::ten;

constexpr int kMaxScale = 28;
// 2^96 - 1, the largest magnitude.
const u128 kMaxMag = (static_cast<u128>(1) << 96) - 1;
// m and n brought to the same number of decimals (the larger of a and b)
// in 128 bits, when that fits: both below 2^64 and at most 19 decimals
// apart, so that neither passes 2^128 (nor their sum).
bool alignedIn128(u128 m, int a, u128 n, int b, u128& mm, u128& nn) {
    if (m >= kBelow64 || n >= kBelow64 || a - b > 19 || b - a > 19) return false;
    mm = a < b ? m * ten(b - a) : m;
    nn = b < a ? n * ten(a - b) : n;
    return true;
}

// The text of ±mag / 10^scale written backwards from `end`, as toString
// gives it; returns where it starts.
char* writeText(bool negative, u128 mag, int scale, char* end) {
    char* p = end;
    int written = 0;
    bool significant = scale == 0;  // a decimal written that is not a trailing zero
    do {
        const auto digit = static_cast<char>('0' + static_cast<int>(mag % 10));
        mag /= 10;
        if (written < scale) {
            if (significant || digit != '0') {
                *--p = digit;
                significant = true;
            }
            if (++written == scale && significant) *--p = '.';
            continue;
        }
        *--p = digit;
        ++written;
    } while (mag != 0 || written < scale + 1);
    if (negative) *--p = '-';
    return p;
}

// Unsigned integer of 256 bits, enough for a product of two magnitudes
// scaled by up to 10^28.
struct Big {
    std::array<uint32_t, 8> w{};  // little endian

    static Big of(u128 v) {
        Big b;
        for (int i = 0; i < 4; ++i) b.w[static_cast<size_t>(i)] = static_cast<uint32_t>(v >> (32 * i));
        return b;
    }
    bool fitsMag() const {
        for (size_t i = 3; i < 8; ++i)
            if (w[i]) return false;
        return true;
    }
    u128 low128() const {
        u128 v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 32) | w[static_cast<size_t>(i)];
        return v;
    }
    bool isZero() const {
        for (uint32_t x : w)
            if (x) return false;
        return true;
    }
    bool mulSmall(uint32_t m) {  // false on overflow
        uint64_t carry = 0;
        for (uint32_t& x : w) {
            uint64_t t = static_cast<uint64_t>(x) * m + carry;
            x = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        return carry == 0;
    }
    uint32_t divSmall(uint32_t d) {  // returns the remainder
        uint64_t rem = 0;
        for (int i = 7; i >= 0; --i) {
            uint64_t t = (rem << 32) | w[static_cast<size_t>(i)];
            w[static_cast<size_t>(i)] = static_cast<uint32_t>(t / d);
            rem = t % d;
        }
        return static_cast<uint32_t>(rem);
    }
    void add(const Big& o) {
        uint64_t carry = 0;
        for (size_t i = 0; i < 8; ++i) {
            uint64_t t = static_cast<uint64_t>(w[i]) + o.w[i] + carry;
            w[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
    }
    void sub(const Big& o) {  // requires *this >= o
        int64_t borrow = 0;
        for (size_t i = 0; i < 8; ++i) {
            int64_t t = static_cast<int64_t>(w[i]) - o.w[i] - borrow;
            borrow = t < 0;
            w[i] = static_cast<uint32_t>(t + (borrow ? (int64_t{1} << 32) : 0));
        }
    }
    static Big mul(const Big& a, const Big& b) {
        Big r;
        for (size_t i = 0; i < 8; ++i) {
            uint64_t carry = 0;
            if (!a.w[i]) continue;
            for (size_t j = 0; i + j < 8; ++j) {
                uint64_t t = static_cast<uint64_t>(a.w[i]) * b.w[j] + r.w[i + j] + carry;
                r.w[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
        }
        return r;
    }
    int compare(const Big& o) const {
        for (int i = 7; i >= 0; --i) {
            size_t k = static_cast<size_t>(i);
            if (w[k] != o.w[k]) return w[k] < o.w[k] ? -1 : 1;
        }
        return 0;
    }
};


}  // namespace

struct DecimalOps {
    // What normalize gives for a magnitude of 128 bits: the value itself
    // when it is in range already.
    static Decimal inRange(bool neg, u128 mag, int scale) {
        if (mag <= kMaxMag && scale >= 0 && scale <= kMaxScale) return Decimal(neg, mag, scale);
        return normalize(neg, Big::of(mag), scale);
    }

    // An exact value read from digits (mag × 10^-scale): zero and what lies
    // far below the smallest decimal are 0, far above it raises 6, the rest
    // is brought into range.
    static Decimal ofDigits(bool neg, const Big& mag, int scale) {
        if (mag.isZero()) return Decimal();
        if (scale > 200) return Decimal();  // far below the smallest decimal
        if (scale < -60) vb::raise(vb::err::Overflow);
        return normalize(neg, mag, scale);
    }
    static Decimal ofDigits(bool neg, uint64_t mag, int scale) {
        // Up to 28 decimals of a 64-bit magnitude: in range already.
        if (mag != 0 && scale >= 0 && scale <= kMaxScale) return Decimal(neg, mag, scale);
        return ofDigits(neg, Big::of(mag), scale);
    }

    // A double or a float as the decimal its text of `precision` digits shows.
    static Decimal shown(double v, int precision) {
        const ShownDigits d = shownDigits(v, precision);
        return ofDigits(v < 0, d.digits, -d.exponent);
    }

    // Brings an exact value (mag × 10^-scale) into range: at most 28 decimals
    // and a 96-bit magnitude, dropping decimals with rounding half to even.
    static Decimal normalize(bool neg, Big mag, int scale) {
        uint32_t lastDigit = 0;
        bool sticky = false;
        bool dropped = false;
        while (scale > 0 && (scale > kMaxScale || !mag.fitsMag())) {
            if (dropped) sticky = sticky || lastDigit != 0;
            lastDigit = mag.divSmall(10);
            dropped = true;
            --scale;
        }
        while (scale < 0) {  // only from texts with an exponent
            if (!mag.mulSmall(10)) vb::raise(vb::err::Overflow);
            ++scale;
        }
        if (dropped) {
            bool odd = (mag.w[0] & 1) != 0;
            if (lastDigit > 5 || (lastDigit == 5 && (sticky || odd))) {
                mag.add(Big::of(1));
                if (!mag.fitsMag() || mag.low128() > kMaxMag) {
                    if (scale == 0) vb::raise(vb::err::Overflow);
                    mag.divSmall(10);  // 2^96 ends in 6: exact enough after the carry
                    --scale;
                }
            }
        }
        if (!mag.fitsMag() || mag.low128() > kMaxMag) vb::raise(vb::err::Overflow);
        return Decimal(neg, mag.low128(), scale);
    }

    static Big scaledTo(const Decimal& d, int scale) {
        Big b = Big::of(d.mag_);
        for (int i = d.scale_; i < scale; ++i) b.mulSmall(10);
        return b;
    }
};

Decimal::Decimal(bool neg, u128 mag, int scale) : neg_(neg && mag != 0), mag_(mag), scale_(scale) {}

Decimal Decimal::make(bool neg, u128 mag, int scale) {
    return DecimalOps::normalize(neg, Big::of(mag), scale);
}

Decimal Decimal::fromInt(int64_t v) {
    bool neg = v < 0;
    u128 mag = neg ? static_cast<u128>(-(v + 1)) + 1 : static_cast<u128>(v);
    return Decimal(neg, mag, 0);
}

Decimal Decimal::fromCurrency(const Currency& c) {
    const int64_t raw = c.raw();
    const bool neg = raw < 0;
    const u128 mag = neg ? static_cast<u128>(-(raw + 1)) + 1 : static_cast<u128>(raw);
    return Decimal(neg, mag, 4);
}

Decimal Decimal::fromDouble(double v) {
    vb::checkDouble(v);
    return DecimalOps::shown(v, 15);
}

Decimal Decimal::fromSingle(float v) {
    vb::checkDouble(static_cast<double>(v));
    return DecimalOps::shown(static_cast<double>(v), 7);
}

Decimal Decimal::fromSingle(vb::Single v) { return fromSingle(v.formulaFloat()); }

Decimal Decimal::fromString(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    // The first 18 digits in 64 bits, any further ones in 256.
    uint64_t small = 0;
    bool wide = false;
    Big mag;
    int scale = 0;
    bool digits = false, point = false;
    // Digits beyond what 256 bits hold only move the scale.
    int ignored = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        digits = true;
        if (!wide) {
            if (small < 100000000000000000u) {
                small = small * 10 + static_cast<uint64_t>(c - '0');
                if (point) ++scale;
                continue;
            }
            mag = Big::of(small);
            wide = true;
        }
        Big next = mag;
        if (next.mulSmall(10) && (next.add(Big::of(static_cast<u128>(c - '0'))), next.w[7] < 0x10000000u)) {
            mag = next;
            if (point) ++scale;
        } else if (!point) {
            ++ignored;
        }
    }
    if (!digits) vb::raise(vb::err::TypeMismatch);
    int exp = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool eneg = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) eneg = s[i++] == '-';
        bool edigits = false;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            edigits = true;
            if (exp < 10000) exp = exp * 10 + (s[i] - '0');
        }
        if (!edigits) vb::raise(vb::err::TypeMismatch);
        if (eneg) exp = -exp;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    if (i != s.size()) vb::raise(vb::err::TypeMismatch);
    scale -= exp + ignored;
    if (!wide) return DecimalOps::ofDigits(neg, small, scale);
    return DecimalOps::ofDigits(neg, mag, scale);
}

double Decimal::toDouble() const {
    // Below 2^53 with at most 22 decimals the magnitude and the power of ten
    // are exact doubles, and their quotient is the correctly rounded one that
    // reading the text gives.
    if (mag_ < (static_cast<u128>(1) << 53) && scale_ < static_cast<int>(powers::kTenAsDouble.size())) {
        double v = static_cast<double>(static_cast<uint64_t>(mag_));
        if (scale_ > 0) v /= powers::kTenAsDouble[static_cast<std::size_t>(scale_)];
        return isNegative() ? -v : v;
    }
    // Otherwise the text, read correctly rounded (as vb::Val reads it).
    char buf[64];
    char* end = buf + sizeof buf;
    const char* start = writeText(isNegative(), mag_, scale_, end);
    double v = 0;
    std::from_chars(start, end, v);
    return v;
}

std::string Decimal::toString() const {
    char buf[64];
    char* end = buf + sizeof buf;
    return std::string(writeText(isNegative(), mag_, scale_, end), end);
}

Decimal Decimal::operator-() const { return Decimal(!neg_, mag_, scale_); }

Decimal Decimal::operator+(const Decimal& o) const {
    int scale = scale_ > o.scale_ ? scale_ : o.scale_;
    if (u128 a = 0, b = 0; alignedIn128(mag_, scale_, o.mag_, o.scale_, a, b)) {
        if (neg_ == o.neg_) return DecimalOps::inRange(neg_, a + b, scale);
        if (a >= b) return DecimalOps::inRange(neg_, a - b, scale);
        return DecimalOps::inRange(o.neg_, b - a, scale);
    }
    Big a = DecimalOps::scaledTo(*this, scale);
    Big b = DecimalOps::scaledTo(o, scale);
    if (neg_ == o.neg_) {
        a.add(b);
        return DecimalOps::normalize(neg_, a, scale);
    }
    if (a.compare(b) >= 0) {
        a.sub(b);
        return DecimalOps::normalize(neg_, a, scale);
    }
    b.sub(a);
    return DecimalOps::normalize(o.neg_, b, scale);
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal& o) const {
    if (mag_ < kBelow64 && o.mag_ < kBelow64) return DecimalOps::inRange(neg_ != o.neg_, mag_ * o.mag_, scale_ + o.scale_);
    Big p = Big::mul(Big::of(mag_), Big::of(o.mag_));
    return DecimalOps::normalize(neg_ != o.neg_, p, scale_ + o.scale_);
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.mag_ == 0) vb::raise(vb::err::DivisionByZero);
    bool neg = neg_ != o.neg_;
    if (mag_ == 0) return Decimal();
    // Long division, one decimal digit at a time, while the quotient fits.
    u128 q = mag_ / o.mag_;
    u128 r = mag_ % o.mag_;
    int scale = scale_ - o.scale_;
    if (q > kMaxMag) vb::raise(vb::err::Overflow);
    auto nextDigit = [&](u128& rem) {
        rem *= 10;  // rem < 2^96, so this cannot overflow
        u128 d = rem / o.mag_;
        rem %= o.mag_;
        return d;
    };
    while (scale < 0) {  // the divisor had more decimals: these digits are required
        u128 d = nextDigit(r);
        if (q > (kMaxMag - d) / 10) vb::raise(vb::err::Overflow);
        q = q * 10 + d;
        ++scale;
    }
    // By a divisor below 2^64, runs of up to 19 digits that fit whatever
    // they are ((q + 1) × 10^k - 1 within 2^96 - 1), each in one division;
    // the last digits one at a time below. Digits after an exact end are
    // zeros, dropped at the end as there.
    if (o.mag_ < kBelow64) {
        while (scale < kMaxScale && r != 0) {
            int k = 0;
            while (k < 19 && scale + k < kMaxScale && q + 1 <= powers::mostTimesTen(k + 1)) ++k;
            if (k == 0) break;
            const u128 t = r * ten(k);  // r < 2^64
            const u128 digits = t / o.mag_;
            r = t - digits * o.mag_;
            q = q * ten(k) + digits;
            scale += k;
        }
    }
    while (scale < kMaxScale && r != 0) {
        u128 save = r;
        u128 d = nextDigit(r);
        if (q > (kMaxMag - d) / 10) {
            r = save;
            break;
        }
        q = q * 10 + d;
        ++scale;
    }
    if (r != 0) {
        u128 d = nextDigit(r);
        bool odd = (q & 1) != 0;
        if (d > 5 || (d == 5 && (r != 0 || odd))) {
            if (q == kMaxMag) {
                Big b = Big::of(q);
                b.add(Big::of(1));
                return DecimalOps::normalize(neg, b, scale);
            }
            ++q;
        }
    }
    // An exact quotient carries no trailing zero decimals.
    while (scale > 0 && q != 0) {
        u128 rest = 0;
        const u128 tenth = powers::divideByTen(q, 1, rest);
        if (rest != 0) break;
        q = tenth;
        --scale;
    }
    return Decimal(neg, q, scale);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    bool an = isNegative(), bn = o.isNegative();
    if (an != bn) return an ? std::strong_ordering::less : std::strong_ordering::greater;
    int c = 0;
    if (u128 a = 0, b = 0; alignedIn128(mag_, scale_, o.mag_, o.scale_, a, b)) {
        c = a < b ? -1 : a > b ? 1 : 0;
    } else {
        int scale = scale_ > o.scale_ ? scale_ : o.scale_;
        c = DecimalOps::scaledTo(*this, scale).compare(DecimalOps::scaledTo(o, scale));
    }
    if (an) c = -c;
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

Decimal Decimal::fix() const {
    u128 rest = 0;
    return Decimal(neg_, powers::divideByTen(mag_, scale_, rest), 0);
}

Decimal Decimal::floor() const {
    u128 rest = 0;
    const u128 whole = powers::divideByTen(mag_, scale_, rest);
    // Below zero a fraction makes the next whole number down.
    if (isNegative() && rest != 0) return Decimal(true, whole + 1, 0);
    return Decimal(neg_, whole, 0);
}

Decimal Decimal::round(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals >= scale_) return *this;
    const int dropped = scale_ - decimals;
    u128 rest = 0;
    u128 m = powers::divideByTen(mag_, dropped, rest);
    const u128 half = 5 * ten(dropped - 1);
    if (rest > half || (rest == half && (m & 1) != 0)) ++m;
    return Decimal(neg_, m, decimals);
}

Decimal Decimal::roundHalfAway(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals >= scale_) return *this;
    const int dropped = scale_ - decimals;
    u128 rest = 0;
    u128 m = powers::divideByTen(mag_, dropped, rest);
    if (rest >= 5 * ten(dropped - 1)) ++m;
    return Decimal(neg_, m, decimals);
}

}  // namespace dec
