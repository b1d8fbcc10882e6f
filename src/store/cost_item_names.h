#pragma once
// Names of the rate lines of the detail sheets (諸雑費, 接合費, 割増 …): a line
// with code -k is named by item k of CostItemNames. Items 1..41 are kept per
// data area in KOUMOKUZ.MAS (30-byte records), a few higher items are fixed.
#include <string>
#include <vector>

namespace store {

// The items kept in KOUMOKUZ.MAS, one record of 30 bytes each.
inline constexpr int kStoredCostItems = 41;
inline constexpr int kCostItemNameLength = 30;

// Fills CostItemNames (items 1..41 from KOUMOKUZ.MAS, created or completed
// with the default names where records are missing; items 194..197 and
// 199..203 fixed; the rest empty) and sets CostItemCount to 41.
//
// Every failing statement is skipped. Returns the number of the last error
// met (0 when none): 52 when the file cannot be opened (the data-area folder
// cannot be used), in which case the stored items keep what they held.
int LoadCostItemNames();

// Stores names[k - 1] as item k, k = 1..41: each name cut or padded to its
// 30-byte record, written to KOUMOKUZ.MAS and kept in CostItemNames as
// stored. A list shorter than 41 stores blank names for the rest. File
// errors reach the caller; the items written before the failing one keep
// their new names.
void SaveCostItemNames(const std::vector<std::string>& names);

// The default name of stored item k (1..41).
const std::string& DefaultCostItemName(int k);

}  // namespace store
