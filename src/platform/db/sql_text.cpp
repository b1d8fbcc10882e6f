#include "platform/db/sql_text.h"

namespace db {

std::string quoteName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string likeCondition(std::string_view column) {
    return quoteName(column) + " LIKE ? ESCAPE '" + kLikeEscape + "'";
}

std::string containsPattern(std::string_view typed) {
    std::string out = "%";
    for (char c : typed) {
        if (c == '%' || c == '_' || c == kLikeEscape) out += kLikeEscape;
        out += c;
    }
    out += '%';
    return out;
}

}  // namespace db
