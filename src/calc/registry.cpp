/*
 * Keeps one definition per group number and answers lookups from it, falling back to defaults when
 * the group or its rule is absent. codeScaleOf goes through numericScaleOf for negative option
 * counts.
 */
#include "calc/registry.h"

#include <map>

#include "shell/state.h"

namespace calc {

namespace {

// Built on the first call, so groups can register even during static initialisation.
std::map<int, GroupDefinition>& groups() {
    static std::map<int, GroupDefinition> g;
    return g;
}

int (*sheetLinesPerRow)() = nullptr;

}  // namespace

int SheetLinesPerRow() { return sheetLinesPerRow ? sheetLinesPerRow() : shell::state().PrintLinesPerRow; }

void SetSheetLinesPerRow(int (*linesPerRow)()) { sheetLinesPerRow = linesPerRow; }

void registerGroup(GroupDefinition definition) {
    const int n = definition.number;
    groups()[n] = std::move(definition);
}

// The pointer refers into the map and dangles after clearGroups.
const GroupDefinition* findGroup(int group) {
    const auto it = groups().find(group);
    return it == groups().end() ? nullptr : &it->second;
}

void clearGroups() { groups().clear(); }


ItemTraits itemTraitsOf(int group, int item) {
    const GroupDefinition* g = findGroup(group);
    if (!g || !g->itemTraits) return {};
    return g->itemTraits(static_cast<int16_t>(item));
}

int numericScaleOf(int group, int item, int16_t n) {
    const GroupDefinition* g = findGroup(group);
    if (g && g->form.numericScale) return g->form.numericScale(static_cast<int16_t>(item), n);
    int scale = 1;
    // n = -2 gives 100; stopping at nine steps keeps the product within a 32-bit int.
    for (int i = 0; i < -n && i < 9; ++i) scale *= 10;
    return scale;
}

int codeScaleOf(const CalcInput& in, int cond) {
    const auto at = static_cast<std::size_t>(cond);
    // A condition outside the counts is taken as 0, hence scale 1.
    const int16_t n = cond >= 0 && at < in.texts.optionCounts.size() ? in.texts.optionCounts[at] : int16_t{0};
    return n < 0 ? numericScaleOf(in.group, in.item, n) : 1;
}

}  // namespace calc
