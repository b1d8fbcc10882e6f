#include "store/sheet_amounts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/decimal/currency.h"
#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "store/mei_line_record.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace store {

namespace {

// An exact product or quotient cut down to whole yen.
double FloorYen(const dec::Decimal& x) { return dec::cut(x, 0, dec::Cut::down()).toDouble(); }

// m / 10^k for a whole m below 2^53 in magnitude, cut down to whole yen:
// the correctly rounded quotient of a whole number by a power of ten never
// crosses a whole number, so its floor is the exact one.
// cut: a whole product below 2^53 over a power of ten: its floor is exact
inline double FloorWholeOverPower(double m, double power) { return std::floor(m / power); }

// A double that is the nearest double to m / 10^k for a whole m of at most
// 15 digits enters the decimal type as exactly m / 10^k (its 15-digit text).
// Finds such m and k (k up to 8); false when the value has no such form.
bool ShortDecimal(double x, int64_t& m, int& k) {
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    // Whole values (most prices) without a division.
    // cut: whether a Double is whole: nothing is cut
    if (const double whole = std::rint(x); whole == x && std::fabs(whole) < 1e15) {
        m = static_cast<int64_t>(whole);  // cut: a whole Double below 10^15, as it is
        k = 0;
        return true;
    }
    for (k = 1; k <= 8; ++k) {
        // cut: a Double's own short decimal, checked after
        const double scaled = std::rint(x * kPowers[k]);  // as nearbyint in the default rounding mode
        if (!(std::fabs(scaled) < 1e15)) return false;
        if (scaled / kPowers[k] == x) {
            m = static_cast<int64_t>(scaled);  // cut: a Double's own short decimal, checked after
            return true;
        }
    }
    return false;
}

}  // namespace

namespace {

// A value with its short decimal form m / 10^k, when it has one.
struct ShortForm {
    double value;
    int64_t m = 0;
    int k = 0;
    bool ok = false;
    explicit ShortForm(double v) : value(v) { ok = ShortDecimal(v, m, k); }
};

// The product in the decimal type (values without a short decimal form, or
// a product past 2^53).
[[gnu::noinline]] double DecimalFloorProduct(double a, double b) {
    return FloorYen(dec::Decimal::fromDouble(a) * dec::Decimal::fromDouble(b));
}

inline double floorProduct(const ShortForm& a, const ShortForm& b) {
    // Quantities and prices of a few decimals: the decimal product m_a × m_b
    // / 10^(k_a + k_b) is formed exactly in integers, and one correctly
    // rounded division gives the Double the decimal type would convert it to.
    // A product past 64 bits is past 2^53 as well.
    int64_t p = 0;
    if (a.ok && b.ok && !__builtin_mul_overflow(a.m, b.m, &p)) {
        constexpr int64_t kExact = int64_t{1} << 53;
        if (p < kExact && p > -kExact) {
            static constexpr double kPowers[] = {1,    10,   100,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                                 1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
            const int k = a.k + b.k;
            return k == 0 ? static_cast<double>(p) : FloorWholeOverPower(static_cast<double>(p), kPowers[k]);
        }
    }
    return DecimalFloorProduct(a.value, b.value);
}

}  // namespace

double FloorProduct(double a, double b) { return floorProduct(ShortForm(a), ShortForm(b)); }

namespace {

// Every b[i] is whole (a short decimal form with k = 0) and its product with
// the whole m is below 2^53 in magnitude, so that the product of the two as
// Doubles is the exact product. (The product of two whole Doubles is below
// 2^53 exactly when the rounded one is: 2^53 is a Double.)
bool WholeWithExactProducts(int64_t m, const double* b, std::size_t n) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    const double mm = std::fabs(static_cast<double>(m));
    bool all = true;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = b[i];
        // cut: whether a Double is whole: nothing is cut
        all &= std::rint(v) == v && std::fabs(v) < 1e15 && std::fabs(v) * mm < kExact;
    }
    return all;
}

}  // namespace

