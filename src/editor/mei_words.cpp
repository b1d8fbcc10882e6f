#include "editor/mei_words.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/text/fixed_field.h"

namespace editor {

namespace {

const std::string kTable = "種別";

}  // namespace

std::vector<std::string> FindSheetWords(const db::Connection& connection, const std::string& typed) {
    const std::string t = text::trimBlanks(typed);
    std::vector<std::string> words;
    if (t.empty()) return words;
    std::string sql = "SELECT * FROM " + db::quoteName(kTable);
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
        words.push_back(v.isNull() ? std::string() : v.text());
    }
    rs.close();
    return words;
}

bool AddSheetWord(const db::Connection& connection, const std::string& typed) {
    const std::string t = text::trimBlanks(typed);
    if (t.empty()) return false;
    db::Recordset rs;
    rs.open("SELECT * FROM " + db::quoteName(kTable) + " WHERE " + db::quoteName("文字") + " = ?", connection, {t});
    const bool added = rs.eof();
    if (added) {
        rs.addNew();
        rs.setField("文字", t);
        rs.setField("読み", db::Value::null());
        rs.update();
    }
    rs.close();
    return added;
}

}  // namespace editor
