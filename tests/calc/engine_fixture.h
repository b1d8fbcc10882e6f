#pragma once
// What the engine tests of every group share: the shared state reset around
// each test with the groups registered, an item's answers left in the state
// as the form leaves them, and an engine run on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/state.h"
#include "platform/vb/interaction.h"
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

// A group's engine run on the calculation the test left in the state: its
// result written back there, its invalid flag returned.
inline int16_t runEngine(calc::CalcResult (*engine)(const calc::CalcInput&)) {
    const calc::CalcResult result = engine(calc::InputOfState());
    calc::StoreResultInState(result);
    return result.invalid;
}

// The calculation the test left in the state as a value, for a sheet
// definition to read while it is printed.
inline calc::Calculation stateCalculation() {
    const calc::State& s = calc::state();
    calc::Calculation c;
    c.input = calc::InputOfState();
    c.result.value = s.CalcResult;
    c.result.work = s.CalcWork;
    c.result.answers = s.CalcCond;
    c.result.marketFactorK = s.MarketFactorK;
    c.result.marketAddRate = s.MarketAddRate;
    return c;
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

// Counts an engine's beeps; an engine asks nothing else, and any other
// question is answered OK or empty.
class BeepCounter : public vb::Interaction {
public:
    int msgBox(const std::string&, int, const std::optional<std::string>&) override { return vb::vbOK; }
    std::string inputBox(const std::string&, const std::optional<std::string>&, const std::string&) override {
        return {};
    }
    void beep() override { ++beeps; }
    void doEvents() override {}
    void beginWait() override {}
    void endWait() override {}
    int beeps = 0;
};

// The state reset around each test, with the engine's beeps counted.
class BeepCountingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        previous_ = vb::installInteraction(&beeps_);
    }
    void TearDown() override {
        vb::installInteraction(previous_);
        vb::resetSharedState();
    }
    BeepCounter beeps_;

private:
    vb::Interaction* previous_ = nullptr;
};

}  // namespace calctest
