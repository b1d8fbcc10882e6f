#include "platform/decimal/decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include "platform/decimal/currency.h"
#include "platform/vb/error.h"
#include "platform/vb/single.h"
#include "support/error_of.h"

namespace decimal_test {

using dec::Decimal;

Decimal D(const char* s) { return Decimal::fromString(s); }

using testsupport::errorOf;

TEST(Decimal, DoublesComeInThroughTheirDecimalText) {
    EXPECT_EQ(Decimal::fromDouble(0.29).toString(), "0.29");
    EXPECT_EQ((Decimal::fromDouble(0.29) * Decimal::fromInt(100)).toString(), "29");
    EXPECT_EQ(Decimal::fromDouble(0.29) * Decimal::fromInt(100), Decimal::fromInt(29));
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(), "0.3");
    EXPECT_EQ(Decimal::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(Decimal::fromDouble(-1.5e-7).toString(), "-0.00000015");
    EXPECT_DOUBLE_EQ(D("0.29").toDouble(), 0.29);
}

// A Single comes in as the decimal its seven digits show, not as its binary
// value: 1.05f is 1.0499999523162842 and 9.2f 9.1999998092651367 as doubles.
TEST(Decimal, SinglesComeInAsTheDecimalTheyShow) {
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
        EXPECT_EQ(Decimal::fromSingle(vb::Single(c.v)).toString(), c.shown) << c.v;
    }
    EXPECT_EQ((Decimal::fromSingle(1.05f) * Decimal::fromInt(4500)).toString(), "4725");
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
static_assert(!std::is_constructible_v<Decimal, vb::Single> && !std::is_constructible_v<dec::Currency, vb::Single>);
static_assert(Combine<Decimal, Decimal>);  // the check itself sees a product that compiles

TEST(Decimal, QuantityTimesPriceFlooredToYen) {
    // Products a double gets just below the whole yen.
    const struct {
        double quantity, price;
        const char* amount;
    } cases[] = {{0.29, 100, "29"}, {4.35, 100, "435"}, {0.57, 100, "57"}, {2.3, 3300, "7590"},
                 {12.3, 1234, "15178"}, {-4.35, 100, "-435"}, {-12.3, 1234, "-15179"}};
    for (auto c : cases) {
        Decimal amount = (Decimal::fromDouble(c.quantity) * Decimal::fromDouble(c.price)).floor();
        EXPECT_EQ(amount.toString(), c.amount) << c.quantity << " x " << c.price;
    }
}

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
    EXPECT_EQ((D("1.005") - D("0.005")).toString(), "1");
    EXPECT_EQ((D("123456789.123") * D("1000.5")).toString(), "123518517517.5615");
    // More than 28 decimals: the product is rounded half to even.
    EXPECT_EQ((D("0.1234567890123456789012345678") * D("0.1")).toString(),
              "0.0123456789012345678901234568");
    EXPECT_EQ((D("0.0000000000000000000000000005") * D("0.1")).toString(), "0");
    EXPECT_EQ((D("0.0000000000000000000000000015") * D("0.1")).toString(), "0.0000000000000000000000000002");
}

TEST(Decimal, RoundingAndTruncation) {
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
    EXPECT_FALSE(D("-0.00").isNegative());
    EXPECT_EQ(D("1E3").toString(), "1000");
    EXPECT_EQ(D("1.5e-2").toString(), "0.015");
}

TEST(Decimal, Errors) {
    const Decimal max = D("79228162514264337593543950335");
    EXPECT_EQ(max.toString(), "79228162514264337593543950335");
    EXPECT_EQ(errorOf([&] { max + Decimal::fromInt(1); }), 6);
    EXPECT_EQ(errorOf([&] { max * D("1.5"); }), 6);
    EXPECT_EQ(errorOf([&] { max / D("0.5"); }), 6);
    EXPECT_EQ(errorOf([] { D("79228162514264337593543950336"); }), 6);
    EXPECT_EQ(errorOf([] { D("1") / D("0.000"); }), 11);
    EXPECT_EQ(errorOf([] { D("abc"); }), 13);
    EXPECT_EQ(errorOf([] { D("1.2x"); }), 13);
    EXPECT_EQ(errorOf([] { D(""); }), 13);
    // A sum that needs more room gives up decimals instead of failing.
    EXPECT_EQ((D("7922816251426433759354395033.5") + D("0.4")).toString(), "7922816251426433759354395034");
}

}  // namespace
