/*
 * Builds the query behind the maintenance window's word list and the text of its delete question.
 * The search picks the table, adds a filter unless a list-all mark was typed, then sorts, and
 * leaves the caller's recordset open on the result.
 */
#include "maint/dic_maintenance.h"

#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/text/fixed_field.h"

namespace maint {

std::string dicTableName(bool subtotals) { return subtotals ? "工種" : "種別"; }

void openDicSearch(db::Recordset& rs, const db::Connection& connection, bool subtotals, bool byReading,
                   const std::string& typed) {
    const std::string t = text::trimBlanks(typed);
    std::string sql = "SELECT * FROM " + db::quoteName(dicTableName(subtotals));
    std::vector<db::Value> params;
    if (t != "**" && t != "＊＊") {
        sql += " WHERE " + db::likeCondition("文字") + " OR " + db::likeCondition("読み");
        // The pattern is bound twice, once for each of the two conditions, in their order.
        params = {db::containsPattern(t), db::containsPattern(t)};
    }
    sql += " ORDER BY " + db::quoteName(byReading ? "読み" : "文字");
    rs.open(sql, connection, params);
}

std::string dicDeletePrompt(int from, int to) {
    if (from == to) return std::to_string(from) + "行を削除します。";
    return std::to_string(from) + "行から " + std::to_string(to) + "行まで削除します。";
}

}  // namespace maint
