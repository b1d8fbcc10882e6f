#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "shell/format.h"
#include "shell/state.h"

namespace format_test {

struct AlignedCase {
    double value;
    const char* pattern;
    int decimals;
    const char* expected;
};

TEST(FormatAligned, KeepsColumnsAligned) {
    const AlignedCase cases[] = {
        // Only the decimals needed; unused places are blanks.
        {1234.5, "#,###,###,##0", 2, "        1,234.5 "},
        {1234, "#,###,###,##0", 2, "        1,234   "},
        {1234.56, "#,###,###,##0", 2, "        1,234.56"},
        {1.5, "#,##0", 3, "    1.5  "},
        // 0.7 * 10 is 7.000000000000001 in floating point: still one decimal.
        {0.7, "#,##0", 2, "    0.7 "},
        {-1.25, "###,##0", 2, "     -1.25"},
        // No zero position: no integer digit for values below one.
        {0.125, "##", 3, "  .125"},
        // Zero with a pattern of "#" only is empty, with a zero position "0".
        {0, "#####", 0, "     "},
        {0, "###,###,###,##0", 0, "              0"},
        {123456, "###,##0", 0, "123,456"},
        {123456, "###,###,###,##0", 0, "        123,456"},
        // Too long for the pattern: the figure is given whole.
        {123456, "####", 0, "123456"},
        // One decimal is shown for any value with decimals, even when the
        // rounding leaves none.
        {1.96, "#,##0", 1, "     2."},
        // d = 5: the width follows the decimals shown, nothing appended.
        {2.5, "##", 5, " 2.5"},
        {2, "##", 5, " 2"},
        {1.23456789, "##", 5, " 1.23457"},
        {0.001, "#0", 5, " 0.001"},
        // Decimals other than 0, 1, 2, 3 and 5 leave the cell empty.
        {1234.5, "#,##0", 4, ""},
        {1234.5, "#,##0", -1, ""},
        {0, "#,##0", 6, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::FormatAligned(c.value, c.pattern, c.decimals), c.expected)
            << c.value << " " << c.pattern << " d=" << c.decimals;
    }
}

TEST(FormatAligned, WidthOfAColumnIsFixedForDecimalsOneToThree) {
    const double values[] = {0, 1, 1.5, 12.25, 123.125, 99999.999, 0.0004};
    for (int d = 1; d <= 3; ++d) {
        for (double v : values) {
            EXPECT_EQ(shell::FormatAligned(v, "###,##0", d).size(), 7u + 1 + d) << v << " d=" << d;
        }
    }
}

// A figure wider than its field keeps every digit, whatever pattern and
// decimals the program passes: the sheet's and the header's totals, the
// tax, a breakdown quantity and its amount of the sizes that were printed
// without their leading digits, 10^12, 10^13 and the product of the largest
// quantity and price the boxes take. The text is the figure alone with the
// blanks of the decimals it does not show after it.
TEST(FormatAligned, AFigureWiderThanItsFieldIsGivenWhole) {
    const AlignedCase cases[] = {
        {1770921319272, "###,###,###,##0", 0, "1,770,921,319,272"},
        {1652985871308, "#,###,###,##0", 0, "1,652,985,871,308"},
        {19743199781000, "###,###,###,##0", 0, "19,743,199,781,000"},
        {2199999999978, "###,###,###,##0", 0, "2,199,999,999,978"},
        {247459286348494, "###,###,###,##0", 0, "247,459,286,348,494"},
        {-247459286348494, "###,###,###,##0", 0, "-247,459,286,348,494"},
        {1e12, "###,##0", 0, "1,000,000,000,000"},
        {1e13, "#,###,###,##0", 0, "10,000,000,000,000"},
        {99999999980000000, "###,###,###,##0", 0, "99,999,999,980,000,000"},
        // Quantities with up to three decimals in the amount pattern.
        {123456789, "##,###,##0", 3, "123,456,789    "},
        {123456789.5, "##,###,##0", 3, "123,456,789.5  "},
        {-123456789.125, "##,###,##0", 3, "-123,456,789.125"},
        // Prices with up to two decimals, rates and factors.
        {12345678901.25, "#,###,###,##0", 2, "12,345,678,901.25"},
        {1234567.5, "#0", 2, "1234567.5 "},
        {1234567.5, "#0", 1, "1234567.5"},
        {1234567.25, "##", 5, "1234567.25"},
        // Codes, numbers and counts.
        {1234567, "#####", 0, "1234567"},
        {123456789, "#######", 0, "123456789"},
        {12345678901, "##########", 0, "12345678901"},
        {100, "##", 0, "100"},
        {12, "#", 0, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::FormatAligned(c.value, c.pattern, c.decimals), c.expected)
            << c.value << " " << c.pattern << " d=" << c.decimals;
    }
    const AlignedCase fixed[] = {
        {1234567.891, "####0", 2, "1234567.89"},
        {12345.5, "##0", 1, "12345.5"},
        {123456, "##0", 0, "123456"},
        {1234567.25, "###", 4, "1234567.25"},
    };
    for (const auto& c : fixed) {
        EXPECT_EQ(shell::FormatFixedDecimals(c.value, c.pattern, c.decimals), c.expected)
            << c.value << " " << c.pattern << " d=" << c.decimals;
    }
}

// Every pattern the program passes gives a figure of 14 digits whole: its
// digits, grouped by three where the pattern groups, then for one to three
// decimals a blank for the point and one for each decimal not shown.
TEST(FormatAligned, EveryPatternOfTheProgramGivesAWideFigureWhole) {
    const char* const patterns[] = {"###,###,###,##0", "#,###,###,##0", "###,###,##0", "##,###,##0", "###,##0",
                                    "###,###",         "##########",    "#######",     "######",     "#####0",
                                    "#####",           "####0",         "####",        "###0",       "##0",
                                    "##",              "#0",            "#",           "0"};
    const std::string digits = "12345678901234";
    const auto grouped = [&digits] {
        std::string out;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
            out += digits[i];
        }
        return out;
    };
    for (const char* p : patterns) {
        const std::string whole = std::string(p).find(',') != std::string::npos ? grouped() : digits;
        for (int d : {0, 1, 2, 3, 5}) {
            const std::string blanks = d >= 1 && d <= 3 ? std::string(static_cast<std::size_t>(d) + 1, ' ') : "";
            EXPECT_EQ(shell::FormatAligned(12345678901234, p, d), whole + blanks) << p << " d=" << d;
        }
        for (int d : {1, 2, 3}) {
            EXPECT_EQ(shell::FormatFixedDecimals(12345678901234, p, d), whole + "." + std::string(static_cast<std::size_t>(d), '0'))
                << p << " d=" << d;
        }
        EXPECT_EQ(shell::FormatFixedDecimals(12345678901234, p, 0), whole) << p;
    }
}

