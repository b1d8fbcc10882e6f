/*
 * Builds the pieces of formula lines as deferred reads: a number piece keeps a slot accessor, an
 * index or a constant, and looks at the calculation only when the sheet calls it with one.
 * Answers, option counts and option texts are read at once instead, through a bounds-checked
 * lookup. An index outside the data gives a fallback or nothing.
 */
#include "calc/groups/sheet_pieces.h"

#include <cstddef>
#include <utility>

namespace calc::sheet {

namespace {

// Returns a pointer so that a missing element (null) differs from a stored 0. It points into the
// vector and holds only while that is unchanged.
template <typename T>
const T* at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

SheetDefinition Definition(std::function<std::optional<int16_t>(int16_t item)> linesNeeded, double answerColumn,
                           std::function<std::optional<std::string>(const Calculation&, int cond)> answer,
                           std::function<std::vector<FormulaLine>(const Calculation&)> formulaLines) {
    SheetDefinition d;
    d.linesNeeded = std::move(linesNeeded);
    d.answerColumn = answerColumn;
    d.answer = std::move(answer);
    d.formulaLines = std::move(formulaLines);
    return d;
}

int16_t Answer(const Calculation& c, int i) {
    const int16_t* code = at(c.result.answers, i);
    return code ? *code : int16_t{0};
}

// The fallback replaces only an absent entry; a stored 0 or negative count is returned as it
// stands.
int16_t OptionCount(const Calculation& c, int i, int16_t missing) {
    const int16_t* n = at(c.input.texts.optionCounts, i);
    return n ? *n : missing;
}

// Texts built by TextsOf are padded with blanks to 71 options, so there an option the file lacks
// gives an empty text, not nothing.
std::optional<std::string> OptionText(const Calculation& c, int cond, int k) {
    const auto* list = at(c.input.texts.options, cond);
    if (!list) return std::nullopt;
    const std::string* text = at(*list, k);
    if (!text) return std::nullopt;
    return *text;
}

Answered AnswerOf(const Calculation& c, int i, int16_t missing) {
    return {c.input.item, Answer(c, i), OptionCount(c, i, missing)};
}

float Read(const Calculation& c, SingleSlot slot) {
    // The accessor needs a writable WorkSlots, which a const calculation cannot give, so it works
    // on a local copy and the value is returned before that copy goes.
    WorkSlots w = c.result.work;
    return slot(w);
}

WorkValue Read(const Calculation& c, ValueSlot slot) {
    WorkSlots w = c.result.work;
    return slot(w);
}

SheetPiece T(std::string text) { return SheetText(std::move(text)); }

SheetPiece S(SingleSlot slot) {
    return SheetNumber([slot](const Calculation& c) { return std::optional<WorkValue>(Read(c, slot)); });
}

SheetPiece V(ValueSlot slot) {
    return SheetNumber([slot](const Calculation& c) { return std::optional<WorkValue>(Read(c, slot)); });
}

SheetPiece S(SingleSlotAt slot, int n) {
    return SheetNumber([slot, n](const Calculation& c) {
        WorkSlots w = c.result.work;
        return std::optional<WorkValue>(slot(w, n));
    });
}

SheetPiece V(ValueSlotAt slot, int n) {
    return SheetNumber([slot, n](const Calculation& c) {
        WorkSlots w = c.result.work;
        return std::optional<WorkValue>(slot(w, n));
    });
}

namespace {

// Turns an empty work value into no value, which is what sets the Filled pieces apart from the V
// pieces.
std::optional<WorkValue> filled(WorkValue v) {
    if (v.empty()) return std::nullopt;
    return v;
}

}  // namespace

SheetPiece Filled(ValueSlot slot) {
    return SheetNumber([slot](const Calculation& c) { return filled(Read(c, slot)); });
}

SheetPiece Filled(ValueSlotAt slot, int n) {
    return SheetNumber([slot, n](const Calculation& c) {
        WorkSlots w = c.result.work;
        return filled(slot(w, n));
    });
}

SheetPiece R() {
    return SheetNumber([](const Calculation& c) { return std::optional<WorkValue>(c.result.value); });
}

SheetPiece K(WorkValue constant) {
    return SheetNumber([constant](const Calculation&) { return std::optional<WorkValue>(constant); });
}

SheetPiece TableA(int table, int i, int j, int k) {
    return SheetNumber([=](const Calculation& c) -> std::optional<WorkValue> {
        // Any table number other than 1 selects the second table.
        const Table3& t = table == 1 ? c.input.tabA1 : c.input.tabA2;
        // The bounds are the highest indexes, not sizes: with n1 = 3, i may be 0 to 3, and 4 gives
        // nothing.
        if (i < 0 || j < 0 || k < 0 || i > t.n1 || j > t.n2 || k > t.n3) return std::nullopt;
        return WorkValue(t.at(i, j, k));
    });
}

}  // namespace calc::sheet
