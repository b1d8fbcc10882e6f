#pragma once
// The searches and prompts of the text-database maintenance window.
#include <string>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace maint {

// The two word tables: 工種 (words of the breakdown editor, shown as 小計)
// and 種別.
std::string dicTableName(bool subtotals);

// Opens `rs` on the words of the table whose 文字 or 読み contains the
// typed text (trimmed), "**" or "＊＊" listing every word, in the order of
// 文字 or of 読み. The text is bound as data, so a quote or a wildcard in it
// is searched for as the character it is. Database failures reach the
// caller as vb::PlatformError.
void openDicSearch(db::Recordset& rs, const db::Connection& connection, bool subtotals, bool byReading,
                   const std::string& typed);

// The question before deleting grid rows from..to: "3行を削除します。" or
// "3行から 5行まで削除します。".
std::string dicDeletePrompt(int from, int to);

}  // namespace maint
