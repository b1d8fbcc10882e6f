// Every failure of the database engine reaches the user in Japanese and
// names the file: each of the engine's result codes through the one
// function that turns it into the program's error, and the failures a
// statement really meets (a word the engine does not know, a column or a
// table missing, a key stored twice, values miscounted).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <functional>
#include <regex>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/vb/reset_registry.h"
#include "support/scratch.h"

namespace engine_errors_test {

// What is left of a message once the file and every quoted name ('分類')
// are taken out: the program's own words, which must hold no Latin letter
// (the engine's English would).
std::string ownWords(std::string text, const std::string& file) {
    for (size_t at; (at = text.find(file)) != std::string::npos;) text.erase(at, file.size());
    return std::regex_replace(text, std::regex("'[^']*'"), "");
}

bool holdsLatin(const std::string& text) {
    return std::regex_search(text, std::regex("[A-Za-z]"));
}

// The engine's codes, each with a text as the engine words it. Extended
// codes say more of the same failure and read as their primary code.
TEST(EngineErrors, EachResultCodeIsSaidInJapaneseNamingTheFile) {
    const std::string file = "/data/Prices/db201910.mdb";
    struct Case {
        int rc;
        const char* engineText;
        int number;
        const char* words;  // a part of the message
    };
    const Case cases[] = {
        {SQLITE_ERROR, "near \"SELEC\": syntax error", db::err::Unspecified, "への命令を実行できません"},
        {SQLITE_ERROR, "no such table: main.単価", db::err::NoSuchObject,
         "入力テーブルまたはクエリ '単価' が見つかりませんでした"},
        {SQLITE_ERROR, "no such view: 土木資材編クエリ", db::err::NoSuchObject,
         "'土木資材編クエリ' が見つかりませんでした"},
        {SQLITE_ERROR, "no such column: 掲載頁", db::err::Unspecified, "に列 '掲載頁' がありません"},
        {SQLITE_INTERNAL, "internal error", db::err::Unspecified, "内部エラー"},
        {SQLITE_PERM, "access permission denied", db::err::Unspecified, "権限がありません"},
        {SQLITE_ABORT, "query aborted", db::err::Unspecified, "取り消されました"},
        {SQLITE_BUSY, "database is locked", db::err::Unspecified, "使用中です"},
        {SQLITE_BUSY_SNAPSHOT, "database is locked", db::err::Unspecified, "使用中です"},
        {SQLITE_LOCKED, "database table is locked", db::err::Unspecified, "ロックされています"},
        {SQLITE_NOMEM, "out of memory", db::err::Unspecified, "メモリが足りません"},
        {SQLITE_READONLY, "attempt to write a readonly database", db::err::NotUpdatable, "読み取り専用です"},
        {SQLITE_READONLY_DBMOVED, "attempt to write a readonly database", db::err::NotUpdatable, "読み取り専用です"},
        {SQLITE_INTERRUPT, "interrupted", db::err::Unspecified, "中断されました"},
        {SQLITE_IOERR, "disk I/O error", db::err::Unspecified, "読み書きでエラー"},
        {SQLITE_IOERR_SHORT_READ, "disk I/O error", db::err::Unspecified, "読み書きでエラー"},
        {SQLITE_CORRUPT, "database disk image is malformed", db::err::Unspecified, "が壊れています"},
        {SQLITE_CORRUPT_INDEX, "database disk image is malformed", db::err::Unspecified, "が壊れています"},
        {SQLITE_NOTFOUND, "unknown operation", db::err::Unspecified, "操作がありません"},
        {SQLITE_CANTOPEN, "unable to open database file", db::err::Unspecified, "を開けません"},
        {SQLITE_CANTOPEN_ISDIR, "unable to open database file", db::err::Unspecified, "を開けません"},
        {SQLITE_PROTOCOL, "locking protocol", db::err::Unspecified, "ロックを取得できません"},
        {SQLITE_EMPTY, "unknown error", db::err::Unspecified, "は空です"},
        {SQLITE_SCHEMA, "database schema has changed", db::err::Unspecified, "構成が処理中に変わりました"},
        {SQLITE_TOOBIG, "string or blob too big", db::err::Unspecified, "大きすぎます"},
        {SQLITE_CONSTRAINT, "CHECK constraint failed: 単価", db::err::Unspecified, "制約に反する"},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: 工種.XID", db::err::Unspecified,
         "同じキーの行がすでにある"},
        {SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: 工種.IXNO", db::err::Unspecified,
         "同じキーの行がすでにある"},
        {SQLITE_MISMATCH, "datatype mismatch", db::err::Unspecified, "型が合いません"},
        {SQLITE_MISUSE, "bad parameter or other API misuse", db::err::Unspecified, "使い方が正しくありません"},
        {SQLITE_NOLFS, "large file support is disabled", db::err::Unspecified, "大きすぎて"},
        {SQLITE_AUTH, "authorization denied", db::err::Unspecified, "許可されていません"},
        {SQLITE_FORMAT, "auxiliary database format error", db::err::Unspecified, "形式が正しくありません"},
        {SQLITE_RANGE, "column index out of range", db::err::Unspecified, "範囲外です"},
        {SQLITE_NOTADB, "file is not a database", db::err::Unspecified, "を認識できません"},
        {1234, "unknown error", db::err::Unspecified, "コード 1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rc) + " " + c.engineText);
        const vb::PlatformError e = db::detail::engineError(c.rc, c.engineText, file);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_NE(e.text().find("'" + file + "'"), std::string::npos) << e.text();
        EXPECT_NE(e.text().find(c.words), std::string::npos) << e.text();
        EXPECT_FALSE(holdsLatin(ownWords(e.text(), file))) << e.text();
    }
}

// A full disk (or the user's share of it, or a file grown to the largest the
// process may write) is the runtime's "disk full", whichever file the engine
// was writing: never damage of the file, nor any other failure of it.
TEST(EngineErrors, AFullDiskIsTheRuntimesDiskFull) {
    struct Case {
        int rc;
        int systemErrno;
    } cases[] = {
        {SQLITE_FULL, 0},
        {SQLITE_FULL, ENOSPC},
        {SQLITE_IOERR_WRITE, ENOSPC},
        {SQLITE_IOERR_FSYNC, ENOSPC},
        {SQLITE_IOERR_WRITE, EDQUOT},
        {SQLITE_IOERR_WRITE, EFBIG},
        {SQLITE_IOERR_TRUNCATE, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rc) + " errno " + std::to_string(c.systemErrno));
        const vb::PlatformError e =
            db::detail::engineError(c.rc, "database or disk is full", "/data/db.mdb", c.systemErrno);
        EXPECT_EQ(e.number(), vb::err::DiskFull);
        EXPECT_EQ(e.text(), vb::errorText(vb::err::DiskFull));
    }
    // A read or write error of another kind stays the file's.
    EXPECT_EQ(db::detail::engineError(SQLITE_IOERR_WRITE, "disk I/O error", "/data/db.mdb", EIO).number(),
              db::err::Unspecified);
}

