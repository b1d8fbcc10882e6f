#include "calc/rerun.h"

#include <cmath>
#include <cstdlib>

#include "calc/compute.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc/state.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "store/tanka_record_a.h"
#include "shell/state.h"
#include "store/tanka_record_b.h"

namespace calc {

namespace {

constexpr int kRerunConditions = 50;  // answers 0..50
// A stored group from this number on is no calculation.
constexpr int kFirstStoredNonGroup = 100;
// The highest group number there is a calculation for.
constexpr int kLastGroup = 16;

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

// A calculation computed beside the open one is handed to it: the item's
// texts and tables, and, when an engine ran, its result with `flag`.
void handToState(const CalcInput& in, const std::optional<CalcResult>& result, int16_t& flag) {
    putInState(in);
    if (!result) return;
    StoreResultInState(*result);
    flag = result->invalid;
}

template <class Record>
StoredCalculation storedOf(const Record& p) {
    StoredCalculation c;
    c.group = p.CalcGroup;
    c.item = p.CalcItem;
    c.codes = p.CondCodes;
    return c;
}

// Whether a stored calculation of a group 1..99 can be computed: its group is
// one there is, and a group computed from its item's files finds them in the
// area (a damaged price names what is not there).
bool calculationFound(const StoredCalculation& c) {
    if (c.group > kLastGroup) return false;
    const GroupDefinition* g = findGroup(c.group);
    if (g && !g->readsItemFiles) return true;
    return c.item >= 1 && vb::fileExists(ItemFilePath(ConditionFileName(c.group, c.item))) &&
           vb::fileExists(ItemFilePath(TableFileName(c.group, c.item)));
}

}  // namespace

StoredCalculation StoredCalculationOf(const store::TankaRecordA& price) { return storedOf(price); }
StoredCalculation StoredCalculationOf(const store::TankaRecordB& price) { return storedOf(price); }

std::string MissingCalculationMessage(const StoredCalculation& stored) {
    return "この単価に保存されている計算（グループ " + std::to_string(stored.group) + "、項目 " +
           std::to_string(stored.item) + "）が見つかりません。計算できません。";
}

std::optional<Calculation> ComputeStoredCalculation(const StoredCalculation& stored) {
    if (!computedFromFiles(stored.group) || !calculationFound(stored)) return std::nullopt;
    Calculation c;
    c.input = ReadItemInput(stored.group, stored.item, storedAnswers(stored), headed(stored.group, stored.item));
    c.input.district = shell::state().CurrentDistrict;
    if (std::optional<CalcResult> r = Compute(c.input))
        c.result = std::move(*r);
    else
        c.result.answers = c.input.answers;
    return c;
}

bool RunItemCalculation(const StoredCalculation& stored, int16_t& flag) {
    State& s = state();
    s.clearConditions(kRerunConditions);
    s.CalcSel = {stored.group, stored.item};
    if (s.CalcSel[0] >= kFirstStoredNonGroup) {
        s.CalcSel[0] = 0;
        return true;
    }
    if (s.CalcSel[0] <= 0) return true;
    if (!calculationFound(stored)) {
        s.CalcSel = {0, 0};
        vb::MsgBox(MissingCalculationMessage(stored), vb::vbExclamation, std::string("単価計算"));
        return false;
    }
    s.CalcCond = storedAnswers(stored);
    if (!computedFromFiles(stored.group)) return true;
    // Computed on its own, so that nothing the open calculation held enters
    // it; only then handed over as the calculation the menu opens on.
    const CalcInput in = ReadItemInput(stored.group, stored.item, s.CalcCond, headed(stored.group, stored.item));
    handToState(in, Compute(in), flag);
    return true;
}

void RecalcGroups12To16(int16_t& flag) {
    const State& s = state();
    const GroupDefinition* g = findGroup(s.CalcSel[0]);
    if (!g || !g->recomputedFromItsFiles) return;
    // The open calculation's answers and figures, its item's files read again.
    CalcInput in = ReadItemInput(s.CalcSel[0], s.CalcSel[1], s.CalcCond, headed(s.CalcSel[0], s.CalcSel[1]));
    in.previousValue = s.CalcResult;
    in.previousWork = s.CalcWork;
    in.marketAddRate = s.MarketAddRate;
    in.district = shell::state().CurrentDistrict;
    handToState(in, Compute(in), flag);
}

}  // namespace calc
