/*
 * Checks how databases are found, recognised, opened and created, working on real files in a
 * scratch folder. The path is taken from a connection string, the file's kind is told from its
 * first bytes, and a Connection then opens it for SQL and for Recordsets. Open databases are held
 * in process-wide state, so the tests that open or build one reset that state before they start
 * and again at the end. Failures are expected as vb::PlatformError and compared by number or text.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/errors.h"
#include "platform/db/file_kind.h"
#include "platform/db/recordset.h"
#include "platform/db/state.h"
#include "platform/db/text_db_template.h"
#include "platform/vb/reset_registry.h"
#include "support/not_files.h"
#include "support/scratch.h"

namespace connection_test {

using db::Connection;
using db::Recordset;
using db::Value;

// Key names match in any case and with blanks around them, and a blank before the closing ";" is
// dropped. Quotes keep a ";" inside the path and are themselves removed. Text with no key at all
// is taken whole as the path, while a string with keys but no data source, or an empty one, gives
// an empty path.
TEST(ConnectionString, DataSourceIsTheDatabasePath) {
    struct Case { const char* text; const char* path; };
    const Case cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\v\\adata\\DicDb.mdb", "C:\\v\\adata\\DicDb.mdb"},
        {"provider=x; data source = /srv/adata/h31packA.mdb ;Persist Security Info=False", "/srv/adata/h31packA.mdb"},
        {"Provider=x;Data Source=\"/a b/c;d.mdb\";Mode=Read", "/a b/c;d.mdb"},
        // The program joins the path unquoted: a ";" that no key follows is part of it.
        {"Provider=x;Data Source=/data/a;b/db201910.mdb", "/data/a;b/db201910.mdb"},
        {"/plain/path/gdata.mdb", "/plain/path/gdata.mdb"},
        {"C:\\v\\adata\\Mdb31.mdb", "C:\\v\\adata\\Mdb31.mdb"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;", ""},
        {"Provider=x;Data Source=", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(db::dataSourceOf(c.text), c.path) << c.text;
}

TEST(FileKind, ToldByTheHeaderBytes) {
    testsupport::ScratchDir dir;
    // Four lead bytes, then the signature without its terminator, then zeros up to 2048 bytes.
    // "Standard Jet DB" has 15 characters, so it fills offsets 4 to 18 and the resize supplies the
    // zero at offset 19.
    auto jet = [](const char* sig) {
        std::vector<unsigned char> b = {0x00, 0x01, 0x00, 0x00};
        for (const char* p = sig; *p; ++p) b.push_back(static_cast<unsigned char>(*p));
        b.resize(2048, 0);
        return b;
    };
    std::vector<unsigned char> sqlite(100, 0);
    const char sig[] = "SQLite format 3";
    // The signature is 16 bytes long: 15 characters and the terminating zero, which is why the
    // copy takes the whole array.
    std::copy(sig, sig + 16, sqlite.begin());
    dir.writeBytes("a.sqlite", sqlite);
    dir.writeBytes("jet.mdb", jet("Standard Jet DB"));
    dir.writeBytes("ace.accdb", jet("Standard ACE DB"));
    dir.writeBytes("other.mdb", jet("Standard XYZ DB"));
    dir.writeText("text.mdb", "SQLite format 2 and some text");
    dir.writeText("empty.mdb", "");

    struct Case { const char* name; db::FileKind kind; };
    const Case cases[] = {
        {"a.sqlite", db::FileKind::SQLite},    {"jet.mdb", db::FileKind::Jet},
        {"ace.accdb", db::FileKind::Jet},      {"other.mdb", db::FileKind::Unknown},
        {"text.mdb", db::FileKind::Unknown},   {"empty.mdb", db::FileKind::Unknown},
        {"absent.mdb", db::FileKind::Missing},
    };
    // An empty file is Unknown, not Missing; only absent.mdb, which was never written, counts as
    // Missing.
    for (const auto& c : cases) EXPECT_EQ(db::fileKindOf(dir.file(c.name)), c.kind) << c.name;
}

// What is no file at a database's name (a FIFO, a folder, a device) is
// refused by name as what it is, at once: never waited on, never taken for
// a missing file.
TEST(FileKind, WhatIsNoFileIsRefusedByNameAtOnce) {
    testsupport::ScratchDir dir;
    for (const testsupport::NotAFile n : testsupport::kNotFiles) {
        SCOPED_TRACE(testsupport::nameOf(n));
        testsupport::putNotAFile(n, dir.path() / "db201910.mdb");
        // Opening a FIFO for reading can block until a writer appears, so the guard has to be in
        // place before the header is read.
        const testsupport::WaitGuard guard(std::string("the header of ") + testsupport::nameOf(n), 20);
        // Stays empty if nothing is raised, so the check after the try block judges an empty text
        // in that case.
        std::string said;
        try {
            db::fileKindOf(dir.file("db201910.mdb"));
        } catch (const vb::PlatformError& e) {
            EXPECT_TRUE(vb::refusedByName(e));
            said = e.text();
        }
        EXPECT_TRUE(testsupport::namesAsRefused(said, "db201910.mdb")) << said;
    }
}

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The state outlives a single test in the same process, so it is cleared before the
        // template is built.
        vb::resetSharedState();
        db::buildTextDatabaseTemplate(dir.file("DicDb.mdb"));
    }
    // Runs before the fixture's members are destroyed, so the shared state is dropped while the
    // scratch folder still exists.
    void TearDown() override { vb::resetSharedState(); }

    // Gives the number of the error f raises, or 0 when it raises none, so a call that wrongly
    // succeeds fails the comparison. Exceptions of other types pass through and fail the test.
    static int errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const vb::PlatformError& e) {
            return e.number();
        }
        return 0;
    }

    testsupport::ScratchDir dir;
};

TEST_F(ConnectionTest, MissingOrForeignFilesRaiseTheUnspecifiedFailure) {
    dir.writeText("notes.mdb", "just some text, not a database");
    // A right signature followed by 0xAB bytes: the header alone passes for SQLite, so the failure
    // has to come from the contents.
    std::vector<unsigned char> damaged(4096, 0xAB);
    const char sig[] = "SQLite format 3";
    std::copy(sig, sig + 16, damaged.begin());
    dir.writeBytes("damaged.mdb", damaged);
    // Four ways to fail: no file at the path, a file of another kind, a damaged database, and no
    // path at all. The last is wrapped in std::string because the list's type is deduced and its
    // elements must agree.
    for (const std::string& cs : {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.file("missing.mdb"),
                                  dir.file("notes.mdb"), dir.file("damaged.mdb"),
                                  std::string("Provider=Microsoft.Jet.OLEDB.4.0;")}) {
        Connection c;
        EXPECT_EQ(errorOf([&] { c.open(cs); }), -2147467259) << cs;
        EXPECT_FALSE(c.isOpen());
    }
}

TEST_F(ConnectionTest, WindowsStylePathAndNameCaseAreResolved) {
    std::filesystem::create_directory(dir.path() / "adata");
    // The file is stored as dicdb.mdb but asked for below as \adata\DicDb.mdb, so on a
    // case-sensitive file system both the separators and the case have to be resolved.
    db::buildTextDatabaseTemplate((dir.path() / "adata" / "dicdb.mdb").string());
    Connection c;
    c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.path().string() + "\\adata\\DicDb.mdb");
    EXPECT_TRUE(c.isOpen());
    EXPECT_FALSE(c.readOnly());
}

TEST_F(ConnectionTest, ConnectionsToOneFileShareItAndCloseIndependently) {
    Connection a, b;
    a.open("Provider=x;Data Source=" + dir.file("DicDb.mdb"));
    b.open(dir.file("DicDb.mdb"));
    // One was opened by connection string and the other by bare path, yet both hold the same
    // database object.
    EXPECT_EQ(a.database(), b.database());

    a.execute("INSERT INTO 種別 (文字, 読み) VALUES (?, ?)", {Value("砂利"), Value("じゃり")});
    a.close();
    a.close();  // closing twice is ignored
    // The row written through a must be visible through b after a has closed: closing one
    // connection neither loses its work nor ends the other's use of the file.
    Recordset rs;
    rs.open("SELECT * FROM 種別", b);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("文字").text(), "砂利");

    // A closed connection refuses statements, and refuses to serve a Recordset, with the same
    // error.
    EXPECT_EQ(errorOf([&] { a.execute("DELETE FROM 種別"); }), db::err::ObjectClosed);
    EXPECT_EQ(errorOf([&] { rs.open("SELECT * FROM 種別", a); }), db::err::ObjectClosed);
}

TEST_F(ConnectionTest, AReplacedFileIsOpenedAfresh) {
    Connection a;
    a.open(dir.file("DicDb.mdb"));
    a.execute("INSERT INTO 工種 (文字) VALUES ('旧')");

    // A restored backup or a new copy of the template takes the file's place.
    db::buildTextDatabaseTemplate(dir.file("new.mdb"));
    // The rename puts a different file under the same name while a is still open on the old one.
    // Sharing by path alone would hand b the old database.
    std::filesystem::rename(dir.file("new.mdb"), dir.file("DicDb.mdb"));

    Connection b;
    b.open(dir.file("DicDb.mdb"));
    Recordset rs;
    rs.open("SELECT * FROM 工種", b);
    // One row here would mean b was given a's database, which holds the old entry.
    EXPECT_EQ(rs.recordCount(), 0);
    b.execute("INSERT INTO 工種 (文字) VALUES ('新')");
    rs.open("SELECT * FROM 工種", b);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("文字").text(), "新");
}

TEST(TextDbTemplate, HoldsTheTwoEmptyWordTables) {
    testsupport::ScratchDir dir;
    // This test does not use the fixture, so it clears the shared state itself, here and at the
    // end.
    db::state().reset();
    dir.writeText(std::string("DicOrg.mdb"), "an old file that is replaced");
    db::buildTextDatabaseTemplate(dir.file(std::string("DicOrg.mdb")));
    EXPECT_EQ(db::fileKindOf(dir.file(std::string("DicOrg.mdb"))), db::FileKind::SQLite);
    // No file named after the target plus ".tmp" may remain once the build is done.
    EXPECT_FALSE(std::filesystem::exists(dir.file(std::string(std::string("DicOrg.mdb")) + ".tmp")));

    Connection c;
    c.open(dir.file(std::string("DicOrg.mdb")));
    for (const char* table : {"工種", "種別"}) {
        Recordset rs;
        rs.open(std::string("SELECT * from ") + table + " Order by 文字", c);
        EXPECT_EQ(rs.recordCount(), 0) << table;
        EXPECT_TRUE(rs.eof());
        // Stops the test on a wrong count, since the names are then read by index 0 and 1.
        ASSERT_EQ(rs.fieldCount(), 2) << table;
        EXPECT_EQ(rs.fieldName(0), "文字");
        EXPECT_EQ(rs.fieldName(1), "読み");
    }
    db::state().reset();
}

// What a build killed on the way left beside the word database (its file
// and that file's journal) goes with the next build; the file of a build at
// work (it holds its lock) stays, and so does anything of another name.
TEST(TextDbTemplate, WhatAKilledBuildLeftGoesWithTheNextBuild) {
    testsupport::ScratchDir dir;
    db::state().reset();
    const std::string target = dir.file("DicOrg.mdb");
    const std::string left = target + ".tmp.0123456789abcdef", held = target + ".tmp.fedcba9876543210",
                      notMade = target + ".tmp.notmade";
    for (const std::string& f : {left, left + "-journal", held, notMade}) std::ofstream(f) << "partly built";
    // A flock belongs to the open file description, so a lock taken through this descriptor also
    // conflicts with one the build tries in the same process. That lets the test stand in for
    // another build at work.
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    db::buildTextDatabaseTemplate(target);
    ::close(holder);
    EXPECT_EQ(db::fileKindOf(target), db::FileKind::SQLite);
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_FALSE(std::filesystem::exists(left + "-journal"));
    EXPECT_TRUE(std::filesystem::exists(held));
    EXPECT_TRUE(std::filesystem::exists(notMade));
    std::vector<std::string> names;
    // The whole folder is compared, so a temporary file left by this build itself would show up
    // too. Directory order is unspecified, hence the sort.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DicOrg.mdb", "DicOrg.mdb.tmp.fedcba9876543210",
                                               "DicOrg.mdb.tmp.notmade"}));
    db::state().reset();
}

TEST_F(ConnectionTest, CreateDatabaseMakesAnEmptyFileAndKeepsAnExistingOne) {
    db::createDatabase(dir.file("h31packA.mdb"));
    EXPECT_EQ(db::fileKindOf(dir.file("h31packA.mdb")), db::FileKind::SQLite);
    Connection c;
    c.open(dir.file("h31packA.mdb"));
    c.execute("CREATE TABLE 大分類 (分類 TEXT, 分類名 TEXT, id INTEGER)");
    c.close();

    // Creating over an existing file raises 58 instead of replacing it. The connection was closed
    // first, so the refusal rests on the file being there, and the table read back afterwards
    // shows its contents were kept.
    EXPECT_EQ(errorOf([&] { db::createDatabase(dir.file("h31packA.mdb")); }), 58);
    c.open(dir.file("h31packA.mdb"));
    Recordset rs;
    rs.open("select * FROM 大分類 order by 分類", c);  // the table is still there
    EXPECT_EQ(rs.fieldCount(), 3);
}

}  // namespace
