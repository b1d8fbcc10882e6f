/*
 * Pins down the exact results of the shell's amount and digit rounding with tables of input and
 * expected value, including negatives, fractions and values at the edge of a range. Two of the
 * functions take their mode or setting by reference and may change it, so those loops pass a copy
 * and check it afterwards. TruncAmountByMode also depends on the shared shell state, which its
 * fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vb/error.h"
#include "shell/rounding.h"
#include "shell/state.h"

namespace rounding_test {

struct Case {
    double x;
    double expected;
};

TEST(TruncTo4Digits, FourSignificantDigitsForFiveToEightIntegerDigits) {
    // The integer digits decide the unit: 12345 has five, so the last one is cleared, while
    // 12345678 has eight and loses four. Negatives and numbers of nine digits come back as they
    // are.
    const Case cases[] = {
        {12345, 12340},       {123456, 123400},       {1234567, 1234000},
        {12345678, 12340000}, {99999, 99990},         {10000, 10000},
        {9999, 9999},         {123456789, 123456789}, {-12345, -12345},
        {99999.5, 99999.5},   // between two ranges: unchanged
        {12345.9, 12340},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::TruncTo4Digits(c.x), c.expected) << c.x;
}

TEST(RoundUpTo100Or500, NextHundredBelowTenThousandNextFiveHundredAbove) {
    // The step is 100 up to 10,000 and 500 above it, so 12001 goes to 12500 but 9950 to 10000.
    // Negatives move away from zero. The multiple of 100 is tested on the rounded number, yet the
    // value returned then is the original with its fraction.
    const Case cases[] = {
        {101, 200},       {150.5, 200},      // 150.5 is taken as 150 (half to even)
        {100.4, 100.4},   // nearest whole number is a multiple of 100: unchanged
        {100, 100},       {0, 0},            {9950, 10000},
        {12000, 12000},   {12001, 12500},    {12340, 12500},
        {12500, 12500},   {12501, 13000},    {12600, 13000},
        {-12001, -12500}, {-12000, -12000},  {-101, -200},
        {9999.6, 9999.6},  // nearest whole number 10,000 is a multiple of 100
    };
    for (const auto& c : cases) EXPECT_EQ(shell::RoundUpTo100Or500(c.x), c.expected) << c.x;
}

class RoundingState : public ::testing::Test {
protected:
    // MarumeSetting is shared by the whole process, so a value left by one test would change the
    // CutOff seen by the next.
    void SetUp() override { shell::state().reset(); }
    void TearDown() override { shell::state().reset(); }
};

TEST_F(RoundingState, TruncAmountByModeCutsToTheUnitAndReportsTheRest) {
    struct ModeCase {
        int16_t mode;
        double x;
        double expected;
        int16_t modeAfter;
        double adjust;
    };
    // Modes 0 to 3 cut to 1,000, 10,000, 100,000 and 1,000,000; modes 4 to 6 cut to 100, 10 and 1.
    // Amount and CutOff add up to the input, also for negatives: -2000 + 500 = -1500.
    const ModeCase cases[] = {
        {0, 1234567, 1234000, 0, 567},
        {1, 1234567, 1230000, 1, 4567},
        {2, 1234567, 1200000, 2, 34567},
        {3, 1234567, 1000000, 3, 234567},
        {4, 1234567, 1234500, 4, 67},
        {5, 1234567, 1234560, 5, 7},
        {6, 1234567, 1234567, 6, 0},
        {9, 1234567, 1234000, 0, 567},     // beyond ±6: the caller's mode becomes 0
        {-7, 1234567, 1234000, 0, 567},
        {-2, 1234567, 1200000, -2, 34567}, // the sign of the mode is ignored
        {0, -1500, -2000, 0, 500},         // Int floors
        {0, 5000, 5000, 0, 0},
    };
    for (const auto& c : cases) {
        int16_t mode = c.mode;
        const shell::TruncatedAmount t = shell::TruncAmountByMode(mode, c.x);
        EXPECT_EQ(t.Amount, c.expected) << c.mode << " " << c.x;
        EXPECT_EQ(mode, c.modeAfter) << c.mode;
        EXPECT_EQ(t.CutOff, c.adjust) << c.mode << " " << c.x;
    }
}

TEST_F(RoundingState, TruncAmountByModeReportsNothingWhenMarumeIsSet) {
    // The amount is still cut by 567, but with this setting the cut part is reported as 0.
    shell::state().MarumeSetting = 1;
    int16_t mode = 0;
    const shell::TruncatedAmount t = shell::TruncAmountByMode(mode, 1234567);
    EXPECT_EQ(t.Amount, 1234000);
    EXPECT_EQ(t.CutOff, 0);
}

TEST(RoundAmountBySetting, DirectRoundingWithItsBias) {
    struct SettingCase {
        int16_t setting;
        double x;
        double expected;
        int16_t settingAfter;
    };
    // The sign of the setting is ignored: 1 cuts to hundreds, 2 to thousands. A bias of 0.01 is
    // added first: 12399.995 becomes 12400.005 and gives 12400, while 12399.98 becomes 12399.99
    // and gives 12300.
    const SettingCase cases[] = {
        {1, 12399.995, 12400, 1},  // within 0.01 yen below 12,400
        {1, 12399.98, 12300, 1},
        {1, 12345, 12300, 1},
        {-1, 12345, 12300, -1},
        {2, 12999.995, 13000, 2},
        {2, 12999.98, 12000, 2},
        {-2, 12345, 12000, -2},
        {0, 12345.67, 12345.67, 0},
        {3, 12345.67, 12345.67, 0},  // beyond ±2: reset in the caller's field
        {-5, 12345.67, 12345.67, 0},
    };
    for (const auto& c : cases) {
        int16_t setting = c.setting;
        EXPECT_EQ(shell::RoundAmountBySetting(c.x, setting), c.expected) << c.setting << " " << c.x;
        EXPECT_EQ(setting, c.settingAfter) << c.setting;
    }
}

TEST(RoundDigits, UpDownAndHalfToNDecimals) {
    struct DigitCase {
        double (*op)(double, int);
        const char* name;
        double x;
        int n;
        double expected;
    };
    // "up" moves away from zero, "down" towards it, and "half" sends a tie away from zero. A
    // negative n works left of the decimal point: with n = -2, 1234.1 goes up to the next hundred,
    // 1300.
    const DigitCase cases[] = {
        {shell::RoundUpDigits, "up", 1.01, 1, 1.1},
        {shell::RoundUpDigits, "up", -1.01, 1, -1.1},
        {shell::RoundUpDigits, "up", 1.1, 1, 1.1},
        {shell::RoundUpDigits, "up", 1234.1, -2, 1300},
        {shell::RoundUpDigits, "up", 2, 0, 2},
        {shell::RoundDownDigits, "down", -1.09, 1, -1},
        {shell::RoundDownDigits, "down", 1.09, 1, 1},
        {shell::RoundDownDigits, "down", 1.256, 2, 1.25},
        {shell::RoundDownDigits, "down", 1299, -2, 1200},
        {shell::RoundHalfDigits, "half", -2.5, 0, -3},
        {shell::RoundHalfDigits, "half", 2.5, 0, 3},
        {shell::RoundHalfDigits, "half", 1.25, 1, 1.3},
        {shell::RoundHalfDigits, "half", -1.24, 1, -1.2},
        {shell::RoundHalfDigits, "half", 0, 2, 0},
    };
    for (const auto& c : cases) {
        double r = c.op(c.x, c.n);
        EXPECT_DOUBLE_EQ(r, c.expected) << c.name << "(" << c.x << ", " << c.n << ")";
        // Negative zero compares equal to 0, so the check above would let it pass; only the sign
        // bit shows it.
        EXPECT_FALSE(std::signbit(r) && r == 0) << c.name << "(" << c.x << ", " << c.n << ") gave -0";
    }
}

TEST(RoundDigits, OverflowRaisesTheOverflowError) {
    try {
        // Scaling by 10^10 would give 1e310, beyond the largest double of about 1.8e308. FAIL ends
        // the test if no error is raised.
        shell::RoundHalfDigits(1e300, 10);
        FAIL() << "no error";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

}  // namespace
