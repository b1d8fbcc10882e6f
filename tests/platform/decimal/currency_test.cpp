#include "platform/decimal/currency.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"

namespace {

using dec::Currency;

int errorOf(auto&& f) {
    try {
        f();
    } catch (const vb::PlatformError& e) {
        return e.number();
    }
    return 0;
}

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

    const Currency big = Currency::fromInt(922337203685477);
    EXPECT_EQ(errorOf([&] { big + Currency::fromInt(1); }), 6);
    EXPECT_EQ(errorOf([&] { big * Currency::fromInt(2); }), 6);
    EXPECT_EQ(errorOf([&] { a / Currency(); }), 11);
}

}  // namespace
