#pragma once
// The one way a figure that is stored, shown or printed is cut to its
// decimals: on the exact figure (a dec::Decimal), never on a binary double,
// so 0.7 × 2,500 cut down to hundredths is 1,750.00 and 2,032,500 over
// 10,000,000 in hundredths of a percent, half up, is 20.33.
#include <cstdint>
#include <string_view>

#include "platform/decimal/decimal.h"

namespace dec {

// How a figure is cut.
class Cut {
public:
    // Toward minus infinity (the runtime's Int).
    static Cut down() { return Cut(Mode::Down); }
    // Toward zero (Fix).
    static Cut towardZero() { return Cut(Mode::TowardZero); }
    // Away from zero: any fraction makes the next step.
    static Cut up() { return Cut(Mode::Up); }
    // Half away from zero.
    static Cut halfUp() { return Cut(Mode::HalfUp); }
    // Half to even (CInt, CLng).
    static Cut halfEven() { return Cut(Mode::HalfEven); }
    // A rule's Int(x × 10^d + bias) ÷ 10^d with its own bias ("0.5",
    // "0.5001", "0.0001"), the bias counted in steps of the last decimal.
    static Cut intPlus(std::string_view bias) { return Cut(Mode::IntPlus, Decimal::fromString(bias)); }
    static Cut intPlus(const Decimal& bias) { return Cut(Mode::IntPlus, bias); }

    // x cut to `decimals` decimals; a negative count cuts to tens (-1),
    // hundreds (-2), thousands (-3) ….
    Decimal operator()(const Decimal& x, int decimals) const;
    // A Double figure taken as the decimal it shows (Decimal::fromDouble),
    // cut, and given back as the Double of the cut figure (toDouble).
    double ofShown(double x, int decimals) const;

private:
    enum class Mode { Down, TowardZero, Up, HalfUp, HalfEven, IntPlus };
    explicit Cut(Mode m, Decimal bias = Decimal()) : mode_(m), bias_(bias) {}
    // The cut in 64- and 128-bit integers; false where the figures need the
    // general way.
    bool inIntegers(const Decimal& x, int decimals, Decimal& out) const;
    // A whole figure (below 10^15) cut to units of 10^places (places 1 to
    // 15) in integers: how many units it keeps; false where the figures
    // need the general way.
    bool wholeSteps(int64_t whole, int places, int64_t& steps) const;
    Mode mode_;
    Decimal bias_;
};

// x cut to `decimals` decimals the way `how` says.
inline Decimal cut(const Decimal& x, int decimals, Cut how) { return how(x, decimals); }
// The same for a Double figure, taken as the decimal its 15 digits show and
// given back as a Double: cut(Decimal::fromDouble(x), …).toDouble(), with
// a whole figure (most amounts) cut in 64-bit integers.
inline double cutShown(double x, int decimals, Cut how) { return how.ofShown(x, decimals); }

// 10^n as an exact decimal (n from -28 to 28).
Decimal powerOfTen(int n);

}  // namespace dec
