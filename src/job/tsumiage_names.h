#pragma once
// Names of the piled-up expense items No1..No14 (積上項目): KOUMOKUk.MAS of
// the data area, 14 records of one 30-byte text each, record i naming item i.
// Items 1, 3, 4 and 5 are the user's; the other ten names are fixed and
// written back on every load.
#include <array>
#include <string>

namespace job {

inline constexpr int kTsumiageItems = 14;
inline constexpr int kTsumiageNameWidth = 30;

// Fills state().TsumiageNames and writes all 14 names back. The stored names
// are read only from a file of exactly 14 whole records; any other file gets
// the default names of items 1, 3, 4 and 5. The fixed names are kept whole in
// memory and cut to 30 bytes on disk. A missing file is created; file errors
// reach the caller.
void LoadTsumiageNames();

// The user's names of items 3, 4 and 5 stored (records 3..5, cut to 30
// bytes) and put into state().TsumiageNames.
void StoreTsumiageNames(const std::array<std::string, 3>& names);

}  // namespace job
