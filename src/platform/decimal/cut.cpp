#include "platform/decimal/cut.h"

#include <array>
#include <cstddef>
#include <string>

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

Decimal Cut::operator()(const Decimal& x, int decimals) const {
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
