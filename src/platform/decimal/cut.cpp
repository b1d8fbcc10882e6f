#include "platform/decimal/cut.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/decimal/powers.h"
#include "platform/vb/error.h"

namespace dec {

Decimal powerOfTen(int n) {
    if (n < -28 || n > 28) vb::raise(vb::err::Overflow);
    static const auto table = [] {
        std::array<Decimal, 57> t;
        for (int k = -28; k <= 28; ++k)
            t[static_cast<std::size_t>(k + 28)] =
                k >= 0 ? Decimal::fromString("1" + std::string(static_cast<std::size_t>(k), '0'))
                       : Decimal::fromString("0." + std::string(static_cast<std::size_t>(-k - 1), '0') + "1");
        return t;
    }();
    return table[static_cast<std::size_t>(n + 28)];
}

bool Cut::inIntegers(const Decimal& x, int decimals, Decimal& out) const {
    using powers::u128;
    constexpr int kMaxScale = 28;
    // x × 10^decimals as mag / 10^scale, exact and within 2^96 - 1.
    u128 mag = x.mag_;
    int scale = x.scale_;
    bool negative = x.neg_;
    if (decimals >= 0) {
        if (mag > powers::mostTimesTen(decimals)) return false;
        mag *= powers::ten(decimals);
    } else {
        scale -= decimals;
        if (scale > kMaxScale) return false;
    }
    if (mode_ == Mode::IntPlus) {
        // The bias added at the decimals of the finer of the two, where
        // the sum is exact and in range.
        const int common = scale > bias_.scale_ ? scale : bias_.scale_;
        if (mag > powers::mostTimesTen(common - scale) ||
            bias_.mag_ > powers::mostTimesTen(common - bias_.scale_))
            return false;
        const u128 a = mag * powers::ten(common - scale);
        const u128 b = bias_.mag_ * powers::ten(common - bias_.scale_);
        if (negative == bias_.neg_) {
            mag = a + b;  // below 2^97
            if (mag > powers::mostTimesTen(0)) return false;
        } else if (a >= b) {
            mag = a - b;
        } else {
            mag = b - a;
            negative = bias_.neg_;
        }
        scale = common;
    }
    u128 rest = 0;
    u128 whole = powers::divideByTen(mag, scale, rest);
    negative = negative && mag != 0;
    bool next = false;  // the next whole number away from zero
    switch (mode_) {
        case Mode::Down:
        case Mode::IntPlus: next = negative && rest != 0; break;
        case Mode::TowardZero: break;
        case Mode::Up: next = rest != 0; break;
        case Mode::HalfUp: next = scale > 0 && rest >= 5 * powers::ten(scale - 1); break;
        case Mode::HalfEven: {
            const u128 half = scale > 0 ? 5 * powers::ten(scale - 1) : 0;
            next = scale > 0 && (rest > half || (rest == half && (whole & 1) != 0));
            break;
        }
    }
    if (next) ++whole;  // below 2^96 - 1: the fraction made it at most a tenth of 2^96
    // Back to the figure's own place: tens, hundreds … or decimals.
    if (decimals >= 0) {
        out = Decimal(negative, whole, decimals);
        return true;
    }
    if (whole > powers::mostTimesTen(-decimals)) return false;
    out = Decimal(negative, whole * powers::ten(-decimals), 0);
    return true;
}

Decimal Cut::operator()(const Decimal& x, int decimals) const {
    if (decimals < -28 || decimals > 28) vb::raise(vb::err::Overflow);
    if (Decimal out; inIntegers(x, decimals, out)) return out;
    // Scaled so that the cut falls on whole numbers: exact, a shift of the
    // decimal point.
    const Decimal y = x * powerOfTen(decimals);
    Decimal whole;
    switch (mode_) {
        case Mode::Down: whole = y.floor(); break;
        case Mode::TowardZero: whole = y.fix(); break;
        case Mode::Up:
            whole = y.fix();
            if (whole != y) whole = y.isNegative() ? whole - Decimal::fromInt(1) : whole + Decimal::fromInt(1);
            break;
        case Mode::HalfUp: whole = y.roundHalfAway(0); break;
        case Mode::HalfEven: whole = y.round(0); break;
        case Mode::IntPlus: whole = (y + bias_).floor(); break;
    }
    return whole * powerOfTen(-decimals);
}

}  // namespace dec

namespace dec {

double Cut::ofShown(double x, int decimals) const {
    // A whole figure below 10^15 is the decimal its text shows; cut to tens
    // … 10^15 it stays a whole figure, exact as a Double while below 2^53,
    // and to decimals it stays as it is (but for a bias).
    if (decimals >= -15 && decimals <= 28 && std::fabs(x) < 1e15) {
        const auto whole = static_cast<int64_t>(x);  // cut: a test whether the Double is whole; nothing is cut
        if (static_cast<double>(whole) == x && (decimals < 0 || mode_ != Mode::IntPlus)) {
            if (decimals >= 0) return x + 0.0;  // no -0
            if (int64_t steps = 0; wholeSteps(whole, -decimals, steps)) {
                const auto cut = static_cast<__int128>(steps) * static_cast<int64_t>(powers::ten(-decimals));
                constexpr __int128 kExact = static_cast<__int128>(1) << 53;
                if (cut < kExact && cut > -kExact) return static_cast<double>(static_cast<int64_t>(cut));
            }
        }
    }
    return (*this)(Decimal::fromDouble(x), decimals).toDouble();
}

bool Cut::wholeSteps(int64_t whole, int places, int64_t& steps) const {
    const auto unit = static_cast<int64_t>(powers::ten(places));  // up to 10^15
    steps = whole / unit;
    const int64_t rest = whole % unit;  // with the figure's sign
    const int64_t away = whole < 0 ? -1 : 1;
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    switch (mode_) {
        case Mode::Down: steps -= rest < 0 ? 1 : 0; return true;
        case Mode::TowardZero: return true;
        case Mode::Up: steps += rest != 0 ? away : 0; return true;
        case Mode::HalfUp: steps += twice >= unit ? away : 0; return true;
        case Mode::HalfEven: steps += twice > unit || (twice == unit && steps % 2 != 0) ? away : 0; return true;
        case Mode::IntPlus: {
            // floor(whole / unit + bias), the bias ±B / 10^b: floor of
            // (whole × 10^b ± B × unit) / (unit × 10^b), all below 2^115.
            // The general way adds the two at the finer one's decimals and
            // rounds a sum past 2^96 there, so such a sum takes that way.
            using powers::u128;
            if (bias_.mag_ >= (static_cast<u128>(1) << 63) || bias_.scale_ > 18) return false;
            const int common = places > bias_.scale_ ? places : bias_.scale_;
            const u128 magnitude = static_cast<u128>(whole < 0 ? -whole : whole) * powers::ten(common - places) +
                                   bias_.mag_ * powers::ten(common - bias_.scale_);
            if (magnitude >= (static_cast<u128>(1) << 96)) return false;
            using i128 = __int128;
            const auto tenB = static_cast<i128>(powers::ten(bias_.scale_));
            const i128 b = static_cast<i128>(bias_.mag_) * unit;
            const i128 num = static_cast<i128>(whole) * tenB + (bias_.neg_ ? -b : b);
            const i128 den = static_cast<i128>(unit) * tenB;
            i128 q = num / den;
            if (num % den != 0 && num < 0) --q;
            if (q > INT64_MAX / 2 || q < INT64_MIN / 2) return false;
            steps = static_cast<int64_t>(q);
            return true;
        }
    }
    return false;
}

}  // namespace dec
