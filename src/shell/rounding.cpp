#include "shell/rounding.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "platform/vb/math.h"
#include "shell/state.h"

namespace shell {

namespace {
// A result of -0 reads as 0 everywhere else in the program.
double noNegativeZero(double v) { return v + 0.0; }
double withSignOf(double magnitude, double x) { return x < 0 ? -magnitude : magnitude; }
}  // namespace

double TruncTo4Digits(double x) {
    if (x >= 10000 && x <= 99999) return vb::Int(x / 10) * 10;
    if (x >= 100000 && x <= 999999) return vb::Int(x / 100) * 100;
    if (x >= 1000000 && x <= 9999999) return vb::Int(x / 1000) * 1000;
    if (x >= 10000000 && x <= 99999999) return vb::Int(x / 10000) * 10000;
    return x;
}

double RoundUpTo100Or500(double x) {
    const double a = std::fabs(x);
    if (a < 10000) {
        const int32_t c = vb::CLng(a);  // nearest whole number, halves to even
        if (c % 100 == 0) return x;
        return withSignOf(static_cast<double>(vb::IntDiv(c, 100)) * 100 + 100, x);
    }
    const double thousands = vb::Int(a / 1000) * 1000;
    const double r = a - thousands;
    if (r == 0 || r == 500) return x;
    return withSignOf(thousands + (r < 500 ? 500 : 1000), x);
}

double TruncByMode(int16_t& mode, double x) {
    if (std::abs(static_cast<int>(mode)) > 6) mode = 0;
    static constexpr double kUnits[] = {1000, 10000, 100000, 1000000, 100, 10, 1};
    const double unit = kUnits[std::abs(static_cast<int>(mode))];
    return noNegativeZero(vb::Int(x / unit) * unit);
}

TruncatedAmount TruncAmountByMode(int16_t& mode, double x) {
    TruncatedAmount out;
    out.Amount = TruncByMode(mode, x);
    if (out.Amount != x && state().MarumeSetting == 0) out.CutOff = x - out.Amount;
    return out;
}

double RoundAmountBySetting(double x, int16_t& directRounding) {
    if (std::abs(static_cast<int>(directRounding)) > 2) directRounding = 0;
    switch (std::abs(static_cast<int>(directRounding))) {
        case 1: return noNegativeZero(vb::Int(x / 100 + 0.0001) * 100);
        case 2: return noNegativeZero(vb::Int(x / 1000 + 0.00001) * 1000);
        default: return x;
    }
}

double TruncYenAbove9999(double x) {
    const double d = vb::Int(std::fabs(x) + 0.00001);
    if (x > 9999) return vb::Int(d / 10 + 0.00001) * 10;
    return noNegativeZero(withSignOf(d, x));
}

namespace {
struct Scaled {
    double p;  // 10^n
    double e;  // x * p
};
// 10^n as std::pow gives it; the usual few digits from a table made by it.
double powerOfTen(int n) {
    constexpr int kLowest = -22, kHighest = 22;
    static const auto table = [] {
        std::array<double, kHighest - kLowest + 1> t{};
        for (int k = kLowest; k <= kHighest; ++k) t[static_cast<std::size_t>(k - kLowest)] = std::pow(10.0, k);
        return t;
    }();
    if (n < kLowest || n > kHighest) return std::pow(10.0, n);
    return table[static_cast<std::size_t>(n - kLowest)];
}

Scaled scale(double x, int n) {
    const double p = powerOfTen(n);
    return {p, vb::checkDouble(x * p)};
}
}  // namespace

double RoundUpDigits(double x, int n) {
    const auto [p, e] = scale(x, n);
    const double rest = e - vb::Fix(e);
    if (rest > 0) return (vb::Int(e) + 1) / p;
    if (rest < 0) return (vb::Fix(e) - 1) / p;
    return x;
}

double RoundDownDigits(double x, int n) {
    const auto [p, e] = scale(x, n);
    const double rest = e - vb::Fix(e);
    if (rest > 0) return vb::Int(e) / p;
    if (rest < 0) return noNegativeZero(vb::Fix(e) / p);
    return x;
}

double RoundHalfDigits(double x, int n) {
    const auto [p, e] = scale(x, n);
    if (x > 0) return vb::Int(e + 0.5) / p;
    return noNegativeZero(vb::Fix(e - 0.5) / p);
}

}  // namespace shell
