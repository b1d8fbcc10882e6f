#include "editor/mei_words.h"

#include "editor/dic_words.h"

namespace editor {

std::vector<std::string> FindSheetWords(const db::Connection& connection, const std::string& typed) {
    return FindDicWords(connection, "種別", typed);
}

bool AddSheetWord(const db::Connection& connection, const std::string& typed) {
    return AddDicWord(connection, "種別", typed);
}

}  // namespace editor
