// The multiplier a sheet's header shows: the stored one while its size is
// from 0.0001 to 1,000,000 (the one the sheet's amounts take), else 1.
#include <gtest/gtest.h>

#include <limits>

#include "editor/sheet_header.h"
#include "store/sheet_amounts.h"

namespace sheet_header_test {

TEST(SheetHeader, AMultiplierOutsideItsRangeShowsAsOne) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        float stored, shown;
    } const cases[] = {
        {0, 1},           {0.00005f, 1},          {-0.00005f, 1},
        // 0.0001 as typed is the least the amounts take: shown as it is.
        {0.0001f, 0.0001f}, {-0.0001f, -0.0001f}, {0.0002f, 0.0002f}, {-0.0002f, -0.0002f},
        {1.1f, 1.1f},     {1000000, 1000000},     {-1000000, -1000000},
        {1000000.1f, 1},  {-2000000, 1},          {kInfinity, 1},
        {-kInfinity, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor::ShownMultiplier(c.stored), c.shown) << c.stored;
        EXPECT_EQ(store::NormalizedMultiplier(c.stored), c.shown) << c.stored << ": the one the amounts take";
    }
    // A stored NaN is shown as it is.
    EXPECT_FALSE(vb::IsFinite(editor::ShownMultiplier(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace sheet_header_test
