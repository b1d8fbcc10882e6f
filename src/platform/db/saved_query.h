#pragma once
// A query saved in a Jet file is kept as rows of its system query table,
// one row per part (kind, flags, tables, columns, joins, conditions, order).
// This puts a select query back together as SQL text.
#include <string>
#include <vector>

namespace db {

struct SavedQueryRow {
    int attribute = 0;       // which part the row holds (see saved_query.cpp)
    std::string expression;  // column, join, WHERE, GROUP BY, HAVING or ORDER BY text
    int flag = 0;            // query kind, select flags or join kind
    std::string name1;       // table, column alias, TOP count or "D" for descending
    std::string name2;       // table alias or joined table
};

// The SELECT statement of a plain select query; "" for any other query
// (action, union, crosstab, pass-through), for one that asks for parameters,
// reads another database file or selects a percentage of rows.
std::string savedQuerySelect(const std::vector<SavedQueryRow>& rows);

}  // namespace db
