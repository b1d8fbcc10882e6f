// The refusal of a sheet's own code by the price dialogs.
#include <gtest/gtest.h>

#include "master/code_return.h"

namespace code_return_test {

TEST(CodeReturn, ASheetRefusesOnlyItsOwnWholeCode) {
    const struct {
        int32_t own;
        const char* typed;
        bool refused;
    } cases[] = {
        {500, "500", true},   {500, " 500abc", true}, {500, "499.5", true},  // half to the even 500
        {501, "500.5", false}, {500, "501", false},   {0, "0", false},       // a window that is no sheet
        {500, "", false},      {500, "9e99", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(master::IsOwnSheetCode(c.own, c.typed), c.refused);
    }
}

}  // namespace
