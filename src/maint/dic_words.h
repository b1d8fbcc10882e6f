#pragma once
// The word lists of the name boxes over a table of the text database
// (columns 文字 and 読み). The typed word always travels as a bound
// parameter, so quotes and wildcard characters in it are plain text.
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace maint {

// Words of `table` whose 文字 or 読み contains the typed text (trimmed),
// ordered by 文字; "**" or "＊＊" lists every word. Empty for a blank text.
// Database failures reach the caller as vb::PlatformError.
std::vector<std::string> FindDicWords(const db::Connection& connection, const std::string& table,
                                      const std::string& typed);

// Adds the typed text (trimmed) to `table` as a word with an empty (Null)
// reading unless the table holds it already. True when a word was added.
bool AddDicWord(const db::Connection& connection, const std::string& table, const std::string& typed);

}  // namespace maint
