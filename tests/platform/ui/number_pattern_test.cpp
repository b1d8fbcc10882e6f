/*
 * Checks how a NumberPattern turns numbers into text and back. From one value, format gives the
 * text to show, with commas and literal characters, and editText the same rounded figure without
 * them; parse reads a number out of either kind of text. Most of the tests walk a table whose rows
 * are independent, so a case can be added without touching the others.
 */
#include "platform/ui/number_pattern.h"

#include <gtest/gtest.h>

namespace number_pattern_test {

// A row expects shown from format and edit from editText; both must be rounded alike, or the
// figure would change on entering a box.
struct ShownCase {
    const char* pattern;
    double value;
    const char* shown;
    const char* edit;
};

// The patterns the forms use, with the figures they must show.
TEST(NumberPattern, ShowsValuesAsTheFormsPatternsSay) {
    // A 0 keeps its place and a # drops it: 5 in "#00.00" gives "05.00", while 1234.5 in
    // "#,###,##0.###" ends after one decimal. A units digit appears even where the pattern has
    // only #. Rounding can carry into a new group, as 999.5 becomes "1,000".
    const ShownCase cases[] = {
        {"###,###,###", 1234567, "1,234,567", "1234567"},
        {"###,###,###", 0, "0", "0"},
        {"###,###,###", -1234, "-1,234", "-1234"},
        {"###,###,###", 999.5, "1,000", "1000"},
        {"###,###,###.00", 1234, "1,234.00", "1234.00"},
        {"###,###,###.00", 0.5, "0.50", "0.50"},
        {"###,###,###.00", 2.675, "2.68", "2.68"},     // half away from zero on 15 digits
        {"#,###,##0.###", 1234.5, "1,234.5", "1234.5"},
        {"#,###,##0.###", 0.0004, "0", "0"},
        {"#,###,##0.###", 0.0005, "0.001", "0.001"},
        {"####0", 12345.5, "12346", "12346"},
        {"##0.0", 0, "0.0", "0.0"},
        {"##0.0", 12.25, "12.3", "12.3"},
        {"##0.0", -0.04, "0.0", "0.0"},                // no "-0.0"
        {"#0.00", 3.14159, "3.14", "3.14"},
        {"#00.00", 5, "05.00", "05.00"},
        {"#0.000", 12.9, "12.900", "12.900"},
        {"0.0 ", 1.05, "1.1 ", "1.1"},
        {"0.0 ", -9.9, "-9.9 ", "-9.9"},
        {"0.0 %", 2.5, "2.5 %", "2.5"},                // a literal %, no scaling
        {"#0.000 %", -12.3456, "-12.346 %", "-12.346"},
        {"## %", 10, "10 %", "10"},
        {"## %", 8, "8 %", "8"},
        {"", 1234.5678, "1234.5678", "1234.5678"},
        {"", 0.1 + 0.2, "0.3", "0.3"},
    };
    for (const auto& c : cases) {
        const ui::NumberPattern p(c.pattern);
        EXPECT_EQ(p.format(c.value), c.shown) << c.pattern << " " << c.value;
        EXPECT_EQ(p.editText(c.value), c.edit) << c.pattern << " " << c.value;
    }
}

// A Single is shown from its own digits: its expansion as a Double
// (1.2f = 1.20000004768372) never reaches the text, while a Double of the
// same value still shows all its digits.
TEST(NumberPattern, ShowsASingleFromItsOwnDigits) {
    const struct {
        const char* pattern;
        // Must stay a float, since the argument's type decides which digits count. 1.05f has the
        // digits 1.05 and rounds up to 1.1; widened to a Double it would lie below the half and
        // give 1.0.
        float value;
        const char* shown;
        const char* edit;
    } cases[] = {
        {"", 1.2f, "1.2", "1.2"},
        {"", 1.1f, "1.1", "1.1"},
        {"", 0.69f, "0.69", "0.69"},
        {"", -2.35f, "-2.35", "-2.35"},
        {"", 123456.7f, "123456.7", "123456.7"},
        {"", 1.5e-7f, "0.00000015", "0.00000015"},
        {"", 0.0f, "0", "0"},
        {"0.0 ", 1.05f, "1.1 ", "1.1"},                   // 1.05f is 1.04999995 as a Double
        {"#0.00", 1.005f, "1.01", "1.01"},                 // and 1.005f is 1.00499999
        {"#,##0.000", 1234.5f, "1,234.500", "1234.500"},
        {"##0.##########", 1.2f, "1.2", "1.2"},
    };
    for (const auto& c : cases) {
        const ui::NumberPattern p(c.pattern);
        EXPECT_EQ(p.format(c.value), c.shown) << '"' << c.pattern << "\" " << c.value;
        EXPECT_EQ(p.editText(c.value), c.edit) << '"' << c.pattern << "\" " << c.value;
    }
    // The cast keeps the value but changes the type, so 15 significant digits are shown and the
    // expansion appears.
    EXPECT_EQ(ui::NumberPattern("").format(static_cast<double>(1.2f)), "1.20000004768372");
}

// Both 0 and # after the point count as places. The empty pattern sets no limit and answers -1,
// which must not be confused with the 0 of a whole-number pattern.
TEST(NumberPattern, DecimalPlaces) {
    EXPECT_EQ(ui::NumberPattern("###,###,###").maxDecimals(), 0);
    EXPECT_EQ(ui::NumberPattern("#,###,##0.###").maxDecimals(), 3);
    EXPECT_EQ(ui::NumberPattern("0.0 %").maxDecimals(), 1);
    EXPECT_EQ(ui::NumberPattern("").maxDecimals(), -1);
}

// Commas and a leading space are skipped, and reading stops at the first character that cannot
// belong to the number, so "7abc" gives 7. Text without a digit gives nullopt, which keeps an
// empty entry apart from a typed zero.
TEST(NumberPattern, ReadsTheNumberInAShownOrTypedText) {
    const ui::NumberPattern p("#0.000 %");
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5 %", 12.5}, {"-3", -3.0}, {"1,234.5", 1234.5}, {"", std::nullopt},
        {"-", std::nullopt}, {".", std::nullopt}, {"7abc", 7.0}, {" 42", 42.0},
    };
    for (const auto& c : cases) EXPECT_EQ(p.parse(c.text), c.value) << c.text;
}

}  // namespace
