#pragma once
// The word list of the sheet's name boxes over the text database (table 種別,
// columns 文字 and 読み). The typed word always travels as a bound
// parameter, so quotes and wildcard characters in it are plain text.
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace editor {

// Words whose 文字 or 読み contains the typed text (trimmed), ordered by 文字;
// "**" or "＊＊" lists every word. Empty for a blank text. Database failures
// reach the caller as vb::PlatformError.
std::vector<std::string> FindSheetWords(const db::Connection& connection, const std::string& typed);

// Adds the typed text (trimmed) as a word with an empty (Null) reading unless
// 種別 holds it already. True when a word was added.
bool AddSheetWord(const db::Connection& connection, const std::string& typed);

}  // namespace editor
