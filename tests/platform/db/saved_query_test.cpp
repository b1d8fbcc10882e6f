/*
 * Checks that a select query stored as a list of rows is put together again as SQL text. Each case
 * gives the rows and the exact statement expected, down to brackets and spacing. Kinds of query
 * that are not rebuilt must give an empty text instead of a partial statement.
 */
#include <gtest/gtest.h>

#include "platform/db/saved_query.h"

namespace saved_query_test {

using db::SavedQueryRow;

TEST(SavedQuery, SelectQueriesAreRebuiltOthersAreNot) {
    struct Case { const char* what; std::vector<SavedQueryRow> rows; const char* sql; };
    // In the first case row 5 becomes the FROM table, rows 6 the columns, row 8 the WHERE and rows
    // 11 the ORDER BY, where D adds DESC. A name on a column row becomes its alias, as in AS [価格].
    // In the join case, 1 in a row 7 gives INNER JOIN and 2 LEFT JOIN, and joined tables are not
    // listed again after a comma.
    const Case cases[] = {
        {"columns, condition and order",
         {{1, "", 1, "", ""}, {5, "", 0, "単価", ""}, {6, "[単価].[コード]", 0, "", ""},
          {6, "[単価].[単価]", 0, "価格", ""}, {8, "[単価].[no2]='1'", 0, "", ""},
          {11, "[単価].[コード]", 0, "", ""}, {11, "[単価].[単価]", 0, "D", ""}},
         "SELECT [単価].[コード], [単価].[単価] AS [価格] FROM [単価] WHERE [単価].[no2]='1' "
         "ORDER BY [単価].[コード], [単価].[単価] DESC"},
        {"every column, distinct rows, first ten",
         {{1, "", 1, "", ""}, {3, "", 0x01 | 0x02 | 0x10, "10", ""}, {5, "", 0, "分類", ""}},
         "SELECT DISTINCT * FROM [分類] LIMIT 10"},
        {"every column and one more, DISTINCTROW",
         {{1, "", 1, "", ""}, {3, "", 0x01 | 0x08, "", ""}, {5, "", 0, "分類", ""}, {6, "[no1]*10", 0, "n", ""}},
         "SELECT *, [no1]*10 AS [n] FROM [分類]"},
        {"joins by alias, a third table, grouping",
         {{1, "", 1, "", ""}, {5, "", 0, "単価", "t"}, {5, "", 0, "分類", "b"}, {5, "", 0, "年度", ""},
          {7, "t.bun1 = b.bun1", 1, "t", "b"}, {7, "t.no2 = [年度].no2", 2, "t", "年度"},
          {6, "t.bun1", 0, "", ""}, {6, "Count(*)", 0, "件数", ""}, {9, "t.bun1", 0, "", ""},
          {10, "Count(*) > 1", 0, "", ""}},
         "SELECT t.bun1, Count(*) AS [件数] FROM [単価] AS [t] INNER JOIN [分類] AS [b] ON t.bun1 = b.bun1 "
         "LEFT JOIN [年度] ON t.no2 = [年度].no2 GROUP BY t.bun1 HAVING Count(*) > 1"},
        {"two tables without a join", {{1, "", 1, "", ""}, {5, "", 0, "A", ""}, {5, "", 0, "B", ""}},
         "SELECT * FROM [A], [B]"},
        {"asks for a parameter", {{1, "", 1, "", ""}, {2, "", 10, "年", ""}, {5, "", 0, "A", ""}}, ""},
        {"reads another file", {{1, "", 1, "", ""}, {4, "", 0, "other.mdb", ""}, {5, "", 0, "A", ""}}, ""},
        {"top percent", {{1, "", 1, "", ""}, {3, "", 0x30, "10", ""}, {5, "", 0, "A", ""}}, ""},
        {"update query", {{1, "", 4, "", ""}, {5, "", 0, "A", ""}}, ""},
        {"union", {{1, "", 9, "", ""}, {5, "", 0, "A", ""}}, ""},
        {"no table", {{1, "", 1, "", ""}}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(db::savedQuerySelect(c.rows), c.sql) << c.what;
}

}  // namespace
