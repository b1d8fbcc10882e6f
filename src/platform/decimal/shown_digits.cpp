#include "platform/decimal/shown_digits.h"

#include <bit>
#include <charconv>

#include "platform/decimal/powers.h"

namespace dec {

namespace {

using u128 = unsigned __int128;

uint64_t power(int k) { return static_cast<uint64_t>(powers::ten(k)); }  // k up to 19

// Drops the zeros at the end of the digits while they stand after the point.
ShownDigits withoutTrailingZeros(ShownDigits d) {
    while (d.exponent < 0 && d.digits != 0 && d.digits % 10 == 0) {
        d.digits /= 10;
        ++d.exponent;
    }
    return d;
}

// The digits of std::to_chars (scientific, precision - 1 decimals:
// "d.ddde-XX"), which rounds the same way: for the tiny, the huge and the
// subnormal.
ShownDigits byDigitsOfText(double a, int precision) {
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, precision - 1);
    ShownDigits d;
    const char* p = buf;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p != '.') d.digits = d.digits * 10 + static_cast<uint64_t>(*p - '0');
    int exp = 0;
    bool negative = false;
    if (p != r.ptr) ++p;  // the 'e'
    if (p != r.ptr && (*p == '-' || *p == '+')) negative = *p++ == '-';
    for (; p != r.ptr; ++p) exp = exp * 10 + (*p - '0');
    d.exponent = (negative ? -exp : exp) - (precision - 1);
    return withoutTrailingZeros(d);
}

// a = m × 2^e times 10^s, as its whole part q and where the rest lies
// against one half (-1 below, 0 at, 1 above); false when the exact figures
// do not fit 128 bits.
bool scaled(uint64_t m, int e, int s, u128& q, int& half) {
    if (s >= 0) {
        // A figure with a fraction (e < 0), times 10^s: m × 10^22 < 2^127.
        if (s > 22 || e >= 0 || e <= -128) return false;
        const u128 num = static_cast<u128>(m) * powers::ten(s);
        const int shift = -e;
        q = num >> shift;
        const u128 rest = num & ((static_cast<u128>(1) << shift) - 1);
        const u128 h = static_cast<u128>(1) << (shift - 1);
        half = rest < h ? -1 : rest > h ? 1 : 0;
        return true;
    }
    // A figure of more digits than shown: divided by 10^-s (and by 2^-e
    // when it has a fraction).
    if (-s > 19 || e > 40) return false;
    const u128 num = static_cast<u128>(m) << (e > 0 ? e : 0);
    const int shift = e < 0 ? -e : 0;
    if (shift > 60) return false;
    const u128 den = powers::ten(-s) << shift;  // below 2^64 × 2^60
    q = num / den;
    const u128 rest = num % den;
    const u128 twice = rest * 2;  // den < 2^124
    half = twice < den ? -1 : twice > den ? 1 : 0;
    return true;
}

// The digits by integer arithmetic; false where it does not reach.
bool byIntegers(double a, int precision, ShownDigits& out) {
    const auto bits = std::bit_cast<uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52) & 0x7ff;
    if (biased == 0) return false;  // subnormal
    const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = biased - 1075;  // a = m × 2^e
    const uint64_t limit = power(precision);
    // A whole figure below 10^precision: its own digits.
    if (e < 0 && e > -53 && (m & ((uint64_t{1} << -e) - 1)) == 0 && (m >> -e) < limit) {
        out = {m >> -e, 0};
        return true;
    }
    // 2^e2 <= a < 2^(e2 + 1), so floor(log10 a) is floor(e2 × log10 2) or
    // one more; the product below is that floor exactly for every exponent
    // of a double. With the guess one too small, a × 10^s has a digit too
    // many, and one decimal less is taken.
    const int e2 = e + 52;
    int s = precision - 1 - ((e2 * 78913) >> 18);
    u128 q = 0;
    int half = 0;
    if (!scaled(m, e, s, q, half)) return false;
    if (q >= limit && !scaled(m, e, --s, q, half)) return false;
    auto digits = static_cast<uint64_t>(q);
    // 99…95 and above go up to 10^precision, the next power's digit 1 and
    // its zeros.
    if (half > 0 || (half == 0 && (digits & 1) != 0)) ++digits;
    out = withoutTrailingZeros({digits, -s});
    return true;
}

}  // namespace

ShownDigits shownDigits(double v, int precision) {
    const double a = v < 0 ? -v : v;
    if (a == 0) return {};
    ShownDigits d;
    if (byIntegers(a, precision, d)) return d;
    return byDigitsOfText(a, precision);
}

}  // namespace dec
