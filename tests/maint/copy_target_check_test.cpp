/*
 * Checks two rules of the job copy as plain tables: how the text of a number box becomes a job
 * number, and how a pair of records leads to a decision. Both take values and return a value, so
 * no data area or window is set up here.
 */
#include "maint/copy_target_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace copy_target_check_test {

using maint::CopyTargetDecision;

TEST(CopyTargetCheck, JobNumbersFromTheBoxes) {
    // Accepted numbers run from 1 to 9999999. Leading blanks are skipped and a fraction is cut
    // off, so "12.7" gives 12.
    const struct {
        std::string text;
        std::optional<int32_t> no;
    } cases[] = {
        {"", std::nullopt},        {"   ", std::nullopt},     {"0", std::nullopt},   {"-3", std::nullopt},
        {"1", 1},                  {"  42", 42},              {"9999999", 9999999},  {"10000000", std::nullopt},
        {"12.7", 12},              {"abc", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(maint::CopyJobNo(c.text), c.no) << "'" << c.text << "'";
}

TEST(CopyTargetCheck, DecisionBySourceTargetAndArea) {
    // Record 0 means no such job. sameArea changes the outcome only in the rows where both records
    // are 3.
    const struct {
        int32_t source, target;
        bool sameArea;
        CopyTargetDecision decision;
    } cases[] = {
        {0, 0, true, CopyTargetDecision::SourceMissing},
        {0, 5, true, CopyTargetDecision::SourceMissing},  // a missing source is told before the target
        {3, 0, true, CopyTargetDecision::NewJob},
        {3, 0, false, CopyTargetDecision::NewJob},
        {3, 3, true, CopyTargetDecision::SameJob},
        {3, 3, false, CopyTargetDecision::AskOverwrite},  // record 3 of another area is another job
        {3, 7, true, CopyTargetDecision::AskOverwrite},
        {3, 7, false, CopyTargetDecision::AskOverwrite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maint::DecideCopyTarget(c.source, c.target, c.sameArea), c.decision)
            << c.source << " -> " << c.target << (c.sameArea ? " same area" : " other area");
}

}  // namespace copy_target_check_test
