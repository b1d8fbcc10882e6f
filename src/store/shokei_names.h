#pragma once
// The subtotal item names of SHOKEI.MAS (program folder, ShokeiRecord): the
// editor window shows one row per record 1..99, the breakdown offers the
// registered names under its heading-name box. Every call opens the file
// (creating it with 99 empty records when it holds no whole record) and
// closes it; file errors reach the caller.
#include <string>
#include <vector>

namespace store {

inline constexpr int kShokeiRows = 99;

// The editor's 99 rows (index 0 = record 1): the name without trailing blanks
// when the record's number is its own record number, "" otherwise and for
// rows past the end of a short file.
std::vector<std::string> LoadShokeiNames();

// Writes records 1..99 from the rows (index 0 = record 1), whatever the
// length of the file: a row that is empty or blanks only (or missing from the
// list) becomes an empty slot (number 0, blank name), any other row is stored
// as typed with number r, cut to the 24-byte field. The 14 reserved bytes of
// a record already in the file are written back as they were; records beyond
// 99 are left alone.
void SaveShokeiNames(const std::vector<std::string>& rows);

// The pick list of the breakdown: the names of the records whose number is
// above 0, in record order, as stored (24 bytes wide, trailing blanks kept).
std::vector<std::string> ListShokeiNames();

}  // namespace store
