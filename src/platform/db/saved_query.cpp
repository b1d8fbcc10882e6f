/*
 * Rebuilds a select query in two passes: the rows are first sorted by attribute into parts, then
 * the parts are joined into SQL in the fixed order of the clauses. Rows of different attributes
 * may therefore come in any order, but tables, columns, joins, groups and orders keep the order of
 * their rows. An empty result tells the caller that the query cannot be expressed here.
 */
#include "platform/db/saved_query.h"

#include <cstdlib>

namespace db {

namespace {

// Attributes of the rows: 1 kind (1 = select), 2 parameter, 3 select flags
// (1 = "*", 2 = DISTINCT, 8 = DISTINCTROW, 16 = TOP n, 32 = PERCENT), 4 other
// database, 5 table and alias, 6 column and alias, 7 join (1 inner, 2 left,
// 3 right), 8 WHERE, 9 GROUP BY, 10 HAVING, 11 ORDER BY.
enum Attribute { Kind = 1, Parameter, SelectFlags, OtherDatabase, Table, Column, JoinPart, Where, GroupBy, Having, OrderBy };

std::string bracket(const std::string& name) { return "[" + name + "]"; }

struct Join {
    std::string left, right, on;
    int kind;
};

}  // namespace

std::string savedQuerySelect(const std::vector<SavedQueryRow>& rows) {
    int kind = -1;
    bool star = false, distinct = false;
    std::string top, where, having;
    std::vector<std::pair<std::string, std::string>> tables;  // name, alias
    std::vector<std::string> columns, groups, orders;
    std::vector<Join> joins;

    for (const auto& r : rows) {
        switch (r.attribute) {
        case Kind: kind = r.flag; break;
        case Parameter:
        case OtherDatabase: return {};
        case SelectFlags:
            if (r.flag & 0x20) return {};
            star = r.flag & 0x01;
            distinct = r.flag & 0x02;  // DISTINCTROW (8) selects whole records: every row already is one
            // The flags combine: 18 is 16 + 2, TOP with DISTINCT. Passing the count through atoi
            // lets only a number reach the SQL text.
            if (r.flag & 0x10) top = std::to_string(std::atoi(r.name1.c_str()));
            break;
        case Table: tables.emplace_back(r.name1, r.name2); break;
        case Column: columns.push_back(r.name1.empty() ? r.expression : r.expression + " AS " + bracket(r.name1)); break;
        case JoinPart: joins.push_back({r.name1, r.name2, r.expression, r.flag}); break;
        case Where: where = r.expression; break;
        case GroupBy: groups.push_back(r.expression); break;
        case Having: having = r.expression; break;
        case OrderBy: orders.push_back(r.name1 == "D" ? r.expression + " DESC" : r.expression); break;
        default: break;
        }
    }
    // kind stays -1 when no row gives it, so a query without a kind is turned down too.
    if (kind != 1 || tables.empty()) return {};

    // A table is named by its alias when it has one; joins name tables that way.
    auto tableRef = [&](const std::string& name) {
        // Accepts a table's own name or its alias: for table Orders with alias o, "o" gives
        // [Orders] AS [o]. A name not among the tables is bracketed as it stands.
        for (const auto& [t, alias] : tables)
            if (t == name || alias == name) return alias.empty() ? bracket(t) : bracket(t) + " AS " + bracket(alias);
        return bracket(name);
    };
    std::vector<std::string> used;
    auto isUsed = [&](const std::string& n) {
        for (const auto& u : used)
            if (u == n) return true;
        return false;
    };
    std::string from;
    // Each join adds one table to the chain. Joins A-B and then B-C give [A] INNER JOIN [B] ON …
    // INNER JOIN [C] ON …, as B is already used when the second is reached.
    for (const auto& j : joins) {
        const char* how = j.kind == 2 ? " LEFT JOIN " : j.kind == 3 ? " RIGHT JOIN " : " INNER JOIN ";
        if (from.empty()) {
            from = tableRef(j.left);
            used.push_back(j.left);
        }
        const std::string& other = isUsed(j.right) ? j.left : j.right;
        from += how + tableRef(other) + " ON " + j.on;
        used.push_back(other);
    }
    // Tables that no join mentioned follow after commas; a query without joins gets its whole FROM
    // here. Going by alias lets the same table appear twice under two aliases.
    for (const auto& [t, alias] : tables) {
        const std::string& name = alias.empty() ? t : alias;
        if (isUsed(name)) continue;
        from += (from.empty() ? "" : ", ") + tableRef(name);
        used.push_back(name);
    }

    std::string sql = distinct ? "SELECT DISTINCT " : "SELECT ";
    // Without listed columns "*" stands alone, even if the flag is not set; otherwise the SELECT
    // list would be empty.
    if (star || columns.empty()) sql += columns.empty() ? "*" : "*, ";
    for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + columns[i];
    sql += " FROM " + from;
    if (!where.empty()) sql += " WHERE " + where;
    for (size_t i = 0; i < groups.size(); ++i) sql += (i ? ", " : " GROUP BY ") + groups[i];
    if (!having.empty()) sql += " HAVING " + having;
    for (size_t i = 0; i < orders.size(); ++i) sql += (i ? ", " : " ORDER BY ") + orders[i];
    // SQLite has no TOP; its LIMIT must come after ORDER BY, so that the rows kept are the first
    // in that order.
    if (!top.empty()) sql += " LIMIT " + top;
    return sql;
}

}  // namespace db
