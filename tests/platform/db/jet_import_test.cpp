#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <thread>

#include "platform/db/build_file.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/jet_import.h"
#include "platform/db/mdb_reader.h"
#include "platform/db/recordset.h"
#include "platform/db/state.h"
#include "platform/vb/door.h"
#include "platform/vb/reset_registry.h"
#include "support/child_process.h"
#include "support/error_of.h"
#include "support/not_files.h"
#include "support/strangers.h"
#include "support/scratch.h"
#include "support/small_disk.h"

namespace jet_import_test {

using db::ColumnKind;
using db::Connection;
using db::Recordset;
using db::Value;
namespace fs = std::filesystem;

using testsupport::errorOf;

// Stands in for the mdbtools reader: tables with columns and rows, and saved queries.
struct FakeJet : db::JetSource {
    struct Table {
        db::ImportTable def;
        std::vector<std::vector<Value>> rows;
    };
    std::vector<Table> tableList;
    std::vector<db::SavedQuery> queryList;
    bool failWhileReading = false;

    std::vector<db::ImportTable> tables() override {
        std::vector<db::ImportTable> out;
        for (const auto& t : tableList) out.push_back(t.def);
        return out;
    }
    void readRows(const db::ImportTable& table, const std::function<void(const std::vector<Value>&)>& row) override {
        for (const auto& t : tableList)
            if (t.def.name == table.name)
                for (const auto& r : t.rows) {
                    if (failWhileReading) throw vb::PlatformError(db::err::Unspecified, "read failure");
                    row(r);
                }
    }
    std::vector<db::SavedQuery> queries() override { return queryList; }
};

// A small published price database: classification, prices and a saved query.
FakeJet priceDatabase(const std::string& extraCode = "") {
    FakeJet j;
    j.tableList.push_back({{"分類",
                            {{"no1", ColumnKind::Integer}, {"no2", ColumnKind::Integer}, {"bun1", ColumnKind::Text},
                             {"名称", ColumnKind::Text}},
                            {{"no1", "no2"}}},
                           {{Value(2), Value(1), Value("A"), Value("鋼材")},
                            {Value(2), Value(2), Value("B"), Value("木材")},
                            {Value(3), Value(1), Value("C"), Value("砂利")}}});
    FakeJet::Table prices{{"単価",
                           {{"コード", ColumnKind::Text}, {"no2", ColumnKind::Text}, {"品名1", ColumnKind::Text},
                            {"単価", ColumnKind::Real}, {"掲載頁", ColumnKind::Integer}},
                           {}},
                          {{Value("0001"), Value("1"), Value("異形棒鋼"), Value(98000.5), Value(12)},
                           {Value("0002"), Value("1"), Value("H形鋼"), Value(110000.0), Value(13)},
                           {Value("0003"), Value("2"), Value("杉丸太"), Value(15000.0), Value::null()}}};
    if (!extraCode.empty())
        prices.rows.push_back({Value(extraCode), Value("1"), Value("追加品"), Value(1.0), Value(14)});
    j.tableList.push_back(prices);
    j.queryList.push_back({"土木資材編クエリ",
                           "SELECT [単価].[コード], [単価].[品名1], [単価].[単価] AS [価格] FROM [単価] "
                           "WHERE [単価].[no2] = '1' AND [品名1] <> 'A&B like true' ORDER BY [単価].[コード]"});
    // Queries SQLite would reject or read differently from the published engine.
    j.queryList.push_back({"連結クエリ", "SELECT [品名1] & [コード] FROM [単価]"});
    j.queryList.push_back({"曖昧クエリ", "SELECT * FROM [単価] WHERE [品名1] Like \"*鋼*\""});
    j.queryList.push_back({"真偽クエリ", "SELECT * FROM [単価] WHERE ([単価] > 0) = True"});
    j.queryList.push_back({"関数クエリ", "SELECT Format([単価], \"#,##0\") FROM [単価]"});
    j.queryList.push_back({"分類", "SELECT * FROM [単価]"});  // a name already taken by a table
    return j;
}

class JetImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        db::state().jetCacheFolder = (dir.path() / "cache").string();
        db::state().jetReader = [this](const std::string& path) {
            ++imports;
            lastPath = path;
            return std::make_unique<FakeJet>(source);
        };
        source = priceDatabase();
        writeJetFile(2048);
    }
    void TearDown() override { vb::resetSharedState(); }

    void writeJetFile(size_t size) {
        std::vector<unsigned char> b = {0x00, 0x01, 0x00, 0x00};
        for (char c : std::string("Standard Jet DB")) b.push_back(static_cast<unsigned char>(c));
        b.resize(size, 0);
        dir.writeBytes("db201910.mdb", b);
    }
    std::string connString() const { return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + dir.file("db201910.mdb"); }
    // Files a killed import left beside `cache`, and others, then an opening.
    void leftOfAKilledImport(const std::string& cache);

    testsupport::ScratchDir dir;
    FakeJet source;
    int imports = 0;
    std::string lastPath;
};

