/*
 * Builds quoted names and LIKE patterns, and compares names byte by byte, by doubling or escaping
 * the characters that would otherwise end a name or act as wildcards.
 */
#include "platform/db/sql_text.h"

#include <cctype>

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
        // Typed "5%" becomes "%5\%%": only the outer signs act as wildcards.
        if (c == '%' || c == '_' || c == kLikeEscape) out += kLikeEscape;
        out += c;
    }
    out += '%';
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace db
