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
using widefigures::widened;

// Each way of cutting, at every place from 10^-12 to 10^12, gives on a
// figure what it gives on the same figure written wide (the general way).
TEST(Cut, SmallFiguresCutAsTheGeneralWayCutsThem) {
    const Cut ways[] = {Cut::down(),          Cut::towardZero(),       Cut::up(),
                        Cut::halfUp(),        Cut::halfEven(),         Cut::intPlus("0.5"),
                        Cut::intPlus("0.0001"), Cut::intPlus("0.99999999"), Cut::intPlus("-0.5"),
                        Cut::intPlus("0.099999999999999999")};
    int differences = 0, compared = 0;
    for (const Decimal& x : generatedFigures(4000, 28)) {
        Decimal wide;
        if (!widened(x, wide)) continue;
        for (int decimals = -12; decimals <= 12; ++decimals)
            for (std::size_t w = 0; w < std::size(ways); ++w) {
                const std::string got = outcome([&] { return dec::cut(x, decimals, ways[w]); });
                const std::string expected = outcome([&] { return dec::cut(wide, decimals, ways[w]); });
                ++compared;
                if (got != expected && ++differences <= 20)
                    ADD_FAILURE() << x.toString() << " to " << decimals << ", way " << w << ": " << got
                                  << ", the general way " << expected;
            }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(compared, 300000);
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
