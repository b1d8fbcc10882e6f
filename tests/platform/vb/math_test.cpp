/*
 * Checks the numeric and text helpers of the platform layer against tables of inputs and expected
 * results. Most tests walk such a table and stream the input into the failure message, so a
 * failing row can be told from the others. Failures are checked through errorOf, whose result is
 * compared with the Visual Basic error number: 6 for overflow, 9 for an index out of range, 11 for
 * division by zero. The tests share no state and need no order.
 */
#include "platform/vb/math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/vb/error.h"
#include "support/error_of.h"

namespace math_test {

using testsupport::errorOf;

TEST(Conversions, IntAndFix) {
    const struct {
        double x, intv, fixv;
    } cases[] = {{2.5, 2, 2},     {-2.5, -3, -2}, {-0.1, -1, 0}, {2.999, 2, 2},
                 {-7, -7, -7},    {0, 0, 0},      {1e15 + 0.5, 1e15, 1e15}};
    // Int goes down to the next lower whole number and Fix cuts toward zero, so they differ only
    // for negative fractions: -2.5 gives -3 and -2. The 1e15 row would fail if either went through
    // a 32-bit integer.
    for (auto c : cases) {
        EXPECT_EQ(vb::Int(c.x), c.intv) << c.x;
        EXPECT_EQ(vb::Fix(c.x), c.fixv) << c.x;
    }
}

TEST(Conversions, CIntAndCLngRoundHalfToEven) {
    const struct {
        double x;
        int32_t r;
    } cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2},  {-3.5, -4},  {0.5, 0},   {1.5, 2},
                 {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {32767.4, 32767}, {-32768.5, -32768}};
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Each row runs through both
    // functions, so its result must fit 16 bits; -32768.5 does, because it rounds to -32768.
    for (auto c : cases) {
        EXPECT_EQ(vb::CInt(c.x), c.r) << c.x;
        EXPECT_EQ(vb::CLng(c.x), c.r) << c.x;
    }
    EXPECT_EQ(vb::CLng(2147483646.5), 2147483646);
    EXPECT_EQ(vb::CLng(-2147483648.4), std::numeric_limits<int32_t>::min());
}

TEST(Conversions, OutOfRangeRaisesOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The range applies to the rounded value: 32767.5 ties to the even 32768 and overflows, while
    // 32767.4 above still fits.
    EXPECT_EQ(errorOf([] { vb::CInt(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { vb::CInt(-32769); }), 6);
    EXPECT_EQ(errorOf([] { vb::CLng(2147483647.5); }), 6);
    EXPECT_EQ(errorOf([] { vb::CLng(-2147483649.0); }), 6);
    // NaN compares false with both limits, so a plain "below minimum or above maximum" test would
    // let it through.
    EXPECT_EQ(errorOf([&] { vb::CLng(nan); }), 6);
    EXPECT_EQ(errorOf([] { vb::CByte(-1); }), 6);
    EXPECT_EQ(errorOf([] { vb::checkInteger(32768); }), 6);
    EXPECT_EQ(errorOf([] { vb::checkInteger(-32769); }), 6);
    EXPECT_EQ(vb::checkInteger(-32768), -32768);
    EXPECT_EQ(errorOf([] { vb::checkLong(int64_t{1} << 31); }), 6);
    // 1e39 is an ordinary Double but lies beyond the largest Single, about 3.4e38.
    EXPECT_EQ(errorOf([] { vb::toSingle(1e39); }), 6);
    EXPECT_EQ(errorOf([] { vb::checkDouble(std::numeric_limits<double>::infinity()); }), 6);
    EXPECT_FLOAT_EQ(vb::toSingle(0.1), 0.1f);
}

TEST(Arithmetic, IntegerDivisionAndModRoundOperandsFirst) {
    const struct {
        double a, b;
        int32_t quotient, remainder;
    } cases[] = {
        {7, 2, 3, 1},      {-7, 2, -3, -1},  {7, -2, -3, 1},   {-7, -2, 3, -1},
        {7.5, 2, 4, 0},    {6.5, 2, 3, 0},   {7, 2.5, 3, 1},   {7, 3.5, 1, 3},
        {0.4, 5, 0, 0},    {10, 3, 3, 1},    {2147483647, 1, 2147483647, 0},
    };
    for (auto c : cases) {
        EXPECT_EQ(vb::IntDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
        EXPECT_EQ(vb::Mod(c.a, c.b), c.remainder) << c.a << " Mod " << c.b;
    }
}

TEST(Arithmetic, DivisionByZeroAndOverflow) {
    const struct {
        double a, b;
        int error;
    } cases[] = {{1, 0, 11}, {5, 0.4, 11}, {0, 0, 11}, {-2147483648.0, -1, 6}, {2147483647.5, 2, 6}};
    for (auto c : cases) EXPECT_EQ(errorOf([&] { vb::IntDiv(c.a, c.b); }), c.error) << c.a << " \\ " << c.b;
    EXPECT_EQ(errorOf([] { vb::Mod(5, 0.4); }), 11);
    // The remainder is 0 although the quotient overflows; a 32-bit % on these operands is
    // undefined in C++.
    EXPECT_EQ(vb::Mod(-2147483648.0, -1), 0);
    EXPECT_EQ(errorOf([] { vb::divide(1, 0); }), 11);
    EXPECT_EQ(errorOf([] { vb::divide(0, 0); }), 11);
    EXPECT_EQ(errorOf([] { vb::divide(1e308, 1e-308); }), 6);
    EXPECT_DOUBLE_EQ(vb::divide(1, 4), 0.25);
}

TEST(Val, ReadsTheLeadingNumber) {
    const struct {
        const char* s;
        double v;
    } cases[] = {
        {"", 0},         {"abc", 0},        {"  12abc", 12},  {"1 2 3", 123},  {"-3.5", -3.5},
        {"+.5", 0.5},    {"1e3", 1000},     {"1.5E-2", 0.015}, {"1D2", 100},  {"1e", 1},
        {"12.3.4", 12.3}, {"- 5", -5},      {".", 0},          {"-", 0},      {"&H10", 16},
        {"&HFFFF", -1},  {"&H10000", 65536}, {"&hff", 255},    {"&O17", 15},  {"\t7\r\n", 7},
        {"1,234", 1},    {"3)", 3},        {"1e-400", 0},
    };
    // Blanks are skipped even between digits, and reading stops at the first character that cannot
    // continue the number, so "1e" gives 1. Hex of up to four digits is a signed 16-bit value:
    // &HFFFF is -1, but &H10000 is 65536.
    for (auto c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.s), c.v) << '"' << c.s << '"';
    EXPECT_EQ(errorOf([] { vb::Val("1e999"); }), 6);
}

TEST(NumText, FifteenSignificantDigits) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0.7 * 10, "7"},
        {7.000000000000001, "7"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1e15, "1E+15"},
        {999999999999999, "999999999999999"},
        {1e16, "1E+16"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {0.1 + 0.2, "0.3"},
        {12345.678, "12345.678"},
    };
    // Rounding to 15 digits hides binary noise, so 0.1 + 0.2 shows as 0.3. Exponent form starts at
    // 1E+15 and, for small values, is used for 0.00001 but not for 0.0001.
    for (auto c : cases) EXPECT_EQ(vb::NumText(c.x), c.text) << c.text;
    EXPECT_EQ(vb::NumText(0.1f), "0.1");
    EXPECT_EQ(vb::NumText(1234567.0f), "1234567");
    // A Single is shown with seven significant digits, so eight digits before the point force the
    // exponent form.
    EXPECT_EQ(vb::NumText(12345678.0f), "1.234568E+07");
    EXPECT_EQ(vb::NumText(int16_t{-32768}), "-32768");
    EXPECT_EQ(vb::NumText(2147483647), "2147483647");
    EXPECT_EQ(vb::Str(1.1f), " 1.1");  // a Single shows its own digits, not the Double's
    EXPECT_EQ(vb::Str(5), " 5");
    EXPECT_EQ(vb::Str(0), " 0");
    EXPECT_EQ(vb::Str(-5.25), "-5.25");
    EXPECT_EQ(vb::Str(0.25), " .25");  // Str$ drops the 0 before the point, NumText keeps it
    EXPECT_EQ(vb::Str(-0.5f), "-.5");
}