TEST_F(JetImportTest, ImportedTablesAnswerTheBrowserQueries) {
    Connection c;
    c.open(connString());
    EXPECT_TRUE(c.readOnly());
    EXPECT_EQ(imports, 1);

    // Tree levels compare no1 with 2 and with '2' alike.
    for (const char* where : {"no1 = 2", "no1 = '2'"}) {
        Recordset rs;
        rs.open(std::string("SELECT * from 分類 where ") + where + "  Order by no2,bun1", c);
        ASSERT_EQ(rs.recordCount(), 2) << where;
        EXPECT_EQ(rs.field("名称").text(), "鋼材");
    }
    Recordset rs;
    rs.open("select  * from 単価 Where no2=? Order by コード", c, {Value(1)});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_DOUBLE_EQ(rs.field("単価").toDouble(), 98000.5);
    rs.open("select * from 単価 where 掲載頁 =?", c, {Value("13")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("品名1").text(), "H形鋼");
    rs.open("select * from 分類 where bun1 = 'b'", c);  // text compared without regard to ASCII case
    EXPECT_EQ(rs.recordCount(), 1);
    rs.open("select * from 単価 where コード = '0003'", c);
    EXPECT_TRUE(rs.isNull("掲載頁"));
}

TEST_F(JetImportTest, SavedQueryBecomesATableAndUnrunnableOnesAreLeftOut) {
    Connection c;
    c.open(connString());
    Recordset rs;
    rs.open("select  * from 土木資材編クエリ Where コード = ?", c, {Value("0002")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.field("価格").toDouble(), 110000.0);
    rs.open("select * from 土木資材編クエリ", c);
    EXPECT_EQ(rs.recordCount(), 2);
    for (const char* left : {"連結クエリ", "曖昧クエリ", "真偽クエリ", "関数クエリ"})
        EXPECT_EQ(errorOf([&] { rs.open(std::string("select * from ") + left, c); }), db::err::NoSuchObject) << left;
    rs.open("select * from 分類", c);
    EXPECT_EQ(rs.recordCount(), 3);  // the table stays as imported
}

TEST_F(JetImportTest, PublishedDatabaseRefusesWrites) {
    Connection c;
    c.open(connString());
    Recordset rs;
    rs.open("SELECT * FROM 分類", c);
    EXPECT_FALSE(rs.updatable());
    EXPECT_EQ(errorOf([&] { rs.addNew(); }), db::err::NotUpdatable);
    EXPECT_EQ(errorOf([&] { rs.setField("名称", Value("x")); }), db::err::NotUpdatable);
    EXPECT_EQ(errorOf([&] { rs.deleteCurrent(); }), db::err::NotUpdatable);
    EXPECT_EQ(errorOf([&] { c.execute("DELETE FROM 分類"); }), db::err::NotUpdatable);
    rs.open("SELECT * FROM 分類", c);
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_F(JetImportTest, CacheIsReusedUntilTheSourceChanges) {
    {
        Connection c;
        c.open(connString());
    }
    db::state().open.clear();  // as after a restart of the program
    {
        Connection c;
        c.open(connString());
        EXPECT_EQ(imports, 1);
        EXPECT_TRUE(fs::exists(db::cachePathFor(lastPath)));
    }

    struct Change { const char* what; std::function<void()> apply; std::string code; };
    const Change changes[] = {
        {"time", [&] { fs::last_write_time(dir.file("db201910.mdb"), fs::last_write_time(dir.file("db201910.mdb")) + std::chrono::seconds(5)); },
         "0100"},
        {"size", [&] { writeJetFile(4096); }, "0200"},
    };
    int expected = 1;
    for (const auto& ch : changes) {
        Connection old;
        old.open(connString());
        source = priceDatabase(ch.code);
        ch.apply();
        Connection c;
        c.open(connString());
        EXPECT_EQ(imports, ++expected) << ch.what;
        Recordset rs;
        rs.open("select * from 単価 where コード = ?", c, {Value(ch.code)});
        EXPECT_EQ(rs.recordCount(), 1) << ch.what;
        rs.open("select * from 土木資材編クエリ", c);
        EXPECT_EQ(rs.recordCount(), 3) << ch.what;
    }
}

TEST_F(JetImportTest, FailedImportLeavesNoCacheBehind) {
    source.failWhileReading = true;
    Connection c;
    EXPECT_EQ(errorOf([&] { c.open(connString()); }), -2147467259);
    EXPECT_FALSE(c.isOpen());
    for (const auto& e : fs::directory_iterator(dir.path() / "cache")) ADD_FAILURE() << e.path();

    source.failWhileReading = false;
    c.open(connString());
    EXPECT_TRUE(c.isOpen());
}

// The cache is checked once while it stays unchanged; a cache damaged on
// disk (its last page zeroed) is built again from the published file at the
// next opening rather than refusing the published file for it.
TEST_F(JetImportTest, ADamagedCacheIsBuiltAgainFromThePublishedFile) {
    std::vector<std::string> checks;
    db::state().checking = [&](const std::string& file) { checks.push_back(file); };
    for (int opening = 0; opening < 2; ++opening) {
        Connection c;
        c.open(connString());
        db::state().open.clear();  // as after a restart of the program
    }
    EXPECT_EQ(imports, 1);
    const std::string cache = db::cachePathFor(lastPath);
    EXPECT_EQ(checks, std::vector<std::string>{cache});

    std::vector<unsigned char> bytes;
    {
        std::ifstream in(cache, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 4096u);
    std::fill(bytes.end() - 4096, bytes.end(), 0);
    std::ofstream(cache, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    Connection c;
    ASSERT_EQ(errorOf([&] { c.open(connString()); }), 0);
    EXPECT_EQ(imports, 2);
    Recordset rs;
    rs.open("select * from 単価", c);
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST(MdbReader, UnreadableJetFileRaisesTheUnspecifiedFailure) {
    testsupport::ScratchDir dir;
    std::vector<unsigned char> b = {0x00, 0x01, 0x00, 0x00};
    for (char c : std::string("Standard Jet DB")) b.push_back(static_cast<unsigned char>(c));
    b.resize(64, 0);
    dir.writeBytes("short.mdb", b);
    EXPECT_EQ(errorOf([&] { db::openMdbFile(dir.file("short.mdb")); }), -2147467259);
}

void JetImportTest::leftOfAKilledImport(const std::string& cache) {
    const std::string left = cache + ".tmp.0123456789abcdef", held = cache + ".tmp.fedcba9876543210",
                      notMade = cache + ".tmp.notmade", link = cache + ".tmp.00112233445566aa";
    for (const std::string& f : {left, left + "-journal", held, notMade}) std::ofstream(f) << "partly built";
    dir.writeText("outside.txt", "the estimator's own file");
    fs::create_symlink(dir.file("outside.txt"), link);
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    Connection c;
    c.open(connString());
    ::close(holder);
    EXPECT_EQ(dir.readText("outside.txt"), "the estimator's own file");
    fs::remove(dir.file("outside.txt"));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(left + "-journal"));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(notMade));
    EXPECT_TRUE(fs::is_symlink(link));
}

// What an import killed with the program left beside the cache (its file,
// and the journal of that file) is removed at the next opening, whether the
// cache is built then or was built before; the file of an import at work
// (another program's: it holds its lock) stays, and so does anything the
// import did not make.
TEST_F(JetImportTest, WhatAKilledImportLeftIsRemovedAtTheNextOpening) {
    const std::string cache = db::cachePathFor(dir.file("db201910.mdb"));
    for (const bool built : {false, true}) {
        SCOPED_TRACE(built ? "the cache built before" : "no cache yet");
        std::error_code ec;
        fs::remove_all(fs::path(cache).parent_path(), ec);
        fs::create_directories(fs::path(cache).parent_path());
        if (built) {
            Connection c;
            c.open(connString());
            db::state().open.clear();  // as after a restart of the program
        }
        const int importsBefore = imports;
        leftOfAKilledImport(cache);
        EXPECT_EQ(imports, importsBefore + (built ? 0 : 1));
    }
}

// A build's file is held from the moment it is handed over: another
// program's clean-up of the same stem, running all the while, may take a
// file just made before its lock is had, but never one a build was given.
TEST(BuildFile, AFileHandedOverIsHeldWhileACleanUpRuns) {
    testsupport::ScratchDir dir;
    const std::string folder = dir.path().string(), stem = "db201910.sqlite.tmp";
    std::atomic<bool> done{false};
    std::thread cleaner([&] {
        while (!done) db::removeAbandonedBuilds(folder, stem);
    });
    int lost = 0;
    for (int i = 0; i < 2000 && lost == 0; ++i) {
        const db::BuildFile build(folder, stem);
        if (!fs::exists(build.path())) ++lost;
        std::error_code ec;
        fs::remove(build.path(), ec);
    }
    done = true;
    cleaner.join();
    EXPECT_EQ(lost, 0) << "a build's file was removed under it";
}

// The reader of a published file runs in a child process: one ended from
// outside (killed by the user or the system, terminated, interrupted) is
// said as stopped, never as damage of the file; one that crashed is the
// file's damage. The child is ended as it opens the file (the door's hook,
// which the child runs too).
TEST_F(JetImportTest, AReaderEndedFromOutsideIsStoppedAndOneThatCrashedIsDamage) {
    db::state().jetReader = nullptr;
    const pid_t parent = ::getpid();
    const std::string published = dir.file("db201910.mdb");
    struct Case {
        int sig;
        bool stopped;
    } cases[] = {{SIGKILL, true}, {SIGTERM, true}, {SIGINT, true}, {SIGSEGV, false}, {SIGBUS, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::strsignal(k.sig));
        vb::door::setBeforeUseForTest([&](vb::door::Touch, const std::string& path) {
            if (::getpid() == parent || path != published) return;
            ::signal(k.sig, SIG_DFL);
            ::raise(k.sig);
        });
        std::string said;
        try {
            db::importJetFile(published, dir.file("built.sqlite"));
        } catch (const vb::PlatformError& e) {
            said = e.text();
        }
        vb::door::setBeforeUseForTest(nullptr);
        EXPECT_EQ(said.find("の処理が中断されました") != std::string::npos, k.stopped) << said;
        EXPECT_EQ(said.find("が壊れています") != std::string::npos, !k.stopped) << said;
        EXPECT_NE(said.find("'" + published + "'"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(dir.file("built.sqlite")));
    }
}

// A published file of one large table and a saved query that copies it.
struct LargeJet : db::JetSource {
    bool withQuery = true;
    std::vector<db::ImportTable> tables() override {
        return {{"単価", {{"コード", ColumnKind::Integer}, {"品名", ColumnKind::Text}}, {}}};
    }
    void readRows(const db::ImportTable&, const std::function<void(const std::vector<Value>&)>& row) override {
        for (int i = 0; i < 4000; ++i) row({Value(i), Value(std::string(200, static_cast<char>('a' + i % 26)))});
    }
    std::vector<db::SavedQuery> queries() override {
        if (!withQuery) return {};
        return {{"全単価", "SELECT * FROM [単価]"}};
    }
};

// A disk that runs full while a published file is imported, in its tables
// or in its saved queries, is said as the runtime's full disk, never as
// damage of the published file; and no part of the cache is left.
TEST(JetImport, AFullDiskDuringAnImportIsSaidAsAFullDisk) {
    const auto run = testsupport::runTestInChild("JetImportInChild.ImportsOntoAFullDisk", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

TEST(JetImportInChild, ImportsOntoAFullDisk) {
    VARNEL_CHILD_ONLY();
    vb::resetSharedState();
    testsupport::ScratchDir dir;
    const fs::path cache = dir.path() / "cache";
    fs::create_directories(cache);
    db::state().jetCacheFolder = cache.string();
    LargeJet jet;
    db::state().jetReader = [&jet](const std::string&) { return std::make_unique<LargeJet>(jet); };
    std::vector<unsigned char> b = {0x00, 0x01, 0x00, 0x00};
    for (char c : std::string("Standard Jet DB")) b.push_back(static_cast<unsigned char>(c));
    b.resize(2048, 0);
    dir.writeBytes("db201910.mdb", b);
    // The tables alone, built with room: how much they take.
    jet.withQuery = false;
    db::importJetFile(dir.file("db201910.mdb"), (cache / "tables.sqlite").string());
    const auto tables = fs::file_size(cache / "tables.sqlite");
    fs::remove(cache / "tables.sqlite");
    jet.withQuery = true;

    testsupport::SmallDisk disk(cache);
    disk.fill();
    struct Case {
        const char* where;
        std::size_t room;
    } cases[] = {{"in the tables", tables / 2}, {"in the saved query", tables + 64 * 1024}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        disk.fill();
        disk.allow(k.room);
        const auto before = testsupport::treeOf(cache);
        try {
            db::importJetFile(dir.file("db201910.mdb"), (cache / "built.sqlite").string());
            ADD_FAILURE() << "imported onto a full disk";
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), vb::err::DiskFull) << e.what();
            EXPECT_EQ(e.text(), vb::errorText(vb::err::DiskFull));
        }
        Connection c;
        EXPECT_EQ(errorOf([&] { c.open(dir.file("db201910.mdb")); }), vb::err::DiskFull);
        EXPECT_EQ(testsupport::treeOf(cache), before);
    }
    // With room again the import runs whole, its query kept.
    disk.free();
    Connection c;
    c.open(dir.file("db201910.mdb"));
    Recordset rs;
    rs.open("SELECT * FROM 全単価", c);
    EXPECT_EQ(rs.recordCount(), 4000);
}

}  // namespace
