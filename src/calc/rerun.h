#pragma once
// Bringing a stored calculation back: the group, item and condition codes
// that a unit price carries are put into calc::state(), the item's files are
// read again and the group's engine runs, so that CalcResult, CalcWork and
// the condition texts are those of that price (before the menu opens on it,
// and before its calculation sheet is printed).
#include <array>
#include <cstdint>
#include <string>

namespace store {
struct TankaRecordA;
struct TankaRecordB;
}  // namespace store

namespace calc {

// The calculation a unit price carries: group (0 = none), item and the
// stored condition codes 0..13.
struct StoredCalculation {
    int16_t group = 0;
    int16_t item = 0;
    std::array<int16_t, 14> codes{};
};
StoredCalculation StoredCalculationOf(const store::TankaRecordA& price);
StoredCalculation StoredCalculationOf(const store::TankaRecordB& price);

// Code stored for "two blanks" (a record area filled with blanks): unanswered.
inline constexpr int16_t kBlankCode = 8224;

// Puts the stored calculation into the state and reruns it: CalcSel := the
// stored group and item (group 0 for a stored group of 100 or more, which
// stops there), CalcCond sized 0..50 with the stored codes (8224 read as 0;
// the packed conditions 12..15 unpacked for a group that packs them), then
// for groups 1..10 the item's files are read and the engine runs with `flag`
// (a group without an engine, or an item that runs none, leaves flag,
// CalcResult and CalcWork as they were); group 11 stops after the codes;
// groups 12 and above go through RecalcGroups12To16.
//
// A stored calculation that cannot be found (a group above 16, or an item
// whose condition or table file the area does not hold: a damaged price) is
// refused before anything is read: a message says so, CalcSel becomes
// {0, 0} and false is returned, so that the caller opens no calculation on
// it and stores nothing. True otherwise.
bool RunItemCalculation(const StoredCalculation& stored, int16_t& flag);

// The message of a stored calculation that cannot be found.
std::string MissingCalculationMessage(const StoredCalculation& stored);

// For a current CalcSel of group 12..16: names and reads the item's files
// and runs the engine with `flag`; any other group: nothing.
void RecalcGroups12To16(int16_t& flag);

}  // namespace calc
