#pragma once
// The unit names master tani.MAS of the program folder: one double-quoted
// unit per line, shared by every data area. The unit-names window edits it as
// a grid of 300 one-column rows; the unit lists of the price forms and the
// sheet editor read it item by item.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace master {

inline constexpr int kUnitGridRows = 300;
// A unit cell takes at most 4 CP932 bytes: the Unit field of a price is 4 bytes.
inline constexpr int kUnitCellBytes = 4;

// The units the window fills rows 1..37 with when tani.MAS gives nothing
// usable. Each is exactly 4 bytes in CP932; U+E000 and U+E003 are the
// user-defined characters F040 and F043.
extern const std::array<std::string_view, 37> kUnitMasterDefaults;

// The 300 rows of the grid (row 1 first) as the window loads them: the items
// of tani.MAS in file order; when the file is missing, yields no item or
// breaks off with an error, rows 1..37 take the defaults and later rows keep
// what was read. Items past row 300 are dropped. Never raises.
std::vector<std::string> LoadUnitGrid();

// Whether a row of the grid goes into the file: not when it is empty, half-
// width blanks only, or exactly two ideographic spaces.
bool IsUnitRowStored(std::string_view row);

// tani.MAS written anew from the rows, in order, one quoted line for each
// stored row (gaps close up; the text is written as is, trailing blanks
// included). A failed write raises and leaves the old file in place.
void SaveUnitGrid(const std::vector<std::string>& rows);

// The items of tani.MAS in order for a unit list, stopping quietly at the
// first error (a missing file gives an empty list).
std::vector<std::string> ReadUnitNames();

// The text a unit cell keeps of what was typed: cut to 4 CP932 bytes at a
// character boundary, without padding.
std::string FitUnitCell(std::string_view typed);

}  // namespace master
