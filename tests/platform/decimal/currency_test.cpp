/*
 * Checks a money type that holds its amount as a 64-bit count of ten-thousandths: conversion from
 * and to double, arithmetic, rounding and the errors for overflow and division by zero.
 * Conversions are also compared with the slower way through the decimal type.
 */
#include "platform/decimal/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/decimal/decimal.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "support/error_of.h"

namespace currency_test {

using dec::Currency;

using testsupport::errorOf;

// 1.00005 lies halfway between raw 10000 and 10001 and goes to the even 10000; 1.00015 goes up to
// 10002 for the same reason.
TEST(Currency, FromDoubleRoundsHalfToEvenToFourDecimals) {
    const struct {
        double x;
        int64_t raw;
    } cases[] = {{0.29, 2900},       {1.00005, 10000},   {1.00015, 10002},  {-1.00005, -10000},
                 {2.71828, 27183},   {-2.71828, -27183}, {0, 0},            {922337203685477.0, 9223372036854770000}};
    for (auto c : cases) EXPECT_EQ(Currency::fromDouble(c.x).raw(), c.raw) << c.x;
    EXPECT_EQ(errorOf([] { Currency::fromDouble(1e15); }), 6);
    EXPECT_EQ(errorOf([] { Currency::fromDouble(-1e15); }), 6);
}

TEST(Currency, Arithmetic) {
    const Currency a = Currency::fromDouble(1.2345), b = Currency::fromDouble(1.0001);
    EXPECT_EQ((a * b).toString(), "1.2346");  // 1.23462345
    // The product 0.00005 is half a step and rounds to the even 0; the next one, 0.00015, is one
    // and a half steps and rounds to 2.
    EXPECT_EQ((Currency::fromDouble(0.5) * Currency::fromDouble(0.0001)).raw(), 0);
    EXPECT_EQ((Currency::fromDouble(1.5) * Currency::fromDouble(0.0001)).raw(), 2);
    EXPECT_EQ((Currency::fromInt(1) / Currency::fromInt(3)).toString(), "0.3333");
    EXPECT_EQ((Currency::fromInt(2) / Currency::fromInt(3)).toString(), "0.6667");
    EXPECT_EQ((Currency::fromInt(-2) / Currency::fromInt(3)).toString(), "-0.6667");
    EXPECT_EQ((a + b).toString(), "2.2346");
    EXPECT_EQ((b - a).toString(), "-0.2344");
    EXPECT_EQ(Currency::fromRaw(-1).toString(), "-0.0001");
    EXPECT_DOUBLE_EQ(Currency::fromDouble(0.29).toDouble(), 0.29);
    EXPECT_LT(b, a);

    // The largest whole amount that fits: its raw value is 9,223,372,036,854,770,000, and one more
    // unit adds 10,000, which passes the 64-bit limit.
    const Currency big = Currency::fromInt(922337203685477);
    EXPECT_EQ(errorOf([&] { big + Currency::fromInt(1); }), 6);
    EXPECT_EQ(errorOf([&] { big * Currency::fromInt(2); }), 6);
    EXPECT_EQ(errorOf([&] { a / Currency(); }), 11);
}

// The short ways for values of few decimals give what the general way
// through the 15-digit text gives, for amounts, prices, rates and values with
// more decimals than four alike.
TEST(Currency, ConversionsOfShortValuesAgreeWithTheDecimalText) {
    // The fixed seed gives the same figures on each run, so a failure can be repeated.
    std::mt19937_64 random(17);
    // Rounding to four places before multiplying by 10,000 leaves a whole number, so stoll reads
    // the raw value without losing a fraction.
    auto general = [](double v) {
        const std::string t = (dec::Decimal::fromDouble(v).round(4) * dec::Decimal::fromInt(10000)).toString();
        return std::stoll(t);
    };
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(random() % 7);
        const double whole = static_cast<double>(static_cast<int64_t>(random() % 2000000000001) - 1000000000000);
        // Gives figures of up to six decimals in varied sizes; every fifth gets a tiny extra below
        // 0.000001, so that longer decimals are tried too.
        const double v = std::round(whole / std::pow(10.0, decimals + static_cast<int>(random() % 3))) /
                             std::pow(10.0, decimals) +
                         (i % 5 == 0 ? 1e-9 * static_cast<double>(random() % 1000) : 0.0);
        const Currency c = Currency::fromDouble(v);
        ASSERT_EQ(c.raw(), general(v)) << v;
        ASSERT_EQ(c.toDouble(), vb::Val(c.toString())) << v;
    }
    for (double v : {0.0, -0.0, 0.0001, -0.0001, 99999999999.9999, 1e11, 123456789.12345, 0.1 + 0.2})
        EXPECT_EQ(Currency::fromDouble(v).raw(), general(v)) << v;
    // The raw integer zero has no sign, so a negative zero comes back as a plain one.
    EXPECT_FALSE(std::signbit(Currency::fromDouble(-0.0).toDouble()));
}

}  // namespace
