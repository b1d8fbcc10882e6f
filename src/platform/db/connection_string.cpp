#include "platform/db/connection_string.h"

#include <cctype>
#include <vector>

namespace db {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A key of a connection string: letters, digits, blanks and dots, then "=".
// Returns the position of the "=" when text at `pos` starts such a key.
std::string_view::size_type keyEnd(std::string_view s, std::string_view::size_type pos) {
    auto i = pos;
    bool any = false;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '=') return any ? i : std::string_view::npos;
        if (!(std::isalnum(c) || c == ' ' || c == '\t' || c == '.' || c == '_')) return std::string_view::npos;
        if (c != ' ' && c != '\t') any = true;
        ++i;
    }
    return std::string_view::npos;
}

}  // namespace

std::string dataSourceOf(std::string_view cs) {
    // Split into pairs; a ";" separates only when a key follows it (or at the end).
    struct Pair { std::string_view key, value; };
    std::vector<Pair> pairs;
    std::string_view::size_type start = 0;
    bool anyKey = false;
    while (start <= cs.size()) {
        auto eq = keyEnd(cs, start);
        if (eq == std::string_view::npos) {
            if (!anyKey) return std::string(trim(cs));  // a bare path
            break;
        }
        anyKey = true;
        auto valueStart = eq + 1;
        auto v = valueStart;
        // Skip blanks, then a quoted value runs to its closing quote.
        while (v < cs.size() && (cs[v] == ' ' || cs[v] == '\t')) ++v;
        std::string_view::size_type end;
        std::string_view value;
        if (v < cs.size() && cs[v] == '"') {
            auto close = cs.find('"', v + 1);
            if (close == std::string_view::npos) close = cs.size();
            value = cs.substr(v + 1, close - v - 1);
            end = cs.find(';', close);
            if (end == std::string_view::npos) end = cs.size();
        } else {
            end = valueStart;
            for (;;) {
                end = cs.find(';', end);
                if (end == std::string_view::npos) { end = cs.size(); break; }
                auto next = end + 1;
                if (trim(cs.substr(next)).empty() || keyEnd(cs, next) != std::string_view::npos) break;
                ++end;  // a ";" inside the value
            }
            value = trim(cs.substr(valueStart, end - valueStart));
        }
        pairs.push_back({trim(cs.substr(start, eq - start)), value});
        start = end + 1;
    }
    for (const auto& p : pairs)
        if (lowerAscii(p.key) == "data source") return std::string(p.value);
    return {};
}

}  // namespace db
