/*
 * Holds the decimal type to worked figures: how doubles, floats and texts come in, how arithmetic
 * rounds, and which error number a failing operation raises. Most checks build operands from text,
 * compute, and compare the text that comes back, which drops trailing zeros and so says nothing
 * about the scale kept inside. The later tests turn from hand-made tables to generated figures,
 * where small operands must give what their widened twins give and a text must read back as
 * written. Random texts come from a fixed seed, so a failure can be run again.
 */
#include "platform/decimal/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/decimal/currency.h"
#include "platform/vb/error.h"
#include "platform/vb/single.h"
#include "support/error_of.h"
#include "wide_figures.h"

namespace decimal_test {

using dec::Decimal;

// Reading can itself raise an error, so tests of failing texts call this inside the lambda given
// to errorOf.
Decimal D(const char* s) { return Decimal::fromString(s); }

using testsupport::errorOf;

TEST(Decimal, DoublesComeInThroughTheirDecimalText) {
    EXPECT_EQ(Decimal::fromDouble(0.29).toString(), "0.29");
    // In doubles 0.29 * 100 is 28.999999999999996. Going through the text 0.29 first makes the
    // product exactly 29.
    EXPECT_EQ((Decimal::fromDouble(0.29) * Decimal::fromInt(100)).toString(), "29");
    EXPECT_EQ(Decimal::fromDouble(0.29) * Decimal::fromInt(100), Decimal::fromInt(29));
    // The double sum is 0.30000000000000004. Its excess lies past the digits taken over, so 0.3
    // comes in.
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(), "0.3");
    EXPECT_EQ(Decimal::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(Decimal::fromDouble(-1.5e-7).toString(), "-0.00000015");
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so this line does not pin the result
    // bit for bit.
    EXPECT_DOUBLE_EQ(D("0.29").toDouble(), 0.29);
}

// A Single comes in as the decimal its seven digits show, not as its binary
// value: 1.05f is 1.0499999523162842 and 9.2f 9.1999998092651367 as doubles.
TEST(Decimal, SinglesComeInAsTheDecimalTheyShow) {
    // Seven significant digits decide the text: 12345678 becomes 12345680, and 1.0000004f loses
    // its last digit and shows 1, while 1.000006f still fits and keeps its decimals.
    const struct {
        float v;
        const char* shown;
    } cases[] = {{1.05f, "1.05"},
                 {9.2f, "9.2"},
                 {0.7f, "0.7"},
                 {-5.0f, "-5"},
                 {33.3f, "33.3"},
                 {1.15f, "1.15"},
                 {0.0f, "0"},
                 {1.0000004f, "1"},
                 {1.000006f, "1.000006"},
                 {1e-5f, "0.00001"},
                 {12345678.0f, "12345680"},
                 {3e20f, "300000000000000000000"}};
    for (auto c : cases) {
        EXPECT_EQ(Decimal::fromSingle(c.v).toString(), c.shown) << c.v;
        // The stored form must agree with the plain float, so both overloads run over the same
        // table.
        EXPECT_EQ(Decimal::fromSingle(vb::Single(c.v)).toString(), c.shown) << c.v;
    }
    // Taken at its binary value, 1.05f would give a little under 4725, and cutting to a whole
    // amount would then lose one.
    EXPECT_EQ((Decimal::fromSingle(1.05f) * Decimal::fromInt(4500)).toString(), "4725");
    // Neither infinity nor NaN has a decimal; both raise 6, the Visual Basic overflow number.
    EXPECT_EQ(errorOf([] { Decimal::fromSingle(std::numeric_limits<float>::infinity()); }), 6);
    EXPECT_EQ(errorOf([] { Decimal::fromSingle(std::numeric_limits<float>::quiet_NaN()); }), 6);
}

// A stored Single meets the decimal types only through fromSingle: no
// product, quotient, sum or difference with a Decimal or a Currency compiles.
// clang-format off
template <class A, class B>
concept Combine = requires(A a, B b) { a * b; } || requires(A a, B b) { b * a; } ||
                  requires(A a, B b) { a / b; } || requires(A a, B b) { b / a; } ||
                  requires(A a, B b) { a + b; } || requires(A a, B b) { b + a; } ||
                  requires(A a, B b) { a - b; } || requires(A a, B b) { b - a; } ||
                  requires(A a, B& b) { b *= a; } || requires(A a, B& b) { b += a; } ||
                  requires(A a, B& b) { b -= a; } || requires(A a, B& b) { b /= a; };
// clang-format on
static_assert(!Combine<vb::Single, Decimal> && !Combine<vb::Single, dec::Currency>);
// Covers construction, which the operator check above does not see; is_constructible_v also counts
// explicit constructors, so a direct Decimal(single) is ruled out too.
static_assert(!std::is_constructible_v<Decimal, vb::Single> && !std::is_constructible_v<dec::Currency, vb::Single>);
static_assert(Combine<Decimal, Decimal>);  // the check itself sees a product that compiles

TEST(Decimal, QuantityTimesPriceFlooredToYen) {
    // Products a double gets just below the whole yen.
    const struct {
        // The negative rows fix the direction of floor: -12.3 x 1234 is -15178.2 and goes down to
        // -15179, not toward zero to -15178.
        double quantity, price;
        const char* amount;
    } cases[] = {{0.29, 100, "29"}, {4.35, 100, "435"}, {0.57, 100, "57"}, {2.3, 3300, "7590"},
                 {12.3, 1234, "15178"}, {-4.35, 100, "-435"}, {-12.3, 1234, "-15179"}};
    for (auto c : cases) {
        // Both factors become decimals before they are multiplied. Multiplying as doubles first
        // would turn 4.35 x 100 into 434.99999999999994, and floor would give 434.
        Decimal amount = (Decimal::fromDouble(c.quantity) * Decimal::fromDouble(c.price)).floor();
        EXPECT_EQ(amount.toString(), c.amount) << c.quantity << " x " << c.price;
    }
}

// The digit count depends on the size of the quotient, because the digits without the point must
// stay below 2^96, about 7.92E+28. 100 / 3 keeps 27 decimals (3.33E+28 as an integer); a 28th
// would need 3.33E+29. Quotients that end early, such as 10 / 4, show no padding zeros.
TEST(Decimal, QuotientsCarryTwentyEightDigits) {
    const struct {
        const char *a, *b, *q;
    } cases[] = {
        {"1", "3", "0.3333333333333333333333333333"},
        {"2", "3", "0.6666666666666666666666666667"},
        {"-2", "3", "-0.6666666666666666666666666667"},
        {"10", "4", "2.5"},
        {"1", "8", "0.125"},
        {"100", "3", "33.333333333333333333333333333"},
        {"1", "0.003", "333.33333333333333333333333333"},
        {"12345.678", "0.001", "12345678"},
        {"0", "7", "0"},
    };
    for (auto c : cases) EXPECT_EQ((D(c.a) / D(c.b)).toString(), c.q) << c.a << " / " << c.b;
}

TEST(Decimal, ProductsAndSumsStayExact) {
    EXPECT_EQ((D("0.1") + D("0.2")), D("0.3"));
    // The difference is 1.000 at the operands' scale; the text leaves the zeros off.
    EXPECT_EQ((D("1.005") - D("0.005")).toString(), "1");
    EXPECT_EQ((D("123456789.123") * D("1000.5")).toString(), "123518517517.5615");
    // More than 28 decimals: the product is rounded half to even.
    EXPECT_EQ((D("0.1234567890123456789012345678") * D("0.1")).toString(),
              "0.0123456789012345678901234568");
    EXPECT_EQ((D("0.0000000000000000000000000005") * D("0.1")).toString(), "0");
    EXPECT_EQ((D("0.0000000000000000000000000015") * D("0.1")).toString(), "0.0000000000000000000000000002");
}

TEST(Decimal, RoundingAndTruncation) {
    // The decimals apply to round (half to even) and roundHalfAway; floor and fix take none and
    // cut to a whole number, floor downward and fix toward zero. So -2.5 gives -2, -3, -3 and -2.
    // The row 1.15762449 guards against rounding in two steps: going by way of 1.1576245 would
    // make roundHalfAway give 1.157625 instead of 1.157624.
    const struct {
        const char* x;
        int decimals;
        const char *rounded, *away, *floor, *fix;
    } cases[] = {
        {"2.5", 0, "2", "3", "2", "2"},
        {"3.5", 0, "4", "4", "3", "3"},
        {"-2.5", 0, "-2", "-3", "-3", "-2"},
        {"2.45", 1, "2.4", "2.5", "2", "2"},
        {"2.451", 1, "2.5", "2.5", "2", "2"},
        {"-0.001", 2, "0", "0", "-1", "0"},
        {"7", 2, "7", "7", "7", "7"},
        {"1.235", 2, "1.24", "1.24", "1", "1"},
        {"1.1576245", 6, "1.157624", "1.157625", "1", "1"},
        {"1.15762449", 6, "1.157624", "1.157624", "1", "1"},
    };
    for (auto c : cases) {
        // The four checks below carry no message of their own; the trace names the input when one
        // fails.
        SCOPED_TRACE(c.x);
        EXPECT_EQ(D(c.x).round(c.decimals).toString(), c.rounded);
        EXPECT_EQ(D(c.x).roundHalfAway(c.decimals).toString(), c.away);
        EXPECT_EQ(D(c.x).floor().toString(), c.floor);
        EXPECT_EQ(D(c.x).fix().toString(), c.fix);
    }
}

TEST(Decimal, ComparisonsIgnoreScale) {
    EXPECT_EQ(D("1.10"), D("1.1"));
    EXPECT_LT(D("-1"), D("0.5"));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_GT(D("0.0000000000000000000000000001"), D("0"));
    EXPECT_EQ(D("-0.00"), D("0"));
    // A zero read with a minus sign keeps none, so equal zeros also agree in sign.
    EXPECT_FALSE(D("-0.00").isNegative());
    EXPECT_EQ(D("1E3").toString(), "1000");
    EXPECT_EQ(D("1.5e-2").toString(), "0.015");
}

TEST(Decimal, Errors) {
    // This is 2^96 - 1, the largest magnitude the type holds; the next three checks step past it
    // by sum, product and quotient.
    const Decimal max = D("79228162514264337593543950335");
    EXPECT_EQ(max.toString(), "79228162514264337593543950335");
    EXPECT_EQ(errorOf([&] { max + Decimal::fromInt(1); }), 6);
    EXPECT_EQ(errorOf([&] { max * D("1.5"); }), 6);
    EXPECT_EQ(errorOf([&] { max / D("0.5"); }), 6);
    // One above the maximum fails while the text is being read, with the same number as overflow
    // in arithmetic.
    EXPECT_EQ(errorOf([] { D("79228162514264337593543950336"); }), 6);
    // A zero divisor raises 11 whatever its scale, apart from the overflow number 6.
    EXPECT_EQ(errorOf([] { D("1") / D("0.000"); }), 11);
    EXPECT_EQ(errorOf([] { D("abc"); }), 13);
    // Trailing characters make the whole text fail with 13, type mismatch; the leading 1.2 is not
    // taken as a result.
    EXPECT_EQ(errorOf([] { D("1.2x"); }), 13);
    EXPECT_EQ(errorOf([] { D(""); }), 13);
    // A sum that needs more room gives up decimals instead of failing.
    EXPECT_EQ((D("7922816251426433759354395033.5") + D("0.4")).toString(), "7922816251426433759354395034");
}

}  // namespace

