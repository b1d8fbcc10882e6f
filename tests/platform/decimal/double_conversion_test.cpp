// A Double enters the decimal type as the decimal its 15-significant-digit
// text shows, a float as its 7-digit text, and a decimal goes back to the
// double its text reads as. The conversions work without the text; here
// they are held against the text itself (NumText read by fromString, and
// vb::Val of toString, the way the program converted before) over a large
// generated table with the hard cases, and against figures worked by hand.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/decimal/decimal.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/single.h"
#include "support/error_of.h"

namespace double_conversion_test {

using dec::Decimal;
using testsupport::errorOf;

// What a conversion gave: the decimal's text, its decimals, its sign, or the
// error it raised.
struct Outcome {
    std::string text;
    int scale = 0;
    bool negative = false;
    int error = 0;
    bool operator==(const Outcome&) const = default;
};

template <class F>
Outcome outcomeOf(F&& convert) {
    Outcome o;
    try {
        const Decimal d = convert();
        o.text = d.toString();
        o.scale = d.scale();
        o.negative = d.isNegative();
    } catch (const vb::PlatformError& e) {
        o.error = e.number();
    }
    return o;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    if (o.error != 0) return out << "error " << o.error;
    return out << o.text << " (scale " << o.scale << (o.negative ? ", negative)" : ")");
}

// The conversion through the text, kept here as the reference.
Outcome byText(double v) {
    return outcomeOf([v] {
        vb::checkDouble(v);
        return Decimal::fromString(vb::NumText(v));
    });
}
Outcome byText(float v) {
    return outcomeOf([v] {
        vb::checkDouble(static_cast<double>(v));
        return Decimal::fromString(vb::NumText(v));
    });
}

// The doubles of the table: every kind the figures and the limits of the
// conversion bring.
std::vector<double> generatedDoubles() {
    std::vector<double> out;
    std::mt19937_64 rng(20241216);
    const auto add = [&out](double v) {
        out.push_back(v);
        out.push_back(-v);
    };
    const auto neighbours = [&add](double v) {
        add(v);
        double up = v, down = v;
        for (int i = 0; i < 2; ++i) {
            up = std::nextafter(up, std::numeric_limits<double>::infinity());
            down = std::nextafter(down, -std::numeric_limits<double>::infinity());
            add(up);
            add(down);
        }
    };
    // Any bit pattern: every magnitude from the subnormals to infinity and NaN.
    for (int i = 0; i < 60000; ++i) out.push_back(std::bit_cast<double>(rng()));
    // Decimals of up to 17 digits with up to 24 decimals, as the nearest
    // double and its neighbours: the figures and the 15-to-17-digit edge.
    std::uniform_int_distribution<int> digitCount(1, 17), decimals(0, 24);
    for (int i = 0; i < 40000; ++i) {
        const int n = digitCount(rng);
        std::string text;
        for (int k = 0; k < n; ++k) text += static_cast<char>('0' + rng() % 10);
        neighbours(std::stod(text + "e-" + std::to_string(decimals(rng))));
    }
    // Whole figures of up to 17 digits, and every power of ten a double meets.
    for (int i = 0; i < 20000; ++i) {
        const uint64_t limit = uint64_t{1} << (1 + rng() % 57);
        neighbours(static_cast<double>(rng() % limit));
    }
    for (int k = -330; k <= 310; ++k) neighbours(std::pow(10.0, k));
    // Exact halves at the 16th digit: a whole part of 16 - j digits plus an
    // odd number of 2^-j, whose text has 16 digits ending in 5.
    for (int j = 1; j <= 12; ++j) {
        const double low = std::pow(10.0, 15 - j), high = std::pow(10.0, 16 - j);
        std::uniform_real_distribution<double> whole(low, high);
        for (int i = 0; i < 400; ++i) {
            const double w = std::floor(whole(rng));
            const double odd = static_cast<double>(2 * (rng() % (uint64_t{1} << (j - 1))) + 1);
            add(w + odd / std::pow(2.0, j));
        }
    }
    // Nines that round over to the next power of ten, and the figures around
    // 2^53, 2^64 and 2^96 (the largest decimal) and the smallest decimal.
    for (int k = -20; k <= 28; ++k) neighbours(std::pow(10.0, k) * 0.9999999999999995);
    for (int e : {52, 53, 63, 64, 95, 96, 97}) neighbours(std::ldexp(1.0, e));
    for (double v : {7.92281625142643e28, 7.92281625142644e28, 5e-29, 1.5e-28, 2.5e-28, 1e-28})
        neighbours(v);
    out.push_back(0.0);
    out.push_back(-0.0);
    out.push_back(std::numeric_limits<double>::infinity());
    out.push_back(-std::numeric_limits<double>::infinity());
    out.push_back(std::numeric_limits<double>::quiet_NaN());
    out.push_back(std::numeric_limits<double>::denorm_min());
    out.push_back(std::numeric_limits<double>::min());
    out.push_back(std::numeric_limits<double>::max());
    return out;
}

TEST(DoubleConversion, EveryDoubleOfTheTableAsItsTextShowsIt) {
    int differences = 0;
    for (double v : generatedDoubles()) {
        const Outcome expected = byText(v);
        const Outcome got = outcomeOf([v] { return Decimal::fromDouble(v); });
        if (got != expected && ++differences <= 20)
            ADD_FAILURE() << std::hexfloat << v << std::defaultfloat << " (" << vb::NumText(v) << "): " << got
                          << ", the text gives " << expected;
    }
    EXPECT_EQ(differences, 0);
}

TEST(DoubleConversion, EveryFloatOfTheTableAsItsTextShowsIt) {
    std::vector<float> floats;
    std::mt19937 rng(1216);
    for (int i = 0; i < 60000; ++i) floats.push_back(std::bit_cast<float>(static_cast<uint32_t>(rng())));
    for (double v : generatedDoubles()) floats.push_back(static_cast<float>(v));
    // Exact halves at the 8th digit: 8 - j digits and an odd number of 2^-j.
    for (int j = 2; j <= 6; ++j)
        for (int i = 0; i < 400; ++i) {
            const uint32_t low = static_cast<uint32_t>(std::pow(10.0, 7 - j));
            const auto w = static_cast<float>(low + rng() % (9 * low));
            floats.push_back(w + static_cast<float>(2 * (rng() % (1u << (j - 1))) + 1) / static_cast<float>(1 << j));
        }
    int differences = 0;
    for (float v : floats) {
        const Outcome expected = byText(v);
        const Outcome got = outcomeOf([v] { return Decimal::fromSingle(v); });
        const Outcome stored = outcomeOf([v] { return Decimal::fromSingle(vb::Single(v)); });
        if ((got != expected || stored != expected) && ++differences <= 20)
            ADD_FAILURE() << std::hexfloat << v << std::defaultfloat << " (" << vb::NumText(v) << "): " << got
                          << ", as a stored Single " << stored << ", the text gives " << expected;
    }
    EXPECT_EQ(differences, 0);
}

// Worked by hand (and with another program's correctly rounded %.15G).
TEST(DoubleConversion, FiguresWorkedByHand) {
    const struct {
        double v;
        Outcome shown;
    } cases[] = {
        {0.29, {"0.29", 2}},
        {0.1 + 0.2, {"0.3", 1}},                        // 0.30000000000000004
        {0.1 + 0.7, {"0.8", 1}},                        // 0.7999999999999999
        {12399.999999999998, {"12400", 0}},             // an amount just below its whole yen
        {1.0000000000000002, {"1", 0}},
        {0.9999999999999999, {"1", 0}},
        {1.0 / 3, {"0.333333333333333", 15}},
        {2.0 / 3, {"0.666666666666667", 15}},
        {-1.5e-7, {"-0.00000015", 8, true}},
        // Halves of the 16th digit go to the even 15th.
        {100000000000000.5, {"100000000000000", 0}},
        {100000000000001.5, {"100000000000002", 0}},
        {123456789012.0625, {"123456789012.062", 3}},
        {123456789012.1875, {"123456789012.188", 3}},
        {-123456789012.1875, {"-123456789012.188", 3, true}},
        {999999999999999.5, {"1000000000000000", 0}},   // over to the next power
        {4503599627370495.5, {"4503599627370500", 0}},  // 2^52 - 1/2: past the half
        {9007199254740992.0, {"9007199254740990", 0}},  // 2^53
        // Whole figures as they are.
        {999999999999999.0, {"999999999999999", 0}},
        {-12400.0, {"-12400", 0, true}},
        {1e15, {"1000000000000000", 0}},
        {1e20, {"100000000000000000000", 0}},
        {123456789012345678.0, {"123456789012346000", 0}},
        {0.00012345678901234567, {"0.000123456789012346", 18}},
        {1e-8, {"0.00000001", 8}},
        {9.999999999999999e-9, {"0.00000001", 8}},
        // At the limits of the decimal: 28 decimals, halves to even there,
        // and 2^96 - 1.
        {1.5e-28, {"0.0000000000000000000000000002", 28}},
        {2.5e-28, {"0.0000000000000000000000000002", 28}},
        {3.5e-28, {"0.0000000000000000000000000004", 28}},
        {5e-29, {"0", 28}},
        {1e-300, {"0", 0}},
        {std::numeric_limits<double>::denorm_min(), {"0", 0}},
        {-0.0, {"0", 0}},
        {std::ldexp(1.0, 96), {"79228162514264300000000000000", 0}},  // 7.92281625142643E+28
        {7.92281625142644e28, {"", 0, false, 6}},
        {1e29, {"", 0, false, 6}},
        {std::numeric_limits<double>::infinity(), {"", 0, false, 6}},
        {-std::numeric_limits<double>::infinity(), {"", 0, false, 6}},
        {std::numeric_limits<double>::quiet_NaN(), {"", 0, false, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcomeOf([&] { return Decimal::fromDouble(c.v); }), c.shown) << c.v;
        EXPECT_EQ(byText(c.v), c.shown) << c.v << " through the text";
    }
}

TEST(DoubleConversion, FloatsWorkedByHand) {
    const struct {
        float v;
        Outcome shown;
    } cases[] = {
        {1.05f, {"1.05", 2}},         // 1.0499999523162842
        {0.3f, {"0.3", 1}},           // 0.30000001192092896
        {1048576.5f, {"1048576", 0}}, // a half of the 8th digit to the even 7th
        {1048577.5f, {"1048578", 0}},
        {8388607.5f, {"8388608", 0}},
        {16777215.0f, {"16777220", 0}},
        {-2.5f, {"-2.5", 1, true}},
        {1e-30f, {"0", 28}},
        {std::numeric_limits<float>::max(), {"", 0, false, 6}},
        {std::numeric_limits<float>::quiet_NaN(), {"", 0, false, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcomeOf([&] { return Decimal::fromSingle(c.v); }), c.shown) << c.v;
        EXPECT_EQ(byText(c.v), c.shown) << c.v << " through the text";
    }
}

// The double a decimal gives back: the one its text reads as (vb::Val),
// bit for bit, for the decimals of the table above, for magnitudes of every
// size up to 2^96 - 1 with 0 to 28 decimals, and for their sums and products.
TEST(DoubleConversion, DecimalsBackToTheDoubleTheirTextReadsAs) {
    std::vector<Decimal> decimals;
    for (double v : generatedDoubles())
        if (std::isfinite(v) && std::fabs(v) < 7e28) decimals.push_back(Decimal::fromDouble(v));
    std::mt19937_64 rng(96);
    std::uniform_int_distribution<int> digitCount(1, 29), scale(0, 28);
    for (int i = 0; i < 60000; ++i) {
        std::string text = rng() % 2 ? "-" : "";
        const int n = digitCount(rng);
        for (int k = 0; k < n; ++k) text += static_cast<char>('0' + rng() % 10);
        const int s = std::min(scale(rng), n);
        if (s > 0) text.insert(text.size() - static_cast<std::size_t>(s), ".");
        try {
            decimals.push_back(Decimal::fromString(text));
        } catch (const vb::PlatformError&) {  // above 2^96 - 1
        }
    }
    const std::size_t made = decimals.size();
    for (std::size_t i = 0; i + 1 < made; i += 7) {
        try {
            decimals.push_back(decimals[i] * decimals[i + 1]);
            decimals.push_back(decimals[i] + decimals[i + 1]);
            decimals.push_back(decimals[i] / decimals[i + 1]);
        } catch (const vb::PlatformError&) {  // overflow, or a zero divisor
        }
    }
    int differences = 0;
    for (std::size_t i = 0; i < decimals.size(); ++i) {
        const Decimal& d = decimals[i];
        const double expected = vb::Val(d.toString());
        const double got = d.toDouble();
        if (std::bit_cast<uint64_t>(got) != std::bit_cast<uint64_t>(expected) && ++differences <= 20)
            ADD_FAILURE() << d.toString() << " (scale " << d.scale() << "): " << got << ", its text reads as "
                          << expected;
    }
    EXPECT_EQ(differences, 0);
}

TEST(DoubleConversion, DecimalsBackWorkedByHand) {
    const auto D = [](const char* s) { return Decimal::fromString(s); };
    const struct {
        Decimal d;
        double v;
    } cases[] = {
        {D("0.29"), 0.29},
        {D("12400"), 12400.0},
        {D("-1750.5"), -1750.5},
        {D("0.0000000000000000000000000001"), 1e-28},
        {D("9007199254740993"), 9007199254740992.0},  // halfway: to the even one below
        {D("9007199254740995"), 9007199254740996.0},  // halfway: to the even one above
        {D("12345678901234567890"), 12345678901234567168.0},
        {D("79228162514264337593543950335"), 79228162514264337593543950336.0},  // 2^96
        {D("0.1") * D("3"), 0.3},
        {D("-0.000"), 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::bit_cast<uint64_t>(c.d.toDouble()), std::bit_cast<uint64_t>(c.v)) << c.d.toString();
    }
}

}  // namespace double_conversion_test
