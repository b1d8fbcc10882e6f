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
#include "store/tanka_record_b.h"

namespace calc {

namespace {

constexpr int kRerunConditions = 50;  // CalcCond sized 0..50
constexpr int kLastGroup = 16;
constexpr int kCodesOnlyGroup = 11;

// Names and reads the item's files and runs its engine.
void readFilesAndRun(int16_t& flag) {
    State& s = state();
    SetCalcFileNames();
    CutConditionsToCount();
    const ItemTraits traits = itemTraitsOf(s.CalcSel[0], s.CalcSel[1]);
    if (traits.tables == TableLayout::Headed)
        LoadCalcTablesB();
    else
        LoadCalcTablesA();
    RunEngine(flag);
}

// Conditions 12..15 from the stored elements 12 and 13 (two codes each,
// the higher one times 100).
void unpackConditions(std::vector<int16_t>& c) {
    auto high = [](int16_t v) { return static_cast<int16_t>(std::floor(v / 100.0)); };
    c[15] = high(c[13]);
    c[14] = static_cast<int16_t>(c[13] - c[15] * 100);
    c[13] = high(c[12]);
    c[12] = static_cast<int16_t>(c[12] - c[13] * 100);
}

template <class Record>
StoredCalculation storedOf(const Record& p) {
    StoredCalculation c;
    c.group = p.CalcGroup;
    c.item = p.CalcItem;
    c.codes = p.CondCodes;
    return c;
}

// Groups 1..16 are calculations (11 reads no files); the others read files
// that must be in the area.
bool calculationFound(const StoredCalculation& c) {
    if (c.group > kLastGroup) return false;
    if (c.group == kCodesOnlyGroup) return true;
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

bool RunItemCalculation(const StoredCalculation& stored, int16_t& flag) {
    State& s = state();
    s.clearConditions(kRerunConditions);
    s.CalcSel = {stored.group, stored.item};
    if (s.CalcSel[0] >= 100) {
        s.CalcSel[0] = 0;
        return true;
    }
    if (s.CalcSel[0] <= 0) return true;
    if (!calculationFound(stored)) {
        s.CalcSel = {0, 0};
        vb::MsgBox(MissingCalculationMessage(stored), vb::vbExclamation, std::string("単価計算"));
        return false;
    }
    for (std::size_t i = 0; i < stored.codes.size(); ++i)
        s.CalcCond[i] = std::abs(stored.codes[i]) == kBlankCode ? int16_t{0} : stored.codes[i];
    const GroupDefinition* g = findGroup(s.CalcSel[0]);
    if (g && g->store.packsConditions && g->store.packsConditions(s.CalcSel[1])) unpackConditions(s.CalcCond);
    if (s.CalcSel[0] <= 10)
        readFilesAndRun(flag);
    else if (s.CalcSel[0] >= 12)
        RecalcGroups12To16(flag);
    return true;
}

void RecalcGroups12To16(int16_t& flag) {
    const int group = state().CalcSel[0];
    if (group >= 12 && group <= 16) readFilesAndRun(flag);
}

}  // namespace calc
