#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db_grid/grid_rows.h"
#include "platform/db/state.h"
#include "platform/db/text_db_template.h"
#include "support/scratch.h"

namespace grid_rows_test {

using db::Value;

// The word grid of the text database: edits in the grid reach the table.
TEST(RecordsetRows, GridEditsReachTheTable) {
    testsupport::ScratchDir dir;
    db::state().reset();
    db::buildTextDatabaseTemplate(dir.file("DicDb.mdb"));
    db::Connection conn;
    conn.open(dir.file("DicDb.mdb"));
    for (const char* w : {"コンクリート", "生コン", "鉄筋"})
        conn.execute("INSERT INTO 種別 (文字, 読み) VALUES (?, 'よみ')", {Value(w)});

    db::Recordset rs;
    rs.open("SELECT * from 種別 where 文字 like ? ESCAPE '\\'  Order by 文字", conn, {Value("%コン%")});
    db::RecordsetRows rows(rs);
    ASSERT_TRUE(rows.writable());
    EXPECT_EQ(rows.fieldNames(), (std::vector<std::string>{"文字", "読み"}));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.cell(1, 0), "生コン");

    rows.updateCell(1, 1, "なまこん");
    rows.updateCell(0, 1, "");                  // an emptied reading is Null
    rows.appendRow({"コンクリート塊", ""});     // a new word without reading
    rows.appendRow({"", ""});                   // an empty row is not stored
    rows.deleteRow(0);
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.cell(0, 0), "生コン");        // the rows after a deleted one move up
    EXPECT_EQ(rows.cell(1, 0), "コンクリート塊");

    db::Recordset check;
    check.open("SELECT * from 種別 Order by 文字", conn);
    std::vector<std::string> got;
    for (; !check.eof(); check.moveNext())
        got.push_back(check.field("文字").text() + "/" +
                      (check.isNull("読み") ? "Null" : check.field("読み").text()));
    EXPECT_EQ(got, (std::vector<std::string>{"コンクリート塊/Null", "生コン/なまこん", "鉄筋/よみ"}));
    rs.close();
    conn.close();
    db::state().reset();
}

}  // namespace
