// A deduction (a price total below zero) stays a deduction when it is
// brought back to one unit of work, in every group: the same size as the
// positive total would give, with its minus sign.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group02_rows.h"
#include "calc/groups/group03_rows.h"
#include "calc/groups/group04_rows.h"
#include "calc/groups/group05_rows.h"
#include "calc/groups/group07_rows.h"
#include "calc/groups/group08_rows.h"
#include "calc/groups/group09_rows.h"
#include "calc/groups/group10_rows.h"
#include "calc/groups/group12_rows.h"
#include "calc/groups/group14_rows.h"
#include "calc/groups/group15_rows.h"
#include "calc/groups/group16_rows.h"
#include "calc/per_unit.h"

namespace per_unit_test {

using namespace calc;

TEST(PerUnit, SignedPerUnitKeepsTheSizeAndTheSign) {
    struct Case {
        double total, units, bias, expected;
    } cases[] = {
        {12345, 10, 0.001, 1234},
        {-12345, 10, 0.001, -1234},
        {-12345, -10, 0.001, -1234},  // the units count by their size
        {-0.5, 1, 0.001, 0},          // less than one unit: nothing, no minus
        {-12345, 10, 0.5001, -1235},  // rounded half up by its size
        // Taken on the exact quotient: 33 / 1.1 is 30, where the binary
        // quotient is 29.999999999999996.
        {33, 1.1, 0, 30},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SignedPerUnit(c.total, c.units, c.bias), c.expected) << c.total << " / " << c.units;
}

// Each group's step from a total of -12,345 (and the same step from
// +12,345 gives the same figure without the sign). Groups 3, 9, 10, 14
// (item 6), 15 and 16 gave the positive figure for the deduction.
TEST(PerUnit, EveryGroupKeepsTheSignOfADeduction) {
    struct Case {
        const char* what;
        std::function<double(double)> perUnit;  // of a total
        double expected;                        // for -12,345
    } cases[] = {
        {"group 2 item 1: Int(|S| / 10 + 0.001)", [](double t) { return group2::UnitPriceOf(1, t); }, -1234},
        {"group 3 item 4: Int(|S| / 10 + 0.001)", [](double t) { return group3::UnitTotal(4, t, 0); }, -1234},
        {"group 3 item 9: Int(|S| / 100 + 0.001)", [](double t) { return group3::UnitTotal(9, t, 0); }, -123},
        {"group 4 item 1 per 10", [](double t) { return group4::PriceOf(1, t, 0, 10); }, -1234},
        {"group 5 item 1 per 100", [](double t) { return group5::UnitPrice(1, t); }, -123},
        {"group 7 item 2 per 1000", [](double t) { return group7::ScaledTotal(2, {}, t); }, -12},
        {"group 8 per 10", [](double t) { return group8::PerUnit(t, 10); }, -1234},
        // -12,345 raised by its step (1 below zero) is -12,344; per 100: -123.
        {"group 9 item 1", [](double t) { return group9::PerUnit(1, {t, t, t})[0]; }, -123},
        {"group 10 per 10", [](double t) { return group10::PerUnit({t, t, t})[0]; }, -1234},
        // Int(12,345 / 10 + 0.5001) = 1,235.
        {"group 14 item 6", [](double t) { return group14::Prices(6, {t, t, t}, 1)[0]; }, -1235},
        // Int(12,345 / 50 + 0.0001) = 246.
        {"group 15 per pile of item 1", [](double t) { return group15::PerPile({t, t, t}, 50)[0]; }, -246},
        {"group 16 item 1", [](double t) {
             const std::vector<double> qty{1};
             const std::vector<std::optional<PlacingRowPrices>> prices{PlacingRowPrices{t, t, t}};
             return group16::PriceRows(1, 0, qty, prices)[0];
         }, -12345},
        // Groups 12 and 13 and group 6's item 11 divide the signed total
        // (Int(S / n + e)) and keep its sign the same way.
        {"group 12", [](double t) { return group12::PriceOf(t, 10); }, -1235},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.perUnit(-12345), c.expected);
        // Group 12 floors the signed quotient: +12,345 gives 1,234.
        if (std::string(c.what) != "group 12") {
            EXPECT_DOUBLE_EQ(c.perUnit(12345), -c.expected);
        }
    }
}

}  // namespace per_unit_test