void FloorProducts(double a, const double* b, double* out, std::size_t n) {
    const ShortForm fa(a);
    // Whole prices (nearly all): the exact product m_a × b as a Double, and
    // one division by 10^k_a, give what floorProduct gives (+0.0 added, as
    // its whole product 0 is +0 whatever the signs).
    if (fa.ok && WholeWithExactProducts(fa.m, b, n)) {
        const double ma = static_cast<double>(fa.m);
        if (fa.k == 0) {
            for (std::size_t i = 0; i < n; ++i) out[i] = ma * b[i] + 0.0;
        } else {
            static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
            const double power = kPowers[fa.k];
            for (std::size_t i = 0; i < n; ++i) out[i] = FloorWholeOverPower(ma * b[i] + 0.0, power);
        }
        return;
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = floorProduct(fa, ShortForm(b[i]));
}

double FloorProductSingle(double amount, vb::Single multiplier) {
    return FloorYen(dec::Decimal::fromDouble(amount) * dec::Decimal::fromSingle(multiplier));
}

double FloorQuotient(double amount, double divisor) {
    // A whole amount below 10^15 over 1 (a sheet made for one unit, a
    // conversion value of 1) is itself, as the integer division below gives
    // it (0 without sign).
    // cut: whether a Double is whole: nothing is cut
    if (divisor == 1 && std::fabs(amount) < 1e15 && std::rint(amount) == amount) return amount + 0.0;
    // Short decimals: amount / divisor = N / D with whole N and D. While N is
    // far below 2^53 the decimal quotient, rounded to 28 digits and then to a
    // Double, cannot cross a whole number, so its floor is the floor of N / D.
    int64_t ma = 0, mb = 0;
    int ka = 0, kb = 0;
    if (ShortDecimal(amount, ma, ka) && ShortDecimal(divisor, mb, kb) && mb != 0) {
        static constexpr int64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        const __int128 n = static_cast<__int128>(ma) * kPowers[kb];
        const __int128 d = static_cast<__int128>(mb) * kPowers[ka];
        constexpr __int128 kSafe = static_cast<__int128>(1) << 50;
        if (n < kSafe && n > -kSafe) {
            // Both fit a 64-bit division most of the time.
            constexpr __int128 kLong = static_cast<__int128>(INT64_MAX);
            if (d <= kLong && d >= -kLong) {
                const auto n64 = static_cast<int64_t>(n), d64 = static_cast<int64_t>(d);
                int64_t q = n64 / d64;
                if ((n64 % d64 != 0) && ((n64 < 0) != (d64 < 0))) --q;
                return static_cast<double>(q);
            }
            __int128 q = n / d;
            if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
            return static_cast<double>(q);
        }
    }
    return FloorYen(dec::Decimal::fromDouble(amount) / dec::Decimal::fromDouble(divisor));
}

bool MultiplierInRange(vb::Single m) {
    // Compared as Singles; infinity and NaN are out of range.
    return (m >= 0.0001f && m <= 1000000.0f) || (m <= -0.0001f && m >= -1000000.0f);
}

vb::Single NormalizedMultiplier(vb::Single m) { return MultiplierInRange(m) ? m : vb::Single(1.0f); }

double NormalizedUnitBase(double unitBase) { return unitBase == 0 ? 1.0 : unitBase; }

double ApplyMultiplierTo(vb::Single& multiplier, double amount) {
    multiplier = NormalizedMultiplier(multiplier);
    if (multiplier == 1.0f) return amount;
    return FloorProductSingle(amount, multiplier);
}

double DivideAmount(double amount, double divisor) {
    if (divisor == 0) return 0;
    return FloorQuotient(amount, divisor);
}

double SozappiStep(double total, bool threeDigits) {
    // Ranges of the total, closed at both ends; a fraction between two ranges
    // (999.5) and anything below 1 or from 1,000,000,000 on gets no step.
    struct Range {
        double low, high, four, three;
    };
    static constexpr Range ranges[] = {
        {1, 999, 0, 0},
        {1000, 9999, 0, 10},
        {10000, 99999, 10, 100},
        {100000, 999999, 100, 1000},
        {1000000, 9999999, 1000, 10000},
        {10000000, 99999999, 10000, 100000},
        {100000000, 999999999, 100000, 1000000},
    };
    for (const Range& r : ranges) {
        if (total >= r.low && total <= r.high) return threeDigits ? r.three : r.four;
    }
    return 0;
}

double SozappiAmount(double total, bool threeDigits, int16_t& sheetQty) {
    if (total == 0) return 0;
    if (sheetQty == 0) sheetQty = 1;
    const double step = SozappiStep(total, threeDigits);
    if (step == 0) return 0;
    // R = Int(T / step) × step in Currency; lifted by one step unless R is T.
    const dec::Currency t = dec::Currency::fromDouble(total);
    const dec::Currency s = dec::Currency::fromDouble(step);
    int64_t steps = t.raw() / s.raw();
    if (t.raw() % s.raw() != 0 && t.raw() < 0) --steps;
    dec::Currency r = dec::Currency::fromRaw(steps * s.raw());
    if (r != t) r += s;
    return (r - t).toDouble();
}

}  // namespace store

namespace store {

double LineAmount(const MeiLineRecord& line, double price) { return FloorProduct(line.Quantity[1], price); }
double LineAmountOrig(const MeiLineRecord& line, double price) { return FloorProduct(line.Quantity[0], price); }
double LineAmountA(const MeiLineRecordA& line, double price) { return FloorProduct(line.Quantity, price); }

double ApplyMultiplierA(TankaRecordA& sheet, double amount) { return ApplyMultiplier(sheet, amount); }
double DivideByUnitBaseA(const TankaRecordA& sheet, double amount) { return DivideByUnitBase(sheet, amount); }
double DivideBySheetQtyA(const TankaRecordA& sheet, double amount) { return DivideBySheetQty(sheet, amount); }
double SozappiRoundingA(TankaRecordA& sheet, double total, int16_t threeDigits) {
    return SozappiRounding(sheet, total, threeDigits);
}

}  // namespace store
