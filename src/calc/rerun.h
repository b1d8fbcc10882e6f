#pragma once
// Bringing a stored calculation back: the group, item and condition codes
// that a unit price carries, the item's files read again and the group's
// engine run, either as a value of its own (for its calculation sheet) or
// as the open calculation in calc::state() (before the menu opens on it).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/calculation.h"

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

// The stored calculation computed on its own, for a window that prints it:
// the answers 0..50 as stored (8224 read as 0, the packed conditions 12..15
// unpacked for a group that packs them), the item's files read and its
// engine run (an item that runs none keeps an empty result). Nothing for a
// group whose definition reads no files (none registered, a stored group of
// 0 or less or of 100 or more), nor for one that cannot be found (see
// below). calc::state() is neither read nor written.
std::optional<Calculation> ComputeStoredCalculation(const StoredCalculation& stored);

// Makes the stored calculation the open one, for the menu to open on it:
// CalcSel := the stored group and item (group 0 for a stored group of 100
// or more, which stops there), CalcCond the stored answers as above; for a
// group whose definition reads its item's files, the calculation is read
// and computed on its own, as ComputeStoredCalculation does (nothing the
// open calculation held enters it), and then handed to the state: the
// item's texts and tables, and the engine's result with `flag` (a group
// without an engine, or an item that runs none, leaves flag, CalcResult and
// CalcWork as they were); any other group stops after the answers.
//
// A stored calculation that cannot be found (a group above 16, or an item
// whose condition or table file the area does not hold: a damaged price) is
// refused before anything is read: a message says so, CalcSel becomes
// {0, 0} and false is returned, so that the caller opens no calculation on
// it and stores nothing. True otherwise.
bool RunItemCalculation(const StoredCalculation& stored, int16_t& flag);

// The message of a stored calculation that cannot be found.
std::string MissingCalculationMessage(const StoredCalculation& stored);

// For a current CalcSel of a group whose definition recomputes from its
// files (groups 12 to 16): computes the open calculation again on its
// item's files read anew and hands the result back with `flag`; any other
// group: nothing.
void RecalcGroups12To16(int16_t& flag);

}  // namespace calc