namespace decimal_test {

using widefigures::generatedFigures;
using widefigures::outcome;
using widefigures::widened;

// Sums, differences, products, quotients and comparisons of figures below
// 2^64 give what the same figures written wide give (the general way), also
// where a product passes 28 decimals or 2^96 and is rounded or fails.
TEST(Decimal, SmallFiguresComputeAsTheGeneralWay) {
    const std::vector<Decimal> figures = generatedFigures(3000, 64);
    int differences = 0, compared = 0;
    // Counts each mismatch but reports the first twenty only, so a broad failure stays readable
    // and the final count is still complete.
    const auto check = [&differences](const std::string& what, const std::string& got, const std::string& expected) {
        if (got != expected && ++differences <= 20) ADD_FAILURE() << what << ": " << got << ", the general way " << expected;
    };
    for (std::size_t i = 0; i + 1 < figures.size(); ++i) {
        const Decimal a = figures[i], b = figures[i + 1];
        Decimal wa, wb;
        // A pair counts only when both figures could be widened; the minimum checked after the
        // loop keeps the test from passing on skipped pairs.
        if (!widened(a, wa) || !widened(b, wb)) continue;
        ++compared;
        const std::string pair = a.toString() + ", " + b.toString();
        check(pair + " +", outcome([&] { return a + b; }), outcome([&] { return wa + wb; }));
        check(pair + " -", outcome([&] { return a - b; }), outcome([&] { return wa - wb; }));
        check(pair + " ×", outcome([&] { return a * b; }), outcome([&] { return wa * wb; }));
        check(pair + " ÷", outcome([&] { return a / b; }), outcome([&] { return wa / wb; }));
        // Packs the order into two digits: 10 for less, 01 for equal, 00 for greater.
        check(pair + " <=>", std::to_string((a <=> b) < 0) + std::to_string((a <=> b) == 0),
              std::to_string((wa <=> wb) < 0) + std::to_string((wa <=> wb) == 0));
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(compared, 2000);
}

// A text of up to 28 digits reads as the figure it writes: its text again
// without leading zeros and without zeros after the last decimal.
TEST(Decimal, TextsReadAsTheyAreWritten) {
    std::mt19937_64 rng(28);
    int differences = 0;
    for (int i = 0; i < 20000; ++i) {
        // At most 28 digits stay below 10^28 and so below 2^96, which means no generated text may
        // overflow.
        const int digits = 1 + static_cast<int>(rng() % 28);
        std::string whole, fraction;
        // Decimals may take up all the digits; the whole part is then empty and the text begins
        // with the point, as in .25, which must still read.
        const int decimals = static_cast<int>(rng() % static_cast<uint64_t>(digits + 1));
        for (int k = 0; k < digits - decimals; ++k) whole += static_cast<char>('0' + rng() % 10);
        for (int k = 0; k < decimals; ++k) fraction += static_cast<char>('0' + rng() % 10);
        const bool negative = rng() % 2 != 0;
        const std::string text = (negative ? "-" : "") + whole + (decimals > 0 ? "." + fraction : "");
        // The expected text, by hand.
        std::string w = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
        // If the fraction is empty or all zeros, the search returns npos, and adding 1 wraps to 0,
        // which gives an empty string. For 007.250 the parts become 7 and 25, so 7.25 is expected.
        std::string f = fraction.substr(0, fraction.find_last_not_of('0') + 1);
        if (fraction.find_first_not_of('0') == std::string::npos) f.clear();
        if (w.empty()) w = "0";
        std::string expected = w + (f.empty() ? "" : "." + f);
        // A zero is expected without its minus: -0.00 must come back as 0.
        if (expected != "0" && negative) expected = "-" + expected;
        const std::string got = D(text.c_str()).toString();
        if (got != expected && ++differences <= 20) ADD_FAILURE() << text << ": " << got << ", expected " << expected;
    }
    EXPECT_EQ(differences, 0);
}

// The shortcuts' edges worked by hand: magnitudes at 2^64, products past 28
// decimals (half to even there) and past 2^96, decimals 19 and 20 apart.
TEST(Decimal, ShortcutEdgesWorkedByHand) {
    // The results are computed while the table is built, so an operation that throws ends the test
    // before any row is compared. The row dividing by 0.7 shows a quotient with no room for
    // decimals: 1.13E+28 fits, but one more digit would pass 2^96.
    const struct {
        Decimal got;
        const char* expected;
    } cases[] = {
        {D("18446744073709551615") + D("1"), "18446744073709551616"},  // 2^64 - 1 + 1
        {D("18446744073709551616") - D("1"), "18446744073709551615"},
        {D("4294967296") * D("4294967296"), "18446744073709551616"},  // 2^32 × 2^32
        {D("18446744073709551615") * D("4294967295"), "79228162495817593515539431425"},
        {D("0.00000000000001") * D("0.000000000000015"), "0.0000000000000000000000000002"},   // 1.5E-28: to even
        {D("0.00000000000001") * D("0.000000000000025"), "0.0000000000000000000000000002"},   // 2.5E-28: to even
        {D("0.00000000000001") * D("0.0000000000000251"), "0.0000000000000000000000000003"},  // past the half
        {D("1") + D("0.0000000000000000001"), "1.0000000000000000001"},                       // 19 decimals apart
        {D("1") + D("0.00000000000000000001"), "1.00000000000000000001"},                     // 20 apart
        {D("-5") + D("5.0000000000000000000"), "0"},
        {D("-1.25").floor(), "-2"},
        {D("-0.0000000000000000000000000001").floor(), "-1"},
        {D("79228162514264337593543950335").floor(), "79228162514264337593543950335"},
        {D("7922816251426433759354395033.5").round(0), "7922816251426433759354395034"},
        {D("7922816251426433759354395032.5").round(0), "7922816251426433759354395032"},
        {D("-7.9228162514264337593543950335").roundHalfAway(27), "-7.922816251426433759354395034"},
        {D("0.0000000000000000000000000005").round(27), "0"},
        {D("0.0000000000000000000000000015").round(27), "0.000000000000000000000000002"},
        // Quotients: as many digits as 96 bits hold, at most 28 decimals,
        // the last rounded half to even.
        {D("1") / D("7"), "0.1428571428571428571428571429"},
        {D("22") / D("7"), "3.1428571428571428571428571429"},
        {D("7922816251426433759354395033") / D("0.7"), "11318308930609191084791992904"},
        {D("123456789.123456789") / D("0.000123"), "1003713732711.0308048780487805"},
        {D("-5") / D("0.0000000000000000003"), "-16666666666666666666.666666667"},
        {D("18446744073709551615") / D("18446744073709551557"), "1.0000000000000000031441863002"},
        {D("79228162514264337593543950335") / D("79228162514264337593543950334"), "1"},
        // 79,228,162,514,264,337,593 + 6/7: eight decimals fit beside it, the
        // ninth would pass 2^96.
        {D("554597137599850363157") / D("7"), "79228162514264337593.85714286"},
        {D("10") / D("4"), "2.5"},
        {D("1000000000000000000000") / D("8"), "125000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got.toString(), c.expected);
    // The product is 2^96 + 2^64 - 2^32 - 1. With whole factors there are no decimals to give up,
    // so it must fail.
    EXPECT_EQ(errorOf([] { D("18446744073709551615") * D("4294967297"); }), 6);  // past 2^96
    EXPECT_LT(D("18446744073709551615"), D("18446744073709551616"));
    // 1E-19 against 9E-20: the bare digits 1 and 9 would order them wrongly, but at 20 decimals
    // they are 10 and 9.
    EXPECT_GT(D("0.0000000000000000001"), D("0.00000000000000000009"));
}

}  // namespace decimal_test