TEST(FormatFixedDecimals, FixedDecimalsAndPlainTextForOtherCounts) {
    const AlignedCase cases[] = {
        {3, "###", 2, "  3.00"},
        {3, "###", 0, "  3"},
        {1234.5, "#,##0", 1, "1,234.5"},
        {2.25, "##0", 1, "  2.3"},
        // Other counts: the decimal text, padded to w + d + 1 (or w when d < 0).
        {1.25, "###", 4, "    1.25"},
        {1.25, "#####", -1, " 1.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::FormatFixedDecimals(c.value, c.pattern, c.decimals), c.expected)
            << c.value << " " << c.pattern << " d=" << c.decimals;
    }
}

TEST(TrimNumText, DecimalTextWithoutLeadingBlank) {
    EXPECT_EQ(shell::TrimNumText(7.000000000000001), "7");
    EXPECT_EQ(shell::TrimNumText(12.5), "12.5");
    EXPECT_EQ(shell::TrimNumText(-3), "-3");
    EXPECT_EQ(shell::DefaultIntFormat(), "#0");
}

TEST(ToHalfWidthDigits, OnlyFullWidthDigitsChange) {
    const std::pair<std::string, std::string> cases[] = {
        {"第１２号", "第12号"},
        {"０１２３４５６７８９", "0123456789"},
        {"ＡＢ１ｃ 9", "ＡＢ1ｃ 9"},  // full-width letters stay
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string t = in;
        shell::ToHalfWidthDigits(t);
        EXPECT_EQ(t, out) << in;
    }
}

TEST(SqueezeBlanks, FullWidthBlanksCountAsBlanksAndTheArgumentChangesToo) {
    std::string t = "諸\u3000\u3000雑  費 ";
    std::string r = shell::SqueezeBlanks(t);
    EXPECT_EQ(r, "諸 雑 費");
    EXPECT_EQ(t, r);
}

class FitJapaneseTextTest : public ::testing::Test {
protected:
    void TearDown() override { shell::state().reset(); }
};

TEST_F(FitJapaneseTextTest, WithoutEvenSpacingThreeBlanksGoInFront) {
    shell::state().KintoSetting = 0;
    std::string t = "工事名  ";
    shell::FitJapaneseText(t, 20);
    EXPECT_EQ(t, "   工事名");
}

TEST_F(FitJapaneseTextTest, WithEvenSpacingTheTextIsSpreadOverTheWidth) {
    shell::state().KintoSetting = 1;
    std::string t = " 工事名 ";
    shell::FitJapaneseText(t, 12);
    // Spread over the 12 columns: the characters in order with blanks between
    // them, no trailing blanks.
    const std::string inner = text::trimBlanks(t);
    EXPECT_EQ(inner.rfind("工", 0), 0u) << t;
    EXPECT_LT(inner.find("工"), inner.find("事"));
    EXPECT_LT(inner.find("事"), inner.find("名"));
    EXPECT_EQ(t, text::rtrimBlanks(t));
    EXPECT_GT(text::byteWidth(t), 6);
    EXPECT_LE(text::byteWidth(t), 12);
}

TEST_F(FitJapaneseTextTest, ATextTooWideToSpreadIsKeptWithoutTrailingBlanks) {
    shell::state().KintoSetting = 1;
    std::string t = " とても長い工事の名前 ";
    shell::FitJapaneseText(t, 6);
    EXPECT_EQ(t, " とても長い工事の名前");
}

}  // namespace
