/*
 * Searches a word table and adds words to it through recordsets. The search copies its matches
 * into a vector; the add looks for an exact match and appends through that same recordset when
 * none is found. Both trim the typed text first and touch no table when it is blank.
 */
#include "maint/dic_words.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/text/fixed_field.h"

namespace maint {

std::vector<std::string> FindDicWords(const db::Connection& connection, const std::string& table,
                                      const std::string& typed) {
    const std::string t = text::trimBlanks(typed);
    std::vector<std::string> words;
    if (t.empty()) return words;
    std::string sql = "SELECT * FROM " + db::quoteName(table);
    std::vector<db::Value> params;
    if (t != "**" && t != "＊＊") {
        sql += " WHERE " + db::likeCondition("文字") + " OR " + db::likeCondition("読み");
        params = {db::containsPattern(t), db::containsPattern(t)};
    }
    sql += " ORDER BY " + db::quoteName("文字");
    db::Recordset rs;
    rs.open(sql, connection, params);
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value& v = rs.field("文字");
        // A Null word keeps its place in the list as an empty string.
        words.push_back(v.isNull() ? std::string() : v.text());
    }
    rs.close();
    return words;
}

bool AddDicWord(const db::Connection& connection, const std::string& table, const std::string& typed) {
    const std::string t = text::trimBlanks(typed);
    if (t.empty()) return false;
    db::Recordset rs;
    rs.open("SELECT * FROM " + db::quoteName(table) + " WHERE " + db::quoteName("文字") + " = ?", connection, {t});
    const bool added = rs.eof();
    if (added) {
        rs.addNew();
        // The trimmed text is stored, the same form the look-up above compares.
        rs.setField("文字", t);
        rs.setField("読み", db::Value::null());
        rs.update();
    }
    rs.close();
    return added;
}

}  // namespace maint
