#pragma once
// The empty text database that is copied to make a new one: the word tables
// 工種 (words of the breakdown editor) and 種別 (words of the detail-sheet
// and unit-price forms), each with the text columns 文字 (word) and 読み
// (reading).
#include <string>

namespace db {

// Writes the empty text database to `path` (a host path), replacing any
// file there; the old file stays when writing fails (file errors or
// -2147467259).
void buildTextDatabaseTemplate(const std::string& path);

}  // namespace db
