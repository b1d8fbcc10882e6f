// Amount helpers of a detail sheet and the 諸雑費 rounding.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

#include "platform/decimal/decimal.h"
#include "platform/vb/error.h"
#include "store/mei_line_record.h"
#include "store/sheet_amounts.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace sheet_amounts_test {

using store::DivideAmount;
using store::FloorProduct;
using store::SozappiAmount;

struct SozappiCase {
    double total;
    bool threeDigits;
    int16_t qtyBefore;
    double expected;
    int16_t qtyAfter;
};

TEST(SozappiRounding, LiftsTotalsToThreeOrFourSignificantDigits) {
    const SozappiCase cases[] = {
        {12345, false, 1, 5, 1},
        {12345, true, 1, 55, 1},
        {12340, false, 1, 0, 1},
        {5001, true, 1, 9, 1},
        {5001, false, 1, 0, 1},
        {999, false, 1, 0, 1},
        {999, true, 1, 0, 1},
        {1000000000, false, 1, 0, 1},
        {1000000000, true, 1, 0, 1},
        // A total of 0 changes nothing, not even a sheet quantity of 0.
        {0, true, 0, 0, 0},
        // Any other total raises a sheet quantity of 0 to 1.
        {1500, true, 0, 0, 1},
        {1505, true, 1, 5, 1},
        {123456, false, 1, 44, 1},
        {123456, true, 1, 544, 1},
        {14387, true, 1, 13, 1},
        {999999999, false, 1, 1, 1},
        {100000001, true, 1, 999999, 1},
        // Outside every range: no step, but the quantity is still raised.
        {999.5, true, 0, 0, 1},
        {-12345, true, 0, 0, 1},
        {0.5, false, 1, 0, 1},
        // A fraction inside a range is lifted to the next step.
        {12345.5, false, 1, 4.5, 1},
    };
    for (const SozappiCase& c : cases) {
        int16_t qty = c.qtyBefore;
        EXPECT_EQ(SozappiAmount(c.total, c.threeDigits, qty), c.expected)
            << c.total << (c.threeDigits ? " three" : " four");
        EXPECT_EQ(qty, c.qtyAfter) << c.total;
    }
}

TEST(SheetAmounts, LineAmountIsAnExactDecimalProductFloored) {
    struct Case {
        double quantity, price, expected;
    } const cases[] = {
        {0.5, 1234, 617},
        {-0.5, 1234, -617},
        // Binary doubles would give 28.999999999999996 and 434.99999999999994.
        {0.29, 100, 29},
        {100, 4.35, 435},
        {3, 0.1, 0},
        {-1.25, 1, -2},
        {10, 123.45, 1234},
        {0, 98765, 0},
        // (1 + 10^-14)(1 - 10^-14) = 1 - 10^-28, just below 1: the Double
        // nearest that product is 1 itself.
        {1.00000000000001, 0.99999999999999, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloorProduct(c.quantity, c.price), c.expected) << c.quantity << " x " << c.price;
    }
}

// Line amounts and divisions must equal the floored product or quotient
// taken in the decimal type for every kind of operand: whole prices, a few
// decimals, percentages of a base (x / 100), long binary fractions and large
// values.
TEST(SheetAmounts, ProductsAndQuotientsAgreeWithTheDecimalType) {
    std::mt19937_64 rng(20261212);
    std::uniform_int_distribution<int64_t> whole(-2000000, 2000000);
    std::uniform_int_distribution<int> digits(0, 6);
    auto operand = [&](int kind) -> double {
        switch (kind) {
            case 0: return static_cast<double>(whole(rng));
            case 1: return static_cast<double>(whole(rng)) / std::pow(10.0, digits(rng));
            case 2: return static_cast<double>(whole(rng)) / 100;
            case 3: return static_cast<double>(whole(rng)) / 3;
            default: return static_cast<double>(whole(rng)) * 1e7;
        }
    };
    for (int i = 0; i < 200000; ++i) {
        const double a = operand(i % 5);
        const double b = operand((i / 5) % 5);
        const double expected = (dec::Decimal::fromDouble(a) * dec::Decimal::fromDouble(b)).floor().toDouble();
        ASSERT_EQ(FloorProduct(a, b), expected) << a << " x " << b;
        if (b != 0) {
            const double quotient = (dec::Decimal::fromDouble(a) / dec::Decimal::fromDouble(b)).floor().toDouble();
            ASSERT_EQ(store::FloorQuotient(a, b), quotient) << a << " / " << b;
        }
    }
}

