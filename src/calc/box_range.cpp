#include "calc/box_range.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"

namespace calc {

namespace {

long long tenTo(int decimals) {
    long long p = 1;
    for (int d = 0; d < decimals; ++d) p *= 10;
    return p;
}

// A bound in steps of the box's decimals, taken on the decimal the bound
// shows, so that a bound written in decimals (327.64, 0.01) stays on its
// own step whatever its binary expansion: the steps at or below it, or at
// or above it.
dec::Decimal inSteps(double v, int decimals) { return dec::Decimal::fromDouble(v) * dec::powerOfTen(decimals); }
// cut: a whole number of steps, cut exactly before
long long wholeOf(const dec::Decimal& steps) { return static_cast<long long>(steps.toDouble()); }
long long stepsDown(double v, int decimals) { return wholeOf(dec::cut(inSteps(v, decimals), 0, dec::Cut::down())); }
long long stepsUp(double v, int decimals) { return -wholeOf(dec::cut(-inSteps(v, decimals), 0, dec::Cut::down())); }

}  // namespace

bool OnStep(const BoxStep& step, double value) {
    // cut: whether a typed value is on the box's step: a half is exact in a double
    const double whole = std::nearbyint(value);  // the default mode rounds halves to even
    return std::fmod(whole, std::max(step.size, 1)) == 0;
}

ValueRange RangeTaken(const BoxHold& box, const std::optional<ValueRange>& rules) {
    const int decimals = std::max(box.decimals, 0);
    const long long perUnit = tenTo(decimals);
    const long long scale = std::max(box.scale, 1);
    long long top = std::min(stepsDown(box.max, decimals), kLargestCode * perUnit / scale);
    long long bottom = box.takesZero ? 0 : 1;
    if (rules) {
        bottom = std::max(bottom, stepsUp(rules->from, decimals));
        top = std::min(top, stepsDown(rules->to, decimals));
    }
    // A box whose values go in whole steps takes the steps within.
    if (box.step > 1) {
        const long long step = box.step * perUnit;
        bottom = (bottom + step - 1) / step * step;
        top = top / step * step;
    }
    return {static_cast<double>(bottom) / static_cast<double>(perUnit), static_cast<double>(top) / static_cast<double>(perUnit)};
}

std::string RangeText(const ValueRange& range, int decimals) {
    const auto bound = [decimals](double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", std::max(decimals, 0), v);
        return std::string(text);
    };
    return (range.from == 0 ? std::string("0") : bound(range.from)) + "～" + bound(range.to);
}

}  // namespace calc
