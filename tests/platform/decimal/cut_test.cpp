// Cuts of figures to their decimals, taken on the exact figure: the boundary
// cases a binary double misses (its 0.7 × 2,500 is 1,749.9999999999998 and
// its 2,032,500 / 10,000,000 is 0.20324999…) land where a hand figure does.
#include "platform/decimal/cut.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"
#include "support/error_of.h"

namespace cut_test {

using dec::Cut;
using dec::Decimal;

Decimal D(const char* s) { return Decimal::fromString(s); }

TEST(Cut, EachWayOfCuttingOnExactFigures) {
    const struct {
        const char* x;
        int decimals;
        Cut how;
        const char* expected;
    } cases[] = {
        // Down is the runtime's Int: toward minus infinity.
        {"1750", 2, Cut::down(), "1750"},
        {"1749.999", 2, Cut::down(), "1749.99"},
        {"-1.001", 2, Cut::down(), "-1.01"},
        // Toward zero is Fix.
        {"-1.009", 2, Cut::towardZero(), "-1"},
        {"1.009", 2, Cut::towardZero(), "1"},
        // Up: any fraction makes the next step, away from zero.
        {"1750.001", 2, Cut::up(), "1750.01"},
        {"1750", 2, Cut::up(), "1750"},
        {"-0.331", 2, Cut::up(), "-0.34"},
        // Half up: away from zero at the half.
        {"2.345", 2, Cut::halfUp(), "2.35"},
        {"-2.345", 2, Cut::halfUp(), "-2.35"},
        {"2.3449999", 2, Cut::halfUp(), "2.34"},
        // Half even: CInt and CLng.
        {"2.5", 0, Cut::halfEven(), "2"},
        {"3.5", 0, Cut::halfEven(), "4"},
        {"-2.5", 0, Cut::halfEven(), "-2"},
        // A rule's Int(x × 10^d + bias): 2,032.5 + 0.5 is 2,033.
        {"20.325", 2, Cut::intPlus("0.5"), "20.33"},
        {"20.3249", 2, Cut::intPlus("0.5"), "20.32"},
        {"0.744999", 2, Cut::intPlus("0.5001"), "0.75"},
        {"0.744998", 2, Cut::intPlus("0.5001"), "0.74"},
        {"-1.005", 2, Cut::intPlus("0.5"), "-1"},
        // Negative decimals cut to tens, hundreds, thousands.
        {"123456", -3, Cut::down(), "123000"},
        {"-123456", -3, Cut::down(), "-124000"},
        {"1250", -2, Cut::halfUp(), "1300"},
        {"99999.99", -1, Cut::up(), "100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(dec::cut(D(c.x), c.decimals, c.how).toString(), D(c.expected).toString());
    }
}

// The figures the binary double gets wrong, worked by hand.
TEST(Cut, TheFiguresABinaryQuotientOrProductMisses) {
    // 2,032,500 of 10,000,000 is 20.325 %: half up 20.33.
    EXPECT_EQ(dec::cut(D("2032500") / D("10000000") * D("100"), 2, Cut::intPlus("0.5")), D("20.33"));
    // 0.7 × 2,500 is 1,750 exactly: cut down it stays.
    EXPECT_EQ(dec::cut(D("0.7") * D("2500"), 2, Cut::down()), D("1750"));
    EXPECT_EQ(dec::cut(D("0.7") * D("2500"), 2, Cut::up()), D("1750"));
    // What the binary figures give instead.
    EXPECT_LT(2032500.0 / 10000000.0 * 10000.0, 2032.5);
    EXPECT_LT(static_cast<double>(0.7f) * 2500.0, 1750.0);
}

TEST(Cut, PowersOfTenAreExactAndBounded) {
    EXPECT_EQ(dec::powerOfTen(3), D("1000"));
    EXPECT_EQ(dec::powerOfTen(-3), D("0.001"));
    EXPECT_EQ(dec::powerOfTen(0), D("1"));
    EXPECT_EQ(testsupport::errorOf([] { dec::powerOfTen(29); }), vb::err::Overflow);
}

}  // namespace cut_test
