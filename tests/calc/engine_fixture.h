#pragma once
// What the engine tests of every group share: the shared state reset around
// each test with the groups registered, an item's answers left in the state
// as the form leaves them, and an engine run on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/state.h"
#include "platform/vb/reset_registry.h"

namespace calctest {

// The item chosen and its conditions 0..n answered; the rest, up to the
// group's number of conditions, read 0.
inline void setAnswers(int16_t group, int item, std::vector<int16_t> codes, std::size_t conditions = 16) {
    calc::State& s = calc::state();
    s.CalcSel = {group, static_cast<int16_t>(item)};
    s.CalcCondCount = static_cast<int16_t>(codes.size()) - 1;
    codes.resize(conditions, 0);
    s.CalcCond = std::move(codes);
}

// A group's engine run on the state: the invalid flag it leaves.
inline int16_t runEngine(void (*engine)(int16_t&)) {
    int16_t invalid = -1;
    engine(invalid);
    return invalid;
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        calc::registerGroups();
    }
    void TearDown() override {
        calc::clearGroups();
        vb::resetSharedState();
    }
};

}  // namespace calctest
