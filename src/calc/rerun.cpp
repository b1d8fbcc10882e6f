#include "calc/rerun.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "calc/compute.h"
#include "calc/item_files.h"
#include "calc/registry.h"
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
    // cut: the hundreds of a stored 16-bit code, whole numbers only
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
    std::optional<CalcInput> input =
        ReadItemInput(stored.group, stored.item, storedAnswers(stored), headed(stored.group, stored.item));
    if (!input) return std::nullopt;
    c.input = std::move(*input);
    c.input.district = shell::state().CurrentDistrict;
    if (std::optional<CalcResult> r = Compute(c.input))
        c.result = std::move(*r);
    else
        c.result.answers = c.input.answers;
    return c;
}

std::optional<Calculation> RunItemCalculation(const StoredCalculation& stored) {
    Calculation c;
    c.input.group = stored.group >= kFirstStoredNonGroup ? int16_t{0} : stored.group;
    c.input.item = stored.item;
    c.input.answers.assign(kRerunConditions + 1, 0);
    if (c.input.group <= 0) {
        c.result.answers = c.input.answers;
        return c;
    }
    if (!calculationFound(stored)) {
        vb::MsgBox(MissingCalculationMessage(stored), vb::vbExclamation, std::string("単価計算"));
        return std::nullopt;
    }
    // Computed on its own, so that nothing another calculation held enters
    // it; refused (said so by the loader) when its files cannot be read whole.
    if (computedFromFiles(stored.group)) {
        std::optional<Calculation> computed = ComputeStoredCalculation(stored);
        if (!computed) return std::nullopt;
        c = std::move(*computed);
    } else {
        c.input.answers = storedAnswers(stored);
    }
    // The answers the menu opens on are those the result stands on.
    if (c.result.answers.empty()) c.result.answers = c.input.answers;
    c.input.answers = c.result.answers;
    return c;
}

std::optional<shell::CalcRequest> RequestOnStored(shell::CalcRequest request, int32_t code,
                                                  const StoredCalculation& stored) {
    std::optional<Calculation> c = RunItemCalculation(stored);
    if (!c) return std::nullopt;
    request.tankaCode = code;
    request.calculation = std::make_shared<const Calculation>(std::move(*c));
    return request;
}

}  // namespace calc
