#pragma once
// Bringing a stored calculation back: the group, item and condition codes
// that a unit price carries, the item's files read again and the group's
// engine run, as a value: for its calculation sheet, or for the menu to
// open on.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/calculation.h"
#include "shell/calc_request.h"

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
// below), nor for one whose condition or table file cannot be read whole
// (the loader has said so, naming the file).
std::optional<Calculation> ComputeStoredCalculation(const StoredCalculation& stored);

// The calculation the menu opens on for a stored one: the stored group and
// item (group 0 for a stored group of 100 or more, which stops there), the
// stored answers as above (all unanswered for a group of 0 or less, or of
// 100 or more) and, for a group whose definition reads its item's files,
// the calculation read and computed on its own as ComputeStoredCalculation
// does, its answers those the result stands on (an item that runs no
// engine has no figures); any other group stops after the answers. The
// answers are in the input; the result holds the same.
//
// A stored calculation that cannot be found (a group above 16, or an item
// whose condition or table file the area does not hold: a damaged price) is
// refused before anything is read: a message says so and nothing is
// returned, so that the caller opens no calculation on it and stores
// nothing. So is one whose files cannot be read whole, after the message
// naming the file; the program goes on.
std::optional<Calculation> RunItemCalculation(const StoredCalculation& stored);

// `request` opening the calculation menu for the price of `code` on its
// stored calculation, as RunItemCalculation brings it back; nothing when
// that cannot be found (the rerun has said so).
std::optional<shell::CalcRequest> RequestOnStored(shell::CalcRequest request, int32_t code,
                                                  const StoredCalculation& stored);

// The message of a stored calculation that cannot be found.
std::string MissingCalculationMessage(const StoredCalculation& stored);

}  // namespace calc
