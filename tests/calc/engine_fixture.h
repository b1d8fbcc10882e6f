#pragma once
// What the engine tests of every group share: the shared state reset around
// each test with the groups registered, and a calculation a case builds as a
// value (its input: item, answers, texts and tables) and runs as a form
// does, each run starting from the figures of the last.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "platform/vb/interaction.h"
#include "platform/vb/reset_registry.h"
#include "shell/state.h"
#include "support/quiet_interaction.h"

namespace calctest {

// The group and item of the calculation, its answers, texts and tables kept.
inline void onItem(calc::Calculation& c, int group, int item) {
    c.input.group = static_cast<int16_t>(group);
    c.input.item = static_cast<int16_t>(item);
}

// The item chosen and its conditions 0..n answered; the rest, up to the
// group's number of conditions, read 0. Texts and tables stay.
inline void choose(calc::Calculation& c, int16_t group, int item, std::vector<int16_t> codes,
                   std::size_t conditions = 16) {
    c.input.group = group;
    c.input.item = static_cast<int16_t>(item);
    c.input.lastCondition = static_cast<int16_t>(codes.size()) - 1;
    codes.resize(conditions, 0);
    c.input.answers = std::move(codes);
}

// The input the next run reads: the case's item, answers, texts and tables
// on the figures of the last run, priced in the current district.
inline calc::CalcInput nextInput(const calc::Calculation& c) {
    calc::CalcInput in = c.input;
    in.previousValue = c.result.value;
    in.previousWork = c.result.work;
    in.marketAddRate = c.result.marketAddRate;
    in.district = shell::state().CurrentDistrict;
    return in;
}

// A result taken as the calculation's: its figures, and the answers it
// stands on as the answers of the next run.
inline void takeResult(calc::Calculation& c, const calc::CalcResult& result) {
    c.result = result;
    c.input.answers = result.answers;
}

// A group's engine run on the calculation: the result taken, its invalid
// flag returned.
inline int16_t run(calc::Calculation& c, calc::CalcResult (*engine)(const calc::CalcInput&)) {
    const calc::CalcResult result = engine(nextInput(c));
    takeResult(c, result);
    return result.invalid;
}

// The calculation as a form holds it after its last run, for the rows, the
// store and the sheet to read: the next input, and the figures of the
// result standing on the case's answers.
inline calc::Calculation held(const calc::Calculation& c) {
    calc::Calculation h;
    h.input = nextInput(c);
    calc::TakeFigures(h.result, c.result);
    h.result.answers = c.input.answers;
    return h;
}

// The same for item `item` of the case's group, and with the answers the
// result stands on given.
inline calc::Calculation heldItem(const calc::Calculation& c, int item) {
    calc::Calculation h = held(c);
    h.input.item = static_cast<int16_t>(item);
    return h;
}
inline calc::Calculation heldItem(const calc::Calculation& c, int item, std::vector<int16_t> answers) {
    calc::Calculation h = heldItem(c, item);
    h.result.answers = std::move(answers);
    return h;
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
    // The calculation the test builds and runs.
    calc::Calculation calc_;
};

// Counts an engine's beeps; an engine asks nothing else, and any other
// question is answered OK or empty.
class BeepCounter : public testsupport::QuietInteraction {
public:
    void beep() override { ++beeps; }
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
    // The calculation the test builds and runs.
    calc::Calculation calc_;

private:
    vb::Interaction* previous_ = nullptr;
};

}  // namespace calctest
