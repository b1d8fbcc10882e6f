/*
 * Turns a tree node, a listed row or a typed search into a SELECT with a question mark for each
 * value and the values beside it. The placeholders are filled by position, so a builder must add
 * its params in the order its conditions name them. The node builders cut the codes back out of
 * the texts the tree shows, so those texts must keep their markers. For a search, SearchKindOf
 * turns the mode into a kind, and SearchQuery builds the condition for that kind. Nothing is kept
 * between calls.
 */
#include "pricedb/price_lists.h"

#include <cctype>

#include "platform/db/sql_text.h"
#include "platform/text/narrow.h"
#include "platform/vb/math.h"

namespace pricedb {

namespace {

// An empty result can also come from a text that begins with the marker, so callers must test
// *found and not the string.
std::string before(const std::string& s, std::string_view marker, bool* found) {
    const size_t at = s.find(marker);
    *found = at != std::string::npos;
    return *found ? s.substr(0, at) : std::string();
}

// The last `count` characters (not bytes) of `s`.
std::string lastChars(const std::string& s, int count) {
    size_t at = s.size();
    for (int n = 0; n < count && at > 0; ++n) {
        // Stepping back over UTF-8 continuation bytes makes a character of several bytes count
        // once and keeps the cut off its middle.
        --at;
        while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    }
    return s.substr(at);
}

int32_t numberBefore(const std::string& s, std::string_view marker) {
    bool found = false;
    const std::string head = before(s, marker, &found);
    return found ? vb::CLng(vb::Val(head)) : 0;  // cut: a number a text begins with, a whole number
}

std::string orderOf(Browser b) { return b == Browser::Reference ? " ORDER BY code2" : " ORDER BY " + db::quoteName("コード"); }

std::string selectFrom(const std::string& source) { return "SELECT * FROM " + db::quoteName(source) + " WHERE "; }

std::string trimBlanks(const std::string& s) {
    size_t a = 0, e = s.size();
    while (a < e && s[a] == ' ') ++a;
    while (e > a && s[e - 1] == ' ') --e;
    return s.substr(a, e - a);
}

}  // namespace

std::string PriceSourceOf(Browser b, int tree) {
    switch (b) {
    case Browser::Published: return "単価";
    case Browser::Construction: return "土木資材編クエリ";
    case Browser::Rental: return "損料";
    case Browser::Reference: break;
    }
    // Trees count from 0 and their tables from 1: tree 0 reads 単価1.
    return "単価" + std::to_string(tree + 1);
}

std::optional<ListQuery> NodeListQuery(Browser b, const std::string& nodeText, const std::string& parentText,
                                       const std::string& fullPath, const std::string& rootText) {
    bool found = false;
    const std::string bun3 = before(nodeText, "-", &found);
    if (!found) return std::nullopt;
    const std::string bun2 = before(parentText, "-", &found);
    if (!found) return std::nullopt;
    const std::string path = before(fullPath, "))", &found);
    if (!found) return std::nullopt;
    // For a path with 012 just before its first "))", Published binds 012 and Rental 12.
    const std::string bun1 = lastChars(path, b == Browser::Published ? 3 : 2);
    ListQuery q;
    q.sql = selectFrom(PriceSourceOf(b));
    // Construction has no no2 condition, so its root text is not looked at and may lack the colon.
    if (b != Browser::Construction) {
        const std::string no2 = before(rootText, ":", &found);
        if (!found) return std::nullopt;
        q.sql += "no2 = ? AND ";
        q.params.emplace_back(no2);
    }
    q.sql += "bun1 = ? AND bun2 = ? AND bun3 = ?" + orderOf(b);
    q.params.emplace_back(bun1);
    q.params.emplace_back(bun2);
    q.params.emplace_back(bun3);
    return q;
}

std::optional<ListQuery> RefNodeListQuery(int tree, const std::string& fullPath) {
    if (fullPath.find(':') == std::string::npos) return std::nullopt;
    // Index 0 is unused, and a level the path does not reach stays 0, which the statement still
    // compares. The path 3:a\12))b\4--c gives 3, 12, 4, 0, 0.
    int32_t bun[6] = {};
    bun[1] = numberBefore(fullPath, ":");
    // Each further level is the part after the next "\" of the path.
    static const char* markers[] = {"", "", "))", "--", "--", "--"};
    std::string rest = fullPath;
    for (int level = 2; level <= 5; ++level) {
        const size_t sep = rest.find('\\');
        if (sep == std::string::npos) break;
        rest = rest.substr(sep + 1);
        bun[level] = numberBefore(rest, markers[level]);
    }
    ListQuery q;
    q.sql = selectFrom(PriceSourceOf(Browser::Reference, tree)) +
            "bun_1 = ? AND bun_2 = ? AND bun_3 = ? AND bun_4 = ? AND bun_5 = ?" + orderOf(Browser::Reference);
    for (int level = 1; level <= 5; ++level) q.params.emplace_back(static_cast<int64_t>(bun[level]));
    return q;
}

std::optional<ListQuery> RelatedListQuery(Browser b, int activeCol, int maxCols,
                                          const std::function<std::string(int)>& cell) {
    const std::string source = b == Browser::Construction ? PriceSourceOf(b) : "単価";
    ListQuery q;
    if (activeCol == maxCols - 1) {
        q.sql = selectFrom(source) + "BUN1 = ? AND BUN2 = ? AND BUN3 = ?";
        // With maxCols 20 the active column is 19 and the codes come from columns 17, 18 and 19.
        for (int col = maxCols - 3; col <= maxCols - 1; ++col) q.params.emplace_back(cell(col));
    } else if (activeCol == maxCols - 11) {
        const std::string page = trimBlanks(cell(maxCols - 11));
        if (page.empty()) return std::nullopt;
        for (char ch : page)
            if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        // The page column named bare: a table without it refuses the statement.
        q.sql = selectFrom(source) + "掲載頁 = ?";
        q.params.emplace_back(page);
    } else {
        return std::nullopt;
    }
    q.sql += " ORDER BY " + db::quoteName("コード");
    return q;
}

std::vector<std::string> SplitSearchWords(const std::string& text) {
    std::vector<std::string> words = text::SplitWords(text);
    // Without this word a word or remark search would build a WHERE with no condition after it.
    if (words.empty()) words.emplace_back();
    return words;
}

int16_t SearchKindOf(Browser b, int16_t mode) {
    if (b == Browser::Rental || b == Browser::Reference) return kWordSearch;
    // Any other mode, 0 included, becomes the page search.
    return mode == kWordSearch || mode == kRemarkSearch ? mode : kPageSearch;
}

ListQuery SearchQuery(Browser b, int16_t kind, const std::string& text, int tree) {
    ListQuery q;
    q.sql = selectFrom(PriceSourceOf(b, tree));
    if (kind == kPageSearch) {
        q.sql += std::string(b == Browser::Construction ? "掲載ページ" : "掲載頁") + " = ?";
        // A text whose number is 0, such as plain letters, looks for page 0; otherwise it is bound
        // as typed, so 12a stays 12a.
        q.params.emplace_back(vb::Val(text) == 0 ? std::string("0") : text);
    } else {
        const char* names[2] = {"品名1", "品名2"};
        if (b == Browser::Rental) names[0] = "名称", names[1] = "規格";
        if (b == Browser::Reference) names[0] = "摘要1", names[1] = "摘要2";
        std::string cond;
        for (const std::string& w : SplitSearchWords(text)) {
            const std::string pattern = db::containsPattern(w);
            if (!cond.empty()) cond += " AND ";
            if (kind == kRemarkSearch) {
                cond += db::likeCondition("備考");
                q.params.emplace_back(pattern);
            } else {
                // Each word must be found, but different words may match in different columns. The
                // pattern is bound twice because the condition holds two placeholders: two words
                // give four params.
                cond += "(" + db::likeCondition(names[0]) + " OR " + db::likeCondition(names[1]) + ")";
                q.params.emplace_back(pattern);
                q.params.emplace_back(pattern);
            }
        }
        q.sql += cond;
    }
    q.sql += orderOf(b);
    return q;
}

}  // namespace pricedb
