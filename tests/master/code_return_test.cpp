// Where the price dialogs hand a stored code back, by the opener's
// CallerMode, and the refusal of a sheet's own code.
#include <gtest/gtest.h>

#include "master/code_return.h"

namespace code_return_test {

using master::CodeReturn;

TEST(CodeReturn, EachOpenerGetsTheCodeBackWhereItWaits) {
    const struct {
        int16_t mode, area;
        CodeReturn basic, job;
    } cases[] = {
        {3, 1, CodeReturn::Opener, CodeReturn::Breakdown},
        {3, 2, CodeReturn::Opener, CodeReturn::IndirectCost},
        {3, 0, CodeReturn::Opener, CodeReturn::None},  // master maintenance has no main screen
        {103, 1, CodeReturn::Opener, CodeReturn::CurrentSheet},
        {203, 2, CodeReturn::None, CodeReturn::CurrentSheet},
        {1, 1, CodeReturn::None, CodeReturn::None},
        {-1, 1, CodeReturn::None, CodeReturn::None},
        {0, 0, CodeReturn::None, CodeReturn::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.area);
        EXPECT_EQ(master::BasicPriceReturn(c.mode), c.basic);
        EXPECT_EQ(master::JobPriceReturn(c.mode, c.area), c.job);
    }
}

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
