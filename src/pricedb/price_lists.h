#pragma once
// The price lists of the browsers as statements: by a node of the
// classification tree, by the page or classification of a listed row, and
// the word, remark and page searches. Codes and typed texts are bound
// values, so an apostrophe or a percent sign is only data.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "pricedb/browser_kind.h"

namespace pricedb {

struct ListQuery {
    std::string sql;
    std::vector<db::Value> params;
};

// The price table (or saved query) of a browser; the reference prices have
// one per tree.
std::string PriceSourceOf(Browser b, int tree = 0);

// A level-4 node of the published, construction or rental tree: its codes
// are read back from its own text (bun3 before "-"), its parent's (bun2
// before "-"), the full path (the three or two characters before the first
// "))", bun1) and the root's text (no2 before ":"). None when a marker is
// missing.
std::optional<ListQuery> NodeListQuery(Browser b, const std::string& nodeText, const std::string& parentText,
                                       const std::string& fullPath, const std::string& rootText);

// Any node of reference tree `tree`: the numbers before ":", "))" and "--"
// of the path's parts, the levels below the node at 0. None without ":".
std::optional<ListQuery> RefNodeListQuery(int tree, const std::string& fullPath);

// The rows sharing a listed row's page (active column maxCols - 11) or
// classification (active column maxCols - 1; its codes in the last three
// columns but one). `cell(col)` gives the row's cell texts. None for any
// other column, and for a page cell that holds no number.
std::optional<ListQuery> RelatedListQuery(Browser b, int activeCol, int maxCols,
                                          const std::function<std::string(int)>& cell);

// The words of a search text, split at runs of half-width and full-width
// blanks; an empty or blank text gives one empty word (which finds every
// row whose searched columns hold a value).
std::vector<std::string> SplitSearchWords(const std::string& text);

// What 検索 runs for a search frame opened in mode `mode`: the published
// and construction prices search by word (1), remark (2) or page (3); the
// rental and reference prices always by word.
int16_t SearchKindOf(Browser b, int16_t mode);

// The search statement of a kind (word, remark or page) over `text` (its
// trailing blanks already removed); `tree` is the reference tree in use.
ListQuery SearchQuery(Browser b, int16_t kind, const std::string& text, int tree = 0);

}  // namespace pricedb