class EngineFailures : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        path = dir.file("Kojidb.mdb");
        db::createDatabase(path);
        db::Connection c;
        c.open(path);
        c.execute("CREATE TABLE 工種 (XID INTEGER PRIMARY KEY, 名称 TEXT)");
        c.execute("INSERT INTO 工種 VALUES (1, '掘削工')");
    }
    void TearDown() override { vb::resetSharedState(); }

    testsupport::ScratchDir dir;
    std::string path;
};

// Statements that fail on a sound file, each said in Japanese with the file.
TEST_F(EngineFailures, AFailingStatementIsSaidInJapaneseNamingTheFile) {
    db::Connection c;
    c.open(path);
    struct Case {
        const char* what;
        std::function<void()> run;
        int number;
    };
    const Case cases[] = {
        {"a word the engine does not know", [&] { db::Recordset rs; rs.open("SELEC * FROM 工種", c); },
         db::err::Unspecified},
        {"a missing column", [&] { db::Recordset rs; rs.open("SELECT * FROM 工種 WHERE 単位 = 'm3'", c); },
         db::err::Unspecified},
        {"a missing table", [&] { db::Recordset rs; rs.open("SELECT * FROM 大分類", c); }, db::err::NoSuchObject},
        {"a key stored twice", [&] { c.execute("INSERT INTO 工種 VALUES (1, '路盤工')"); }, db::err::Unspecified},
        {"values miscounted", [&] { c.execute("INSERT INTO 工種 VALUES (?, ?)", {db::Value(2)}); },
         db::err::Unspecified},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            k.run();
            ADD_FAILURE() << "no failure";
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), k.number);
            EXPECT_NE(e.text().find("'" + path + "'"), std::string::npos) << e.text();
            EXPECT_FALSE(holdsLatin(ownWords(e.text(), path))) << e.text();
        }
    }
}

}  // namespace engine_errors_test
