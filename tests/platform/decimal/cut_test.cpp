// Cuts of figures to their decimals, taken on the exact figure: the boundary
// cases a binary double misses (its 0.7 × 2,500 is 1,749.9999999999998 and
// its 2,032,500 / 10,000,000 is 0.20324999…) land where a hand figure does.
#include "platform/decimal/cut.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "support/error_of.h"
#include "wide_figures.h"

namespace cut_test {

using dec::Cut;
using dec::Decimal;

Decimal D(const char* s) { return Decimal::fromString(s); }

TEST(Cut, EachWayOfCuttingOnExactFigures) {
    const struct {
        const char* x;
        int decimals;
        Cut how;
        const char* expected;
    } cases[] = {
        // Down is the runtime's Int: toward minus infinity.
        {"1750", 2, Cut::down(), "1750"},
        {"1749.999", 2, Cut::down(), "1749.99"},
        {"-1.001", 2, Cut::down(), "-1.01"},
        // Toward zero is Fix.
        {"-1.009", 2, Cut::towardZero(), "-1"},
        {"1.009", 2, Cut::towardZero(), "1"},
        // Up: any fraction makes the next step, away from zero.
        {"1750.001", 2, Cut::up(), "1750.01"},
        {"1750", 2, Cut::up(), "1750"},
        {"-0.331", 2, Cut::up(), "-0.34"},
        // Half up: away from zero at the half.
        {"2.345", 2, Cut::halfUp(), "2.35"},
        {"-2.345", 2, Cut::halfUp(), "-2.35"},
        {"2.3449999", 2, Cut::halfUp(), "2.34"},
        // Half even: CInt and CLng.
        {"2.5", 0, Cut::halfEven(), "2"},
        {"3.5", 0, Cut::halfEven(), "4"},
        {"-2.5", 0, Cut::halfEven(), "-2"},
        // A rule's Int(x × 10^d + bias): 2,032.5 + 0.5 is 2,033.
        {"20.325", 2, Cut::intPlus("0.5"), "20.33"},
        {"20.3249", 2, Cut::intPlus("0.5"), "20.32"},
        {"0.744999", 2, Cut::intPlus("0.5001"), "0.75"},
        {"0.744998", 2, Cut::intPlus("0.5001"), "0.74"},
        {"-1.005", 2, Cut::intPlus("0.5"), "-1"},
        // Negative decimals cut to tens, hundreds, thousands.
        {"123456", -3, Cut::down(), "123000"},
        {"-123456", -3, Cut::down(), "-124000"},
        {"1250", -2, Cut::halfUp(), "1300"},
        {"99999.99", -1, Cut::up(), "100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(dec::cut(D(c.x), c.decimals, c.how).toString(), D(c.expected).toString());
    }
}

// The figures the binary double gets wrong, worked by hand.
TEST(Cut, TheFiguresABinaryQuotientOrProductMisses) {
    // 2,032,500 of 10,000,000 is 20.325 %: half up 20.33.
    EXPECT_EQ(dec::cut(D("2032500") / D("10000000") * D("100"), 2, Cut::intPlus("0.5")), D("20.33"));
    // 0.7 × 2,500 is 1,750 exactly: cut down it stays.
    EXPECT_EQ(dec::cut(D("0.7") * D("2500"), 2, Cut::down()), D("1750"));
    EXPECT_EQ(dec::cut(D("0.7") * D("2500"), 2, Cut::up()), D("1750"));
    // What the binary figures give instead.
    EXPECT_LT(2032500.0 / 10000000.0 * 10000.0, 2032.5);
    EXPECT_LT(static_cast<double>(0.7f) * 2500.0, 1750.0);
}

// The figure shifted to the cut's place is a decimal too: past 2^96 it
// fails, past 28 decimals it is rounded (half to even) first.
TEST(Cut, TheDecimalsLimitsBeforeTheCut) {
    const Decimal most = D("79228162514264337593543950335");
    EXPECT_EQ(testsupport::errorOf([&] { dec::cut(most, 1, Cut::down()); }), vb::err::Overflow);
    EXPECT_EQ(testsupport::errorOf([&] { dec::cut(most, -1, Cut::up()); }), vb::err::Overflow);
    EXPECT_EQ(testsupport::errorOf([&] { dec::cut(most, 0, Cut::intPlus("0.5")); }), vb::err::Overflow);
    EXPECT_EQ(testsupport::errorOf([] { dec::cut(D("99999999999999999.99"), 12, Cut::down()); }), vb::err::Overflow);
    EXPECT_EQ(dec::cut(most, 0, Cut::down()), most);
    EXPECT_EQ(dec::cut(most, -1, Cut::down()), D("79228162514264337593543950330"));
    // 7,922,816,251,426,433,759,354,395.0335 + 0.966 = ….9995 has 29 digits:
    // it is rounded half to even to …396.000 before it is cut.
    EXPECT_EQ(dec::cut(D("7922816251426433759354395.0335"), 0, Cut::intPlus("0.966")), D("7922816251426433759354396"));
    // -0.0000000000000000000000000001 in tens has 29 decimals: rounded to 0.
    EXPECT_EQ(dec::cut(D("-0.0000000000000000000000000001"), -1, Cut::down()), D("0"));
    EXPECT_EQ(dec::cut(D("-0.0000000000000000000000000009"), -1, Cut::down()), D("-10"));
    EXPECT_EQ(dec::cut(D("-0.0000000000000000000000000001"), 0, Cut::down()), D("-1"));
}

TEST(Cut, PowersOfTenAreExactAndBounded) {
    EXPECT_EQ(dec::powerOfTen(3), D("1000"));
    EXPECT_EQ(dec::powerOfTen(-3), D("0.001"));
    EXPECT_EQ(dec::powerOfTen(0), D("1"));
    EXPECT_EQ(testsupport::errorOf([] { dec::powerOfTen(29); }), vb::err::Overflow);
}

}  // namespace cut_test

namespace cut_test {

using widefigures::generatedFigures;
using widefigures::outcome;

// ---- the cut worked on a figure's digits, as by hand ----------------------

// A figure's digits: magnitude digits without the point, and how many of
// them are decimals.
struct Digits {
    bool negative = false;
    std::string digits;
    int decimals = 0;
};

Digits digitsOf(const std::string& text) {
    Digits d;
    std::size_t i = 0;
    if (text[0] == '-') d.negative = true, i = 1;
    for (; i < text.size(); ++i) {
        if (text[i] == '.')
            d.decimals = static_cast<int>(text.size() - i - 1);
        else
            d.digits += text[i];
    }
    return d;
}

// The digits with `decimals` decimals (zeros added at the end).
std::string withDecimals(const Digits& d, int decimals) {
    return d.digits + std::string(static_cast<std::size_t>(decimals - d.decimals), '0');
}

// Whole numbers written in digits (without leading zeros but "0").
std::string trimmed(std::string s) {
    const std::size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}
bool lessThan(const std::string& a, const std::string& b) {
    const std::string x = trimmed(a), y = trimmed(b);
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}
std::string sum(std::string a, std::string b) {
    if (a.size() < b.size()) std::swap(a, b);
    b.insert(0, a.size() - b.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int d = (a[i] - '0') + (b[i] - '0') + carry;
        a[i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    return trimmed((carry ? "1" : "") + a);
}
std::string difference(std::string a, std::string b) {  // a >= b
    a = trimmed(a);
    b = trimmed(b);
    b.insert(0, a.size() - b.size(), '0');
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        int d = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = d < 0;
        a[i] = static_cast<char>('0' + (d + 10) % 10);
    }
    return trimmed(a);
}

const std::string kMost = "79228162514264337593543950335";  // 2^96 - 1

// The figure as the decimal type holds it: past 28 decimals or 2^96 - 1,
// decimals are dropped until it fits and it is rounded half to even once
// (a carry past 2^96 - 1 drops one more); false when it cannot fit.
bool intoRange(Digits& y) {
    std::string digits = y.digits;
    if (static_cast<int>(digits.size()) <= y.decimals)
        digits.insert(0, static_cast<std::size_t>(y.decimals + 1) - digits.size(), '0');
    int decimals = y.decimals;
    std::string dropped;
    while (decimals > 0 && (decimals > 28 || lessThan(kMost, digits))) {
        dropped.insert(0, 1, digits.back());
        digits.pop_back();
        --decimals;
    }
    if (!dropped.empty()) {
        const std::string half = "5" + std::string(dropped.size() - 1, '0');
        const bool odd = (digits.back() - '0') % 2 != 0;
        if (lessThan(half, dropped) || (dropped == half && odd)) {
            digits = sum(digits, "1");
            if (lessThan(kMost, digits)) {
                if (decimals == 0) return false;
                digits.pop_back();
                --decimals;
            }
        }
    }
    if (lessThan(kMost, digits)) return false;
    y.digits = digits;
    y.decimals = decimals;
    return true;
}

enum class Way { Down, TowardZero, Up, HalfUp, HalfEven, IntPlus };

// x cut to `decimals` the way said (with the bias for IntPlus), as a text,
// or "error 6" where a figure on the way passes the decimal's range.
std::string cutByHand(const std::string& x, int decimals, Way way, const std::string& bias = "0") {
    Digits y = digitsOf(x);
    // Shifted by `decimals` places.
    if (decimals >= 0) {
        const int shift = std::min(decimals, y.decimals);
        y.decimals -= shift;
        y.digits += std::string(static_cast<std::size_t>(decimals - shift), '0');
    } else {
        y.decimals -= decimals;
    }
    if (!intoRange(y)) return "error 6";
    if (way == Way::IntPlus) {
        const Digits b = digitsOf(bias);
        const int common = std::max(y.decimals, b.decimals);
        const std::string p = withDecimals(y, common), q = withDecimals(b, common);
        Digits s;
        s.decimals = common;
        if (y.negative == b.negative) {
            s.digits = sum(p, q);
            s.negative = y.negative;
        } else if (!lessThan(p, q)) {
            s.digits = difference(p, q);
            s.negative = y.negative;
        } else {
            s.digits = difference(q, p);
            s.negative = b.negative;
        }
        if (!intoRange(s)) return "error 6";
        y = s;
    }
    std::string digits =
        std::string(static_cast<std::size_t>(std::max(0, y.decimals + 1 - static_cast<int>(y.digits.size()))), '0') +
        y.digits;
    const std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(y.decimals));
    const std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(y.decimals));
    const bool anyFraction = fraction.find_first_not_of('0') != std::string::npos;
    const std::string half = fraction.empty() ? "" : "5" + std::string(fraction.size() - 1, '0');
    const bool odd = (whole.back() - '0') % 2 != 0;
    const bool negative = y.negative && (trimmed(whole) != "0" || anyFraction);
    bool next = false;
    switch (way) {
        case Way::Down:
        case Way::IntPlus:
            next = negative && anyFraction;
            break;
        case Way::TowardZero:
            break;
        case Way::Up:
            next = anyFraction;
            break;
        case Way::HalfUp:
            next = !fraction.empty() && !lessThan(fraction, half);
            break;
        case Way::HalfEven:
            next = !fraction.empty() && (lessThan(half, fraction) || (trimmed(fraction) == trimmed(half) && odd));
            break;
    }
    std::string w = next ? sum(whole, "1") : trimmed(whole);
    // Back to its place.
    if (decimals < 0) {
        if (w != "0") w += std::string(static_cast<std::size_t>(-decimals), '0');
    } else if (decimals > 0) {
        w.insert(0, static_cast<std::size_t>(std::max(0, decimals + 1 - static_cast<int>(w.size()))), '0');
        w.insert(w.size() - static_cast<std::size_t>(decimals), ".");
    }
    if (lessThan(kMost, digitsOf(w).digits)) return "error 6";
    return (negative && trimmed(digitsOf(w).digits) != "0" ? "-" : "") + w;
}

// Each way of cutting, at every place from 10^-12 to 10^12, on figures of
// up to 28 digits with up to 28 decimals, either sign, and on figures near
// 2^96 - 1: what the cut worked on the figure's digits gives, the rounding
// of a shifted or biased figure past the decimal's range and the overflows
// included.
TEST(Cut, FiguresCutAsTheirDigitsCutByHand) {
    const struct {
        Way way;
        Cut cut;
        const char* bias;
    } ways[] = {{Way::Down, Cut::down(), "0"},
                {Way::TowardZero, Cut::towardZero(), "0"},
                {Way::Up, Cut::up(), "0"},
                {Way::HalfUp, Cut::halfUp(), "0"},
                {Way::HalfEven, Cut::halfEven(), "0"},
                {Way::IntPlus, Cut::intPlus("0.5"), "0.5"},
                {Way::IntPlus, Cut::intPlus("0.0001"), "0.0001"},
                {Way::IntPlus, Cut::intPlus("0.99999999"), "0.99999999"},
                {Way::IntPlus, Cut::intPlus("-0.5"), "-0.5"},
                {Way::IntPlus, Cut::intPlus("0.099999999999999999"), "0.099999999999999999"}};
    std::vector<Decimal> figures = generatedFigures(3000, 28);
    for (const Decimal& x : generatedFigures(3000, 96, 28)) figures.push_back(x);
    // Near 2^96 - 1, where the shifted or biased figure passes the range.
    for (const char* x :
         {"79228162514264337593543950335", "-79228162514264337593543950335", "79228162514264337593543950330",
          "7922816251426433759354395033.5", "-7922816251426433759354395033.9", "79228162514264337593543.950335",
          "9999999999999999999999999999", "-99999999999999999999999999.99", "18446744073709551616",
          "-18446744073709551615.5"})
        figures.push_back(D(x));
    int differences = 0, compared = 0;
    for (const Decimal& x : figures)
        for (int decimals = -12; decimals <= 12; ++decimals)
            for (const auto& w : ways) {
                const std::string expected = cutByHand(x.toString(), decimals, w.way, w.bias);
                ++compared;
                const std::string got = outcome([&] { return dec::cut(x, decimals, w.cut); });
                const std::string wanted =
                    expected.starts_with("error") ? expected : outcome([&] { return Decimal::fromString(expected); });
                if (got != wanted && ++differences <= 20)
                    ADD_FAILURE() << x.toString() << " to " << decimals << " (" << w.bias << "): " << got
                                  << ", by hand " << expected;
            }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(compared, 600000);
}

}  // namespace cut_test

