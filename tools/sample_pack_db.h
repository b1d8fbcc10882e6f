#pragma once
// The construction-package database of the sample installation
// (h31packA.mdb in `adata`, the SQLite file the program keeps under that
// name): the fixed tables 大分類, 工種 and 標準単価 and, for each of three
// work types, its condition table (nnn分類) and composition table (nnn基準).
// The condition trees have a plain two-level walk, a level skipped, a variant
// entry and a dead end; the items are priced from the sample data area's
// basic prices, so a package calculated on the sample job follows its
// district.
#include <string>

namespace sample {

// Writes the database at `path` (a file there is replaced).
void writeSamplePackDatabase(const std::string& path);

}  // namespace sample
