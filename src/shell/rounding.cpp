#include "shell/rounding.h"

#include <cstdlib>

#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "shell/state.h"

namespace shell {

namespace {

using dec::Cut;
using dec::Decimal;

// A Double figure as the decimal it shows (its 15 significant digits), so
// that an amount of 12,400 that arrives as 12,399.999999999998 is cut as
// 12,400. No number, or one beyond the decimal type, raises 6.
Decimal exact(double x) { return Decimal::fromDouble(x); }

// The Double of a cut figure (a zero is +0, whatever the sign of x).
double stored(const Decimal& d) { return d.toDouble() + 0.0; }

}  // namespace

double TruncTo4Digits(double x) {
    if (x >= 10000 && x <= 99999) return dec::cutShown(x, -1, Cut::down());
    if (x >= 100000 && x <= 999999) return dec::cutShown(x, -2, Cut::down());
    if (x >= 1000000 && x <= 9999999) return dec::cutShown(x, -3, Cut::down());
    if (x >= 10000000 && x <= 99999999) return dec::cutShown(x, -4, Cut::down());
    return x;
}

double RoundUpTo100Or500(double x) {
    const Decimal a = exact(x < 0 ? -x : x);
    const Decimal hundred = Decimal::fromInt(100);
    const auto withSign = [x](const Decimal& m) { return x < 0 ? stored(-m) : stored(m); };
    if (a < Decimal::fromInt(10000)) {
        // The nearest whole number (halves to even) decides; an amount whose
        // nearest whole number is a multiple of 100 stays as it is.
        const Decimal c = dec::cut(a, 0, Cut::halfEven());
        if (dec::cut(c, -2, Cut::down()) == c) return x;
        return withSign(dec::cut(c, -2, Cut::down()) + hundred);
    }
    const Decimal thousands = dec::cut(a, -3, Cut::down());
    const Decimal r = a - thousands;
    const Decimal fiveHundred = Decimal::fromInt(500);
    if (r.isZero() || r == fiveHundred) return x;
    return withSign(thousands + (r < fiveHundred ? fiveHundred : Decimal::fromInt(1000)));
}

double TruncByMode(int16_t& mode, double x) {
    if (std::abs(static_cast<int>(mode)) > 6) mode = 0;
    // The unit of each mode as a power of ten: 1,000 … 1,000,000, 100, 10, 1.
    static constexpr int kPowers[] = {3, 4, 5, 6, 2, 1, 0};
    return dec::cutShown(x, -kPowers[std::abs(static_cast<int>(mode))], Cut::down());
}

TruncatedAmount TruncAmountByMode(int16_t& mode, double x) {
    TruncatedAmount out;
    out.Amount = TruncByMode(mode, x);  // cut: the shared rule itself
    if (out.Amount != x && state().MarumeSetting == 0) out.CutOff = stored(exact(x) - exact(out.Amount));
    return out;
}

double RoundAmountBySetting(double x, int16_t& directRounding) {
    if (std::abs(static_cast<int>(directRounding)) > 2) directRounding = 0;
    switch (std::abs(static_cast<int>(directRounding))) {
        case 1: return dec::cutShown(x, -2, Cut::intPlus("0.0001"));
        case 2: return dec::cutShown(x, -3, Cut::intPlus("0.00001"));
        default: return x;
    }
}

double RoundUpDigits(double x, int n) { return dec::cutShown(x, n, Cut::up()); }

double RoundDownDigits(double x, int n) { return dec::cutShown(x, n, Cut::towardZero()); }

double RoundHalfDigits(double x, int n) { return dec::cutShown(x, n, Cut::halfUp()); }

}  // namespace shell