// The 28 districts' amounts at once are each line amount alone, bit for bit
// (the sign of a zero included): for whole prices, whose products take a
// shorter way, up to and past 2^53, and for rows where one price is not whole.
TEST(SheetAmounts, DistrictAmountsAtOnceAreEachAmountAlone) {
    const double quantities[] = {2, 0, -0.0, 1, -3, 1.5, 0.35, -2.25, 1.0 / 3, 12.5, 1e7, 99999999, 0.00000001, 1e15};
    const double two53 = 9007199254740992.0;
    std::vector<std::vector<double>> rows = {
        {1000, -1000, 0, -0.0, 1, -1, 123456789, 999999999999999, -999999999999999},
        {two53 / 4 - 1, two53 / 4, two53 / 4 + 1, two53 / 2, two53 / 3 - 1, 4503599627370495},
        {1000, 12.5, 3},  // one price not whole
        {1000, std::numeric_limits<double>::quiet_NaN(), 7},
        {1000, std::numeric_limits<double>::infinity(), -7},
        {1e15, 1},
        {},
    };
    std::mt19937_64 rng(1213);
    std::uniform_int_distribution<int64_t> whole(-5000000, 5000000);
    std::vector<double> randomRow(28);
    for (double& v : randomRow) v = static_cast<double>(whole(rng));
    rows.push_back(randomRow);
    // Whole prices whose products with the quantities' digits pass 2^53.
    std::uniform_int_distribution<int64_t> large(int64_t{1} << 48, int64_t{1} << 52);
    for (double& v : randomRow) v = static_cast<double>(large(rng));
    rows.push_back(randomRow);
    for (const double q : quantities) {
        for (const std::vector<double>& row : rows) {
            // A product past the decimal type's range raises 6 either way.
            std::vector<double> alone(row.size());
            int raised = 0;
            for (std::size_t i = 0; i < row.size() && raised == 0; ++i) {
                try {
                    alone[i] = FloorProduct(q, row[i]);
                } catch (const vb::PlatformError& e) {
                    raised = e.number();
                }
            }
            std::vector<double> out(row.size(), 42.0);
            try {
                store::FloorProducts(q, row.data(), out.data(), row.size());
            } catch (const vb::PlatformError& e) {
                EXPECT_EQ(e.number(), raised) << q;
                continue;
            }
            ASSERT_EQ(raised, 0) << std::setprecision(17) << q << " raised nothing at once";
            for (std::size_t i = 0; i < row.size(); ++i)
                EXPECT_EQ(std::bit_cast<uint64_t>(out[i]), std::bit_cast<uint64_t>(alone[i]))
                    << std::setprecision(17) << q << " x " << row[i] << " gives " << out[i];
        }
    }
}

TEST(SheetAmounts, MultiplierOutsideItsRangeCountsAsOneAndIsCorrected) {
    struct Case {
        float multiplier;
        double amount;
        double expected;
        float multiplierAfter;
    } const cases[] = {
        {0.00005f, 10.5, 10.5, 1.0f},  // too small: reset, amount unchanged (not floored)
        {0.0f, 7.5, 7.5, 1.0f},
        {2000000.0f, 3, 3, 1.0f},
        {-2000000.0f, 3, 3, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 3, 3, 1.0f},
        {1.0f, 10.5, 10.5, 1.0f},        // exactly 1: unchanged, not floored
        {-2.0f, 10.5, -21, -2.0f},
        {1.5f, 12345, 18517, 1.5f},
        {0.0001f, 123456, 12, 0.0001f},  // the lower bound itself counts
        {1000000.0f, 2, 2000000, 1000000.0f},
        // The Single enters through its own digits: 0.7 x 10 is 7, where the
        // binary value 0.699999988 would floor to 6.
        {0.7f, 10, 7, 0.7f},
        {1.1f, 10000000, 11000000, 1.1f},
    };
    for (const Case& c : cases) {
        vb::Single m = c.multiplier;
        EXPECT_EQ(store::ApplyMultiplierTo(m, c.amount), c.expected) << c.multiplier;
        EXPECT_EQ(m, c.multiplierAfter) << c.multiplier;
    }
}

