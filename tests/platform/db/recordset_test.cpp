/*
 * Runs recordsets against a scratch text database and checks how they read, add, change and delete
 * rows. SetUp builds the file, opens one connection and fills two tables, and the tests open their
 * recordsets on that connection. Several tests then read the table again through a second
 * recordset, so that the stored rows are checked and not just what the first one holds. The
 * expected counts, keys and names rest on the rows SetUp inserts, so a change there reaches many
 * tests. Failures are compared by number through errorOf.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/db/state.h"
#include "platform/db/text_db_template.h"
#include "platform/vb/reset_registry.h"
#include "support/scratch.h"
#include "support/error_of.h"

namespace recordset_test {

using db::Connection;
using db::Recordset;
using db::Value;

using testsupport::errorOf;

// A text database with a few words, and a package-style table whose key
// IXNO is numbered by the database.
class RecordsetTest : public ::testing::Test {
protected:
    // The shared state is reset first, and the template is built before the connection opens the
    // same path.
    void SetUp() override {
        vb::resetSharedState();
        db::buildTextDatabaseTemplate(dir.file("DicDb.mdb"));
        conn.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.file("DicDb.mdb"));
        conn.execute("BEGIN");
        // The words are near pairs: A_B and AxB differ only where _ would act as a wildcard, 100%
        // and 100円 where % would. コソ shares its first letter with コン but must not be found by it.
        for (const char* w : {"O'Neil", "100%", "100円", "A_B", "AxB", "a\\b", "コンクリート", "生コン", "コソ", "abc"})
            conn.execute("INSERT INTO 種別 (文字) VALUES (?)", {Value(w)});
        // The table name begins with a digit, so it has to stand in quotes in each statement.
        conn.execute("CREATE TABLE \"005分類\" (IXNO INTEGER PRIMARY KEY AUTOINCREMENT, TREE INTEGER, "
                     "ID1 INTEGER, ID INTEGER, 名称 TEXT, 分類 TEXT)");
        // Row 2, for example, has ID1 2, ID 20, 名称 条件2 and 分類 "2" as text. IXNO is left out, so
        // the database numbers the rows 1 to 3.
        for (int i = 1; i <= 3; ++i)
            conn.execute("INSERT INTO \"005分類\" (TREE, ID1, ID, 名称, 分類) VALUES (1, ?, ?, ?, ?)",
                         {Value(i), Value(i * 10), Value("条件" + std::to_string(i)), Value(std::to_string(i))});
        conn.execute("COMMIT");
    }
    void TearDown() override {
        conn.close();
        vb::resetSharedState();
    }

    // Returns the 文字 column of each row found, so the statement must select that column. An empty
    // result has to pass moveFirst without an error and give an empty list.
    std::vector<std::string> words(const std::string& sql, const std::vector<Value>& params = {}) {
        Recordset rs;
        rs.open(sql, conn, params);
        std::vector<std::string> out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.push_back(rs.field("文字").toText());
        rs.close();
        return out;
    }

    // Declared before conn and therefore destroyed after it, since members go in reverse order.
    testsupport::ScratchDir dir;
    Connection conn;
};

TEST_F(RecordsetTest, TypedTextIsDataInLikeAndEquals) {
    // Each of the two conditions takes its own parameter, which is why the pattern is bound twice
    // below. The order clause makes the lists comparable.
    const std::string search = "SELECT * from 種別 where " + db::likeCondition("文字") + " or " +
                               db::likeCondition("読み") + "  Order by 文字";
    struct Case { const char* typed; std::vector<std::string> found; };
    const Case cases[] = {
        {"'", {"O'Neil"}},
        {"%", {"100%"}},
        {"_", {"A_B"}},
        {"\\", {"a\\b"}},
        {"100", {"100%", "100円"}},
        {"コン", {"コンクリート", "生コン"}},
        {"ABC", {"abc"}},  // ASCII letters without regard to case, as the published engine compares
    };
    for (const auto& c : cases) {
        // A typed % has to be escaped here: left as a wildcard it would find all ten words instead
        // of 100% alone.
        const std::string p = db::containsPattern(c.typed);
        EXPECT_EQ(words(search, {Value(p), Value(p)}), c.found) << c.typed;
    }
    EXPECT_EQ(words("SELECT * from 種別 where 文字 = ?", {Value("O'Neil")}), std::vector<std::string>{"O'Neil"});
    // Under LIKE this would match A_B and AxB; under = the % is an ordinary character and no word
    // equals it.
    EXPECT_TRUE(words("SELECT * from 種別 where 文字 = ?", {Value("A%B")}).empty());
}

TEST_F(RecordsetTest, NumericColumnComparesEqualToNumberAndDigits) {
    // The published queries compare the same columns as 1 and as '1'.
    const std::string t = db::quoteName("005分類");
    // One key as integer, text and floating number: each must find the row with ID1 2, whose ID is
    // 20.
    for (const Value& key : {Value(2), Value("2"), Value(2.0)}) {
        Recordset rs;
        rs.open("select  * FROM " + t + " WHERE ID1 = ?  Order by ID Desc", conn, {key});
        ASSERT_EQ(rs.recordCount(), 1) << key.toText();
        EXPECT_EQ(rs.field("ID").integer(), 20);
    }
    // Covers both directions: a numeric column against quoted digits, and the text column 分類
    // against a bare number.
    for (const char* literal : {"ID1 = 3", "ID1 = '3'", "分類 = 3", "分類 = '3'"}) {
        Recordset rs;
        rs.open("SELECT * FROM " + t + " WHERE " + literal, conn);
        EXPECT_EQ(rs.recordCount(), 1) << literal;
    }
    Recordset desc;
    // Rows 1 and 3 remain, with ID 10 and 30, and the descending order puts 30 first. An opened
    // recordset already stands on its first row.
    desc.open("SELECT * FROM " + t + " WHERE ID1<>2 order by ID Desc", conn);
    ASSERT_EQ(desc.recordCount(), 2);
    EXPECT_EQ(desc.field("id").integer(), 30);  // field names without regard to case
}

TEST_F(RecordsetTest, AddNewFillsTheAutonumberKey) {
    Recordset rs;
    rs.open("SELECT * FROM " + db::quoteName("005分類"), conn);
    ASSERT_EQ(rs.recordCount(), 3);
    rs.addNew();
    // The key stays Null until update writes the row, because the database gives the number.
    EXPECT_TRUE(rs.isNull("IXNO"));
    rs.setField("TREE", Value(2));
    rs.setField("名称", Value("追加"));
    rs.update();
    EXPECT_EQ(rs.recordCount(), 4);
    // After update the new row is the current one and its key has been read back: three rows were
    // there, so it is 4.
    EXPECT_EQ(rs.field("IXNO").integer(), 4);
    EXPECT_EQ(rs.field("名称").text(), "追加");
    EXPECT_TRUE(rs.isNull("ID"));

    Recordset check;
    check.open("select * FROM " + db::quoteName("005分類") + " where IXNO=?", conn, {Value(4)});
    ASSERT_EQ(check.recordCount(), 1);
    EXPECT_EQ(check.field("TREE").integer(), 2);
}

TEST_F(RecordsetTest, NewWordWithNullReadingIsFoundByItsText) {
    Recordset rs;
    rs.open("SELECT * from 種別 where 文字 = ?", conn, {Value("砂利")});
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.eof());
    // A result without rows still accepts a new one.
    rs.addNew();
    rs.setField("文字", Value("砂利"));
    rs.setField("読み", Value::null());
    rs.update();
    rs.close();
    rs.close();  // closing one that is not open is ignored

    rs.open("SELECT * from 種別 where 文字 = ?", conn, {Value("砂利")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_TRUE(rs.isNull("読み"));
}

TEST_F(RecordsetTest, UpdateChangesTheCurrentRowOnly) {
    Recordset rs;
    rs.open("SELECT * FROM " + db::quoteName("005分類") + " order by ID1", conn);
    rs.moveNext();
    rs.setField("名称", Value("変更"));
    rs.setField("ID", Value::null());
    EXPECT_EQ(rs.field("名称").text(), "変更");  // the edit is visible before it is written
    rs.update();

    Recordset all;
    all.open("SELECT * FROM " + db::quoteName("005分類") + " order by ID1", conn);
    std::vector<std::string> names;
    // toText gives Null as an empty text, so the changed row reads "変更/" with nothing after the
    // slash.
    for (; !all.eof(); all.moveNext()) names.push_back(all.field("名称").toText() + "/" + all.field("ID").toText());
    EXPECT_EQ(names, (std::vector<std::string>{"条件1/10", "変更/", "条件3/30"}));
}

// update is not called here: moveNext has to write the changed first row, and moveFirst the added
// one.
TEST_F(RecordsetTest, MovingOnSavesAnEditInProgress) {
    Recordset rs;
    rs.open("SELECT * FROM " + db::quoteName("005分類") + " order by ID1", conn);
    rs.setField("名称", Value("一"));
    rs.moveNext();
    rs.addNew();
    rs.setField("名称", Value("四"));
    rs.moveFirst();
    EXPECT_FALSE(rs.editing());

    Recordset check;
    check.open("SELECT * FROM " + db::quoteName("005分類") + " where 名称 in ('一', '四')", conn);
    EXPECT_EQ(check.recordCount(), 2);
}

TEST_F(RecordsetTest, DeleteRemovesRowsAndTheWalkGoesOn) {
    Recordset rs;
    rs.open("SELECT * FROM " + db::quoteName("005分類") + " order by ID1", conn);
    rs.moveNext();
    rs.deleteCurrent();
    // A deleted row remains the current position until the next move: it is not EOF, but its
    // fields can't be read. The following moveNext therefore lands on 条件3 and skips nothing.
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.field("名称"); }), db::err::NoCurrentRecord);
    rs.moveNext();
    EXPECT_EQ(rs.field("名称").text(), "条件3");
    EXPECT_EQ(rs.recordCount(), 2);

    // The usual loop: delete every row, moving on after each.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rs.deleteCurrent();
    Recordset check;
    check.open("SELECT * FROM " + db::quoteName("005分類"), conn);
    EXPECT_EQ(check.recordCount(), 0);
}

TEST_F(RecordsetTest, RowGoneSinceReadIsReportedNotIgnored) {
    Recordset a;
    a.open("SELECT * FROM " + db::quoteName("005分類") + " where IXNO=1", conn);
    // Removes the row behind the recordset's back, after it was read, so the later update has
    // nothing to change.
    conn.execute("DELETE FROM " + db::quoteName("005分類") + " WHERE IXNO = 1");
    a.setField("名称", Value("x"));
    EXPECT_EQ(errorOf([&] { a.update(); }), db::err::RowChanged);

    Recordset b;
    b.open("SELECT * FROM " + db::quoteName("005分類") + " where IXNO=2", conn);
    conn.execute("DELETE FROM " + db::quoteName("005分類") + " WHERE IXNO = 2");
    EXPECT_EQ(errorOf([&] { b.deleteCurrent(); }), db::err::RowChanged);
}

TEST_F(RecordsetTest, FailuresCarryTheirNumbers) {
    Recordset rs;
    // The cases share one recordset and run in order, so each opens its own statement or closes
    // the recordset before the call that should fail.
    struct Case { const char* what; std::function<void()> run; int number; };
    const Case cases[] = {
        {"missing table", [&] { rs.open("select * FROM " + db::quoteName("007分類") + " order by ID", conn); },
         db::err::NoSuchObject},
        {"missing table in a join",
         [&] { rs.open("SELECT * FROM 種別 JOIN 年度 ON 種別.文字 = 年度.x", conn); }, db::err::NoSuchObject},
        {"bad statement", [&] { rs.open("SELEC * FROM 種別", conn); }, db::err::Unspecified},
        {"unknown field",
         [&] {
             // This open is expected to succeed; 名称 belongs to the other table, so the field
             // lookup fails.
             rs.open("SELECT * FROM 種別", conn);
             rs.field("名称");
         },
         db::err::ItemNotFound},
        {"field at EOF",
         [&] {
             rs.open("SELECT * FROM 種別 WHERE 文字 = 'none'", conn);
             rs.field("文字");
         },
         db::err::NoCurrentRecord},
        {"move past EOF",
         [&] {
             rs.open("SELECT * FROM 種別 WHERE 文字 = 'none'", conn);
             rs.moveNext();
         },
         db::err::NoCurrentRecord},
        {"closed recordset",
         [&] {
             rs.close();
             rs.recordCount();
         },
         db::err::ObjectClosed},
        {"write through a join",
         [&] {
             rs.open("SELECT * FROM 種別 a JOIN 工種 b ON a.文字 = b.文字", conn);
             rs.addNew();
         },
         db::err::NotUpdatable},
        {"write through a computed query",
         [&] {
             // A count has no table row behind it, so setField itself is refused, before any
             // update.
             rs.open("SELECT count(*) AS n FROM 種別", conn);
             rs.setField("n", Value(1));
         },
         db::err::NotUpdatable},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.run), c.number) << c.what;
}

TEST_F(RecordsetTest, MissingTableLeavesTheRecordsetClosed) {
    Recordset rs;
    rs.open("SELECT * FROM 種別", conn);
    // The recordset is still open on 種別 here; the failed open must not leave that earlier result
    // in place.
    EXPECT_EQ(errorOf([&] { rs.open("SELECT * FROM 存在しない", conn); }), db::err::NoSuchObject);
    EXPECT_FALSE(rs.isOpen());
    rs.close();
}

}  // namespace