namespace cut_test {

// A Double figure cut as the decimal it shows gives, bit for bit, what the
// decimal way gives (fromDouble, cut, toDouble): whole figures of every
// size around the 64-bit shortcut's limits, halves and nines at the places
// cut, figures with decimals, every way and a bias of each kind.
TEST(Cut, DoubleFiguresCutAsTheirDecimals) {
    std::vector<double> figures;
    std::mt19937_64 rng(53);
    for (int i = 0; i < 3000; ++i) {
        const double whole = static_cast<double>(rng() % (uint64_t{1} << (1 + rng() % 53)));
        for (double v : {whole, whole + 0.5, whole + 0.25, std::nextafter(whole, 0.0)}) {
            figures.push_back(v);
            figures.push_back(-v);
        }
    }
    for (int k = 1; k <= 16; ++k) {
        const double unit = std::pow(10.0, k);
        for (double v : {unit, unit / 2, unit - 1, unit + 1, 5 * unit / 10 * 3, 1e15 - unit / 2, 1e15 + unit, 999999999999999.0}) {
            figures.push_back(v);
            figures.push_back(-v);
        }
    }
    figures.push_back(-0.0);
    const Cut ways[] = {Cut::down(), Cut::towardZero(), Cut::up(), Cut::halfUp(), Cut::halfEven(),
                        Cut::intPlus("0.0001"), Cut::intPlus("0.5"), Cut::intPlus("-0.5"),
                        Cut::intPlus("0.99999999"), Cut::intPlus("0.000000000000000001"),
                        Cut::intPlus("0.099999999999999999"), Cut::intPlus("123456789012.5")};
    int differences = 0;
    for (double x : figures)
        for (int decimals = -16; decimals <= 3; ++decimals)
            for (std::size_t w = 0; w < std::size(ways); ++w) {
                const auto bitsOf = [](const std::function<double()>& f) -> std::string {
                    try {
                        return std::to_string(std::bit_cast<uint64_t>(f()));
                    } catch (const vb::PlatformError& e) {
                        return "error " + std::to_string(e.number());
                    }
                };
                const std::string got = bitsOf([&] { return dec::cutShown(x, decimals, ways[w]); });
                const std::string expected =
                    bitsOf([&] { return dec::cut(Decimal::fromDouble(x), decimals, ways[w]).toDouble(); });
                if (got != expected && ++differences <= 20)
                    ADD_FAILURE() << x << " to " << decimals << ", way " << w << ": " << got << ", the decimal way "
                                  << expected;
            }
    EXPECT_EQ(differences, 0);
}

TEST(Cut, DoubleFiguresWorkedByHand) {
    const struct {
        double x;
        int decimals;
        Cut how;
        double expected;
    } cases[] = {
        {12399.999999999998, -1, Cut::down(), 12400},  // the decimal it shows is 12,400
        {12399.0, -1, Cut::down(), 12390},
        {-12391.0, -1, Cut::down(), -12400},
        {-12391.0, -1, Cut::towardZero(), -12390},
        {12301.0, -2, Cut::up(), 12400},
        {-12301.0, -2, Cut::up(), -12400},
        {1250.0, -2, Cut::halfUp(), 1300},
        {-1250.0, -2, Cut::halfUp(), -1300},
        {1250.0, -2, Cut::halfEven(), 1200},
        {1350.0, -2, Cut::halfEven(), 1400},
        {-1350.0, -2, Cut::halfEven(), -1400},
        {12399.99, -2, Cut::intPlus("0.0001"), 12400},  // 123.9999 + 0.0001
        {12399.98, -2, Cut::intPlus("0.0001"), 12300},  // 123.9998 + 0.0001
        {12399.0, -2, Cut::intPlus("0.0001"), 12300},
        {-12399.0, -2, Cut::intPlus("0.5"), -12400},   // -123.99 + 0.5 = -123.49
        {999999999999999.0, -15, Cut::up(), 1e15},
        // 99,999,999,999,999.9 + 0.099999999999999999 has 32 digits: the sum
        // is rounded to the decimal's 96 bits, to 100,000,000,000,000, before
        // it is cut.
        {999999999999999.0, -1, Cut::intPlus("0.099999999999999999"), 1e15},
        {-7.0, 2, Cut::down(), 0.0 - 7.0},
        {-0.0, -3, Cut::down(), 0.0},
    };
    for (const auto& c : cases) {
        const double got = dec::cutShown(c.x, c.decimals, c.how);
        EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(c.expected)) << c.x << " to " << c.decimals;
    }
    EXPECT_EQ(testsupport::errorOf([] { dec::cutShown(std::numeric_limits<double>::quiet_NaN(), -1, Cut::down()); }),
              vb::err::Overflow);
    EXPECT_EQ(testsupport::errorOf([] { dec::cutShown(12.0, 29, Cut::down()); }), vb::err::Overflow);
}

}  // namespace cut_test