TEST(SheetAmounts, DivisionsFloorAndGiveZeroForAZeroDivisor) {
    struct Case {
        double amount, divisor, expected;
    } const cases[] = {
        {1000, 3, 333},
        {1000, 0, 0},  // 0, not the amount
        {-1000, 3, -334},
        {17850, 2.5, 7140},
        {12345, 10, 1234},
        {0.3, 0.1, 3},  // exact in decimal, 2.9999999999999996 in binary
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DivideAmount(c.amount, c.divisor), c.expected) << c.amount << " / " << c.divisor;
    }
}

// Over 1 (the usual sheet quantity and conversion value) every amount floors
// as the decimal type floors it, whole or not, up to and past the largest
// whole amount of fifteen digits; zero comes back without a sign.
TEST(SheetAmounts, DivisionByOneFloorsAsTheDecimalType) {
    const double amounts[] = {0.0,   -0.0,  1234, -1234, 12.5, -12.5, 0.29, 999999999999999, -999999999999999,
                              1e15, 1125899906842623, -1125899906842625, 123456789012345.67, 9007199254740993.0};
    for (double a : amounts) {
        const double expected = (dec::Decimal::fromDouble(a) / dec::Decimal::fromDouble(1)).floor().toDouble();
        EXPECT_EQ(store::FloorQuotient(a, 1), expected) << std::setprecision(17) << a;
        if (a == 0) {
            EXPECT_FALSE(std::signbit(store::FloorQuotient(a, 1)));
        }
    }
}

// The record forms read the line's quantity and the sheet's own settings,
// and correct the sheet record in place.
TEST(SheetAmounts, RecordFormsReadAndCorrectTheSheet) {
    store::TankaRecordA a;
    a.Multiplier = 0.00005f;
    EXPECT_EQ(store::ApplyMultiplierA(a, 10.5), 10.5);
    EXPECT_EQ(a.Multiplier, 1.0f);
    a.Multiplier = -2.0f;
    EXPECT_EQ(store::ApplyMultiplierA(a, 10.5), -21);
    a.SheetQty = 3;
    EXPECT_EQ(store::DivideBySheetQtyA(a, 1000), 333);
    a.SheetQty = 0;
    EXPECT_EQ(store::DivideBySheetQtyA(a, 1000), 0);
    a.UnitBase = 0;
    EXPECT_EQ(store::DivideByUnitBaseA(a, 1000), 0);
    EXPECT_EQ(store::SozappiRoundingA(a, 1500, 1), 0);
    EXPECT_EQ(a.SheetQty, 1);

    store::MeiLineRecordA lineA;
    lineA.Quantity = 0.5;
    EXPECT_EQ(store::LineAmountA(lineA, 1234), 617);
    lineA.Quantity = -0.5;
    EXPECT_EQ(store::LineAmountA(lineA, 1234), -617);

    store::MeiLineRecord line;
    line.Quantity = {2, 0.29};  // initial, current
    EXPECT_EQ(store::LineAmount(line, 100), 29);
    EXPECT_EQ(store::LineAmountOrig(line, 100), 200);

    store::TankaRecordB b;
    b.SheetQty = 0;
    EXPECT_EQ(store::SozappiRounding(b, 0, 0), 0);
    EXPECT_EQ(b.SheetQty, 0);
    EXPECT_EQ(store::SozappiRounding(b, 12345, 0), 5);
    EXPECT_EQ(b.SheetQty, 1);
    b.Multiplier = 1.5f;
    b.UnitBase = 2.5;
    EXPECT_EQ(store::DivideByUnitBase(b, store::ApplyMultiplier(b, 11900)), 7140);
    EXPECT_EQ(store::DivideBySheetQty(b, 7141), 7141);
}

}  // namespace
