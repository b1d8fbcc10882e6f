#pragma once
// Small helpers for writing the program's own statements. Values always
// travel as bound parameters; these only shape the statement text.
#include <string>
#include <string_view>

namespace db {

// A table or column name in double quotes (inner quotes doubled), so names
// that start with a digit ("005分類") or hold Japanese read as names.
std::string quoteName(std::string_view name);

// True when two names are the same without regard to ASCII case, as the
// published databases compare table and column names.
bool sameName(std::string_view a, std::string_view b);

// The escape character used with LIKE: write `col LIKE ? ESCAPE '\'`.
inline constexpr char kLikeEscape = '\\';

// "<quoted column> LIKE ? ESCAPE '\'" for one bound pattern.
std::string likeCondition(std::string_view column);

// Pattern matching `typed` anywhere in a text: "%" + typed + "%", with "%",
// "_" and the escape character in `typed` escaped so they match themselves.
std::string containsPattern(std::string_view typed);

}  // namespace db