TEST(Format, NumberPatterns) {
    const struct {
        double x;
        const char* pattern;
        const char* text;
    } cases[] = {
        // Integer positions: all digits shown, zero positions force digits.
        {1234, "#,###,###,##0", "1,234"},
        {123456, "####", "123456"},
        {0, "#####", ""},
        {0, "###,###,###,##0", "0"},
        {0, "#0", "0"},
        {7, "#####0", "7"},
        {1234567, "###,###", "1,234,567"},
        {1e12, "#,###,###,##0", "1,000,000,000,000"},
        {123, "###,###", "123"},
        {-1234567.4, "###,###,##0", "-1,234,567"},
        // A whole figure of 16 digits shows every digit (15 significant
        // digits would end it in 300 and 020): up to 2^53, every whole
        // number is held exactly.
        {1227037129877296.0, "###,###,###,##0", "1,227,037,129,877,296"},
        {-1227037132706016.0, "#,##0", "-1,227,037,132,706,016"},
        {1e15, "0", "1000000000000000"},
        {9007199254740991.0, "#,##0", "9,007,199,254,740,991"},
        {999999999999999.0, "#,##0.00", "999,999,999,999,999.00"},
        // Decimal positions.
        {1234.5, "#,###,###,##0.##", "1,234.5"},
        {1234.5, "#,###,###,##0.#", "1,234.5"},
        {0.125, "##.###", ".125"},
        {0.5, "#.#", ".5"},
        {0.25, ".##", ".25"},
        {3.14159, "0.00m", "3.14m"},
        {1.96, "#,##0.#", "2."},
        {2.5, "##.#####", "2.5"},
        {2, "##.#", "2."},
        {3, "###.00", "3.00"},
        {3.1, "0.000", "3.100"},
        {0.04, "0.0", "0.0"},
        // Half away from zero, on the decimal text.
        {2.5, "#0", "3"},
        {-2.5, "#0", "-3"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {999.5, "#,##0", "1,000"},
        {9.96, "0.0", "10.0"},
        {-0.004, "0.00", "0.00"},
    };
    // Too few integer positions never cut digits, and the point stays when the optional decimals
    // vanish: 1.96 with one optional decimal gives "2.". Rounding the decimal text matters for
    // 1.005, whose binary value lies just below the tie. A result of zero loses its minus sign.
    for (auto c : cases) EXPECT_EQ(vb::Format(c.x, c.pattern), c.text) << c.x << " with " << c.pattern;
}

TEST(Format, FixedDecimals) {
    EXPECT_EQ(vb::FormatFixed(3, 2), "3.00");
    EXPECT_EQ(vb::FormatFixed(-1.235, 2), "-1.24");
    EXPECT_EQ(vb::FormatFixed(1234567.891, 1), "1234567.9");
    EXPECT_EQ(vb::FormatFixed(0.4, 0), "0");
}

TEST(Format, TextPositions) {
    const struct {
        const char *text, *pattern, *out;
    } cases[] = {
        {"12", "@@@@@", "   12"},       {"A-12", "@@@@@", " A-12"},   {"123456", "@@@@@", "123456"},
        {"", "@@@", "   "},             {"第3", "@@@@", "  第3"},      {"abcd", "@@-@@", "ab-cd"},
        {"x", "@@-@@", "  - x"},
    };
    // Text fills the positions from the right and blanks pad the left, while longer text is kept
    // whole. Width counts characters, not UTF-8 bytes: "第3" takes two of four positions.
    for (auto c : cases) EXPECT_EQ(vb::FormatText(c.text, c.pattern), c.out) << c.text << " with " << c.pattern;
}

TEST(Tables, IndexOutsideTheDeclaredBoundsRaises9) {
    EXPECT_EQ(vb::checkIndex(0, 0, 13), 0u);
    EXPECT_EQ(vb::checkIndex(13, 0, 13), 13u);
    // The result is the offset from the lower bound, 5 - 1 = 4, and both bounds are themselves
    // valid indexes.
    EXPECT_EQ(vb::checkIndex(5, 1, 5), 4u);
    EXPECT_EQ(errorOf([] { vb::checkIndex(14, 0, 13); }), 9);
    EXPECT_EQ(errorOf([] { vb::checkIndex(0, 1, 5); }), 9);
    EXPECT_EQ(errorOf([] { vb::checkIndex(-1, 0, 13); }), 9);
}

}  // namespace
