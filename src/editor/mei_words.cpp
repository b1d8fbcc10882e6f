/*
 * Looks up and adds sheet words by handing the table name 種別 to the dictionary routines shared
 * with maintenance.
 */
#include "editor/mei_words.h"

#include "maint/dic_words.h"

namespace editor {

std::vector<std::string> FindSheetWords(const db::Connection& connection, const std::string& typed) {
    return maint::FindDicWords(connection, "種別", typed);
}

bool AddSheetWord(const db::Connection& connection, const std::string& typed) {
    return maint::AddDicWord(connection, "種別", typed);
}

}  // namespace editor
