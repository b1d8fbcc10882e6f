/*
 * Defines what group 16's calculation sheet prints: the text of each answer and the formula lines
 * of items 2 and 3. The pieces hold a slot number rather than a value and read the slot from the
 * calculation they are given. The engine must therefore have filled that calculation's slots for
 * the same item, since another item uses the same numbers for other values.
 */
#include "calc/groups/group16_sheet.h"

#include <cstddef>

#include "calc/groups/group16_slots.h"
#include "calc/groups/sheet_pieces.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/math.h"

namespace calc::group16 {

namespace {

using sheet::T;

// Slots by number, as the group's slot constants name them, with a format.
SheetPiece V(int slot, std::string format = {}) {
    return SheetNumber([slot](const Calculation& c) { return std::optional<WorkValue>(c.result.work.V(slot)); },
                       std::move(format));
}
// V and S slots are separate sets, so a slot constant must go with the matching helper: kCycleTime
// and kLoadPerTrip are S slots.
SheetPiece S(int slot, std::string format = {}) {
    return SheetNumber([slot](const Calculation& c) { return std::optional<WorkValue>(c.result.work.S(slot)); },
                       std::move(format));
}
SheetPiece Result() { return sheet::R(); }

std::optional<int16_t> linesNeeded(int16_t item) {
    if (item == 1 || item == 2 || item == 5) return int16_t{2};
    if (item == 3) return int16_t{9};
    return std::nullopt;
}

std::optional<std::string> answer(const Calculation& s, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= s.result.answers.size()) return std::nullopt;
    const int16_t item = s.input.item;
    const int16_t code = sheet::Answer(s, i);
    if (item == 1 && i == 0) return vb::NumText(code) + "m";
    if (item == 1 && i == 3) return vb::NumText(code) + "日";
    if (item == 2 && i == 0) return vb::NumText(code) + "m";
    if (item == 2 && i == 2) return vb::NumText(code) + "kw";
    // This answer is stored in tenths of a metre, as the engine reads it: 1255 stands for 125.5 m.
    if (item == 3 && i == 1) return vb::NumText(code / 10.0) + "m";
    if (item != 1 && item != 2 && item != 3 && item != 5) return std::nullopt;
    // What is left is an option number from 1; 0 means unanswered and has no text. Measured
    // answers have returned above, so a 0 there is still given as a number.
    if (code < 1) return std::nullopt;
    return sheet::OptionText(s, i, code - 1);
}

constexpr int kColumn = 3;

std::vector<FormulaLine> formulaLines(const Calculation& c) {
    const int16_t item = c.input.item;
    // For L = 90 the lines show t2 = 2 x 90 / 45 = 4; with t1 = 4 and q = 0.5, Cm is 8 and Q = 360
    // x 0.5 / 8 = 22.5. The 2 and the 360 are fixed text here, so they must be changed together
    // with the engine's formula, while 45 comes from its slot.
    if (item == 2)
        return {
            {1, kColumn, 0, {T("L= "), V(kDistance)}},
            {2, kColumn, 0, {T("t1= "), V(kFixedTime, "#.0")}},
            {3, kColumn, 0, {T("t2= "), T("2"), T("x"), V(kDistance), T("/"), V(kSpeedDivisor), T("="), V(kRunTime, "###.##")}},
            {4, kColumn, 0,
             {T("Cm= "), V(kFixedTime, "#.0"), T("+"), V(kRunTime, "###.##"), T("="), S(kCycleTime, "####.##")}},
            {5, kColumn, 0, {T("q = "), S(kLoadPerTrip)}},
            {6, kColumn, 0, {T("Q = "), T("360"), T("x"), S(kLoadPerTrip), T("/"), S(kCycleTime, "####.##"), T("="), Result()}},
        };
    if (item == 3) return {{1, kColumn, 0, {T("1日当り運般量 = "), Result()}}};
    return {};
}

}  // namespace

SheetDefinition Sheet() { return sheet::Definition(linesNeeded, 25, answer, formulaLines); }

}  // namespace calc::group16
