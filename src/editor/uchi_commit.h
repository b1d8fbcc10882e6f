#pragma once
// Committing a breakdown row: its code (column 2), an alternative code
// (column 3), its quantity (column 6) and a heading row's name. A commit on
// the empty row below the last line adds a line; every commit recomputes the
// totals. Redrawing the rows is the window's.
#include <cstdint>
#include <optional>
#include <string>

#include "editor/uchi_lines.h"
#include "editor/uchi_totals.h"

namespace editor {

// The range a code typed into column 2 must lie in: -3 (headings -1..-3)
// to 99999, fractions included. The window refuses a value outside it before
// anything else happens; CommitUchiCode refuses it too.
inline bool UchiCodeInRange(double cellValue) { return cellValue >= -3 && cellValue <= 99999; }

// A code typed into column 2 of row r (the value of the cell). Refused, with
// CommitFailed set to 1 and nothing written: a value out of UchiCodeInRange,
// a heading code on a row that shows the dewatering or print mark, a code of
// 0, a unit-price code registered nowhere, a new line beyond
// kMaxUchiLines, and a code whose price at the row's quantity would take a
// figure past the amount bound (said as CommitUchiQty says it).
// The window beeps on a refusal (nullopt).
std::optional<UchiTotals> CommitUchiCode(UchiLines& lines, int32_t r, double cellValue, bool rowShowsMark);

// A key typed into column 3 of row r: a heading code (-1..-3 as a number) is
// stored as such; any other text is looked up as code 3 (CodeKind 2) or code
// 2, among the job's prices first, and the price's code is stored. nullopt
// when nothing was stored: an empty key, or a key found nowhere (refused:
// CommitFailed 1, the window beeps), or no room for a new line (refused).
std::optional<UchiTotals> CommitUchiAltCode(UchiLines& lines, int32_t r, const std::string& cellText, double cellValue);

// The breakdown window's caption, and the title of what it says.
inline constexpr const char* kUchiTitle = "内　訳　表";

// The quantity of the line of row r (an empty cell stores 0). Refused
// (nullopt, nothing written) when the line's amount, a heading's sums or the
// direct cost would pass the amount bound (UchiCommitPastBound): the user
// is told the figure's range under kUchiTitle.
std::optional<UchiTotals> CommitUchiQty(UchiLines& lines, int32_t r, double cellValue);

// The name of the heading row r, fitted to its field.
UchiTotals CommitUchiHeadingName(UchiLines& lines, int32_t r, const std::string& name);

// Column 11 (dewatering mark) or 12 (print mark) of the line of row r:
// `shown` tells whether the cell shows "*" now. The mark flips in the record
// ("1" or blank) and the new state is returned; the dewatering mark changes
// the totals, which come back in `totals` (the print mark leaves them).
struct MarkToggle {
    bool marked = false;
    std::optional<UchiTotals> totals;
};
MarkToggle ToggleUchiMark(UchiLines& lines, int32_t r, int column, bool shown);

}  // namespace editor
