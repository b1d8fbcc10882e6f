#include "calc/rerun.h"

#include <cmath>
#include <cstdlib>

#include "calc/compute.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace calc {

namespace {

constexpr int kRerunConditions = 50;  // answers 0..50
// A stored group from this number on is no calculation.
constexpr int kFirstStoredNonGroup = 100;

// Conditions 12..15 from the stored elements 12 and 13 (two codes each,
// the higher one times 100).
void unpackConditions(std::vector<int16_t>& c) {
    auto high = [](int16_t v) { return static_cast<int16_t>(std::floor(v / 100.0)); };
    c[15] = high(c[13]);
    c[14] = static_cast<int16_t>(c[13] - c[15] * 100);
    c[13] = high(c[12]);
    c[12] = static_cast<int16_t>(c[12] - c[13] * 100);
}

// The answers 0..50 of a stored calculation: the codes as stored (blanks
// unanswered), the packed conditions unpacked for a group that packs them.
std::vector<int16_t> storedAnswers(const StoredCalculation& stored) {
    std::vector<int16_t> c(kRerunConditions + 1, 0);
    for (std::size_t i = 0; i < stored.codes.size(); ++i)
        c[i] = std::abs(stored.codes[i]) == kBlankCode ? int16_t{0} : stored.codes[i];
    const GroupDefinition* g = findGroup(stored.group);
    if (g && g->store.packsConditions && g->store.packsConditions(stored.item)) unpackConditions(c);
    return c;
}

// Whether the group's calculation is computed from its item's files.
bool computedFromFiles(int group) {
    const GroupDefinition* g = group > 0 && group < kFirstStoredNonGroup ? findGroup(group) : nullptr;
    return g && g->readsItemFiles;
}

bool headed(int group, int item) { return itemTraitsOf(group, item).tables == TableLayout::Headed; }

// The input read into the state as the loaders leave it: the file names,
// the texts, and the tables of the item's layout.
void putInState(const CalcInput& in) {
    State& s = state();
    s.CalcFileDK = TableFileName(in.group, in.item);
    s.CalcFileKL = ConditionFileName(in.group, in.item);
    s.CalcTitle = in.texts.title;
    s.CalcCondCount = in.lastCondition;
    s.CalcCondName = in.texts.names;
    s.CalcCondOptCount = in.texts.optionCounts;
    s.CalcCondOpt = in.texts.options;
    if (headed(in.group, in.item)) {
        s.CalcTabB = in.tabB;
    } else {
        s.CalcTabA1 = in.tabA1;
        s.CalcTabA2 = in.tabA2;
        s.CalcTabA3 = in.tabA3;
    }
}

// Reads the current calculation's files into the state and runs its engine.
void readFilesAndRun(int16_t& flag) {
    State& s = state();
    putInState(ReadItemInput(s.CalcSel[0], s.CalcSel[1], s.CalcCond, headed(s.CalcSel[0], s.CalcSel[1])));
    RunEngine(flag);
}

template <class Record>
StoredCalculation storedOf(const Record& p) {
    StoredCalculation c;
    c.group = p.CalcGroup;
    c.item = p.CalcItem;
    c.codes = p.CondCodes;
    return c;
}

}  // namespace

StoredCalculation StoredCalculationOf(const store::TankaRecordA& price) { return storedOf(price); }
StoredCalculation StoredCalculationOf(const store::TankaRecordB& price) { return storedOf(price); }

std::optional<Calculation> ComputeStoredCalculation(const StoredCalculation& stored) {
    if (!computedFromFiles(stored.group)) return std::nullopt;
    Calculation c;
    c.input = ReadItemInput(stored.group, stored.item, storedAnswers(stored), headed(stored.group, stored.item));
    if (std::optional<CalcResult> r = Compute(c.input))
        c.result = std::move(*r);
    else
        c.result.answers = c.input.answers;
    return c;
}

void RunItemCalculation(const StoredCalculation& stored, int16_t& flag) {
    State& s = state();
    s.clearConditions(kRerunConditions);
    s.CalcSel = {stored.group, stored.item};
    if (s.CalcSel[0] >= kFirstStoredNonGroup) {
        s.CalcSel[0] = 0;
        return;
    }
    if (s.CalcSel[0] <= 0) return;
    s.CalcCond = storedAnswers(stored);
    if (computedFromFiles(stored.group)) readFilesAndRun(flag);
}

void RecalcGroups12To16(int16_t& flag) {
    const GroupDefinition* g = findGroup(state().CalcSel[0]);
    if (g && g->recomputedFromItsFiles) readFilesAndRun(flag);
}

}  // namespace calc
