// The 構成比 and 経費率 of a breakdown's rows from their amounts: shares of a
// whole sum cut with the rule's bias, the residual given to the largest
// share, each heading the sums of its section.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/single.h"
#include "store/breakdown_figures.h"

namespace breakdown_figures_test {

// Shares that land exactly on the bias: Int(x × 10 + 0.5001) goes up at
// x.x4999 %, which the binary quotient puts a hair below.
TEST(BreakdownRatios, SharesAtTheBiasGoUpAndTheResidualKeepsTheirSum) {
    struct Case {
        const char* what;
        std::vector<int32_t> codes;   // index = row, 0 unused; -3 a 小計 heading
        std::vector<double> amounts;  // the unit-price rows' amounts
        double workPrice;
        std::vector<const char*> ratios;  // 構成比 shown, per row
        std::vector<int> costs;           // 経費率 per row
        int costTotal;
    } const cases[] = {
        // 314,999 of 10,000,000 is 3.14999 %: 31.4999 + 0.5001 = 32, 3.2 %;
        // 9,685,001 is 96.85001 %: 968.5001 + 0.5001 = 969.0002, 96.9 %.
        // They make 100.1, so the larger gives 0.1 back: 96.8. Of a work
        // price of 10,000,000: Int(3.14999 + 0.5001) = 3 and
        // Int(96.85001 + 0.5001) = 97.
        {"a share of x.x4999 %", {0, 101, 102}, {0, 314999, 9685001}, 10000000, {"0", "3.2", "96.8"}, {0, 3, 97}, 100},
        // 449,990 of 10,000,000 is 4.4999 % of the work price: 4.4999 +
        // 0.5001 = 5; 9,550,010 is 95.5001 %: 96. The shares: 44.999 +
        // 0.5001 = 45.4991, 4.5 %; 955.001 + 0.5001 = 955.5011, 95.5 %.
        {"a cost share of x.4999 %", {0, 101, 102}, {0, 449990, 9550010}, 10000000, {"0", "4.5", "95.5"}, {0, 5, 96}, 101},
        // Beside the bias: 314,998 is 3.14998 %, 31.4998 + 0.5001 = 31.9999,
        // 3.1 %; 9,685,002 is 96.85002 %, 96.9 %: 100 with no residual.
        {"a hair below the bias", {0, 101, 102}, {0, 314998, 9685002}, 0, {"0", "3.1", "96.9"}, {0, 0, 0}, 0},
        // A heading carries the sums of its section: 3.2 + 96.8 = 100 and
        // 3 + 97 = 100; the line before it counts in no section.
        {"a section's sums", {0, 101, -3, 102, 103}, {0, 0, 0, 314999, 9685001}, 10000000,
         {"0", "0", "100", "3.2", "96.8"}, {0, 0, 100, 3, 97}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::BreakdownFigures f;
        f.Amounts = c.amounts;
        f.LineRatios.assign(c.codes.size(), 0.0f);
        f.CostRatios.assign(c.codes.size(), 0.0f);
        double sum = 0;
        for (const double a : c.amounts) sum += a;
        store::ComputeBreakdownRatios(f, c.codes, sum, c.workPrice);
        for (std::size_t i = 1; i < c.codes.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(vb::NumText(f.LineRatios[i]), c.ratios[i]);
            EXPECT_EQ(f.CostRatios[i], c.costs[i]);
        }
        EXPECT_EQ(f.CostRatioTotal, c.costTotal);
    }
}

// The shares of whole amounts of a whole sum are those of the exact decimal
// quotient cut with the bias, over a table of amounts on, beside and between
// the points where the cut goes up, negative ones, ones with decimals and
// shares up to thousands of percent: row 1 is each amount, row 2 a larger
// one that takes the residual.
TEST(BreakdownRatios, EveryShareIsTheCutOfTheExactQuotient) {
    const auto exactShare = [](double amount, double total, int decimals) {
        return vb::Single(static_cast<float>(
            dec::cut(dec::Decimal::fromDouble(amount) * dec::Decimal::fromInt(100) / dec::Decimal::fromDouble(total),
                     decimals, dec::Cut::intPlus("0.5001"))
                .toDouble()));
    };
    for (const double total : {7.0, 10000000.0, 1234567.0, 999999999.0, 123456.78}) {
        std::vector<double> amounts;
        for (int m = -300; m <= 300; ++m)
            for (const double delta : {-1.0, 0.0, 1.0, 0.25}) {
                // m thousandths and m ten-thousandths of the total, to the yen,
                // and the points where a share's cut goes up (x.x4999 %).
                amounts.push_back(std::trunc(total * m / 1000) + delta);
                amounts.push_back(std::trunc(total * m / 10000) + delta);
                amounts.push_back(std::trunc(total * (m * 10 - 5.001) / 100000) + delta);
            }
        for (const double big : {total * 30, total * 99.99}) amounts.push_back(std::trunc(big));
        for (const double amount : amounts) {
            SCOPED_TRACE(std::to_string(amount) + " of " + std::to_string(total));
            store::BreakdownFigures f;
            f.Amounts = {0, amount, total * 200};
            f.LineRatios.assign(3, 0.0f);
            f.CostRatios.assign(3, 0.0f);
            store::ComputeBreakdownRatios(f, {0, 101, 102}, total, total);
            ASSERT_EQ(f.LineRatios[1], exactShare(amount, total, 1));
            ASSERT_EQ(f.CostRatios[1], exactShare(amount, total, 0));
        }
    }
}

}  // namespace breakdown_figures_test
