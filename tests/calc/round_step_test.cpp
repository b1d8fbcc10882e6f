// The rounding step of the price totals: every range and the gaps between
// the ranges.
#include <gtest/gtest.h>

#include "calc/round_step.h"
#include "support/data_area.h"

namespace round_step_test {

using RoundStepTest = testsupport::DataArea;

// A total already on its grid still moves up a full step: 123400 gives 100, while 123456 gives 44,
// both reaching 123500. Negatives and the fractions between ranges, such as 9999.5 and 99999.5,
// get 1.
TEST_F(RoundStepTest, StepsUpToTheNextValueOfTheGrid) {
    struct Case {
        double x;
        double step;
    } cases[] = {
        {9999, 1},        {10000, 10},      {10001, 9},       {99999, 1},        {100000, 100},
        {123456, 44},     {123400, 100},    {1000000, 1000},  {10000000, 10000}, {99999999, 1},
        {9999.5, 1},      {99999.5, 1},   {0.5, 1},         {-500, 1},         {100000000, 1},
        {12345.67, 4.33}, {5, 1},
    };
    // Exact: 12,350 − 12,345.67 is 4.33, not the 4.3299999999992… of binary doubles.
    for (const Case& c : cases) EXPECT_EQ(calc::CalcRoundStep(c.x), c.step) << c.x;
}

// Zero is the exception to the step of 1 other small totals get, so a zero total stays zero.
TEST_F(RoundStepTest, ZeroGivesZero) {
    EXPECT_EQ(calc::CalcRoundStep(0), 0);
    EXPECT_EQ(calc::CalcRoundStep(5), 1);
}

TEST_F(RoundStepTest, TotalsForAHundredUnitsGiveTheUnitPrice) {
    for (double total : {123456.0, 123400.0}) {
        const double raised = total + calc::CalcRoundStep(total);
        EXPECT_EQ(raised, 123500) << total;
        // The cast truncates; the small addend keeps a quotient a hair under 1235 from becoming
        // 1234.
        EXPECT_EQ(static_cast<long>(raised / 100 + 0.00001), 1235) << total;
    }
}

}  // namespace
