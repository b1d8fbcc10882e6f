// What stands beside a database, where the engine looks for its journal and
// its write-ahead log, and a link at the database's own name. The engine
// plays back a journal it finds beside a database it may write (and removes
// it), and reads a log it finds beside any: so whatever is there and is not
// this database's own journal of a stopped write is refused by name and
// kept byte for byte, and the database never changes. A database opened
// for reading takes nothing from beside it. A write stopped at any point is
// made whole again from its own journal.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/door_vfs.h"
#include "platform/db/recordset.h"
#include "platform/db/state.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/reset_registry.h"
#include "priced_database.h"
#include "support/not_files.h"
#include "support/scratch.h"
#include "support/stopped_writes.h"
#include "support/strangers.h"

namespace beside_database_test {

namespace fs = std::filesystem;
using db::Access;
using testsupport::bytesAt;

const char* nameOf(Access a) { return a == Access::Read ? "opened for reading" : "opened for writing"; }

// The rows of 単価 changed by the write the tests stop: every 40th row's name.
const char* const kWrite = "UPDATE 単価 SET 名称 = replace(名称, 'x', 'y') WHERE コード % 40 = 0";
// The same on the other database, whose names are all 'o'.
const char* const kOtherWrite = "UPDATE 単価 SET 名称 = replace(名称, 'o', 'p') WHERE コード % 40 = 0";

std::uint32_t be32(const std::string& b, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) | static_cast<unsigned char>(b[at + 3]);
}

class BesideADatabase : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        fs::create_directories(outside);
        fs::create_directories(work);
        dbtest::writePricedDatabase(prices);
        dbtest::writePricedDatabase(other.string());
        db::Connection c;
        c.open(other.string());
        c.execute("UPDATE 単価 SET 名称 = replace(名称, 'x', 'o')");
        c.close();
        db::state().open.clear();
    }
    void TearDown() override {
        db::detail::setBeforeEngineChangeForTest(nullptr);
        vb::door::setBeforeUseForTest(nullptr);
        vb::resetSharedState();
    }

    // The database opened for `access` as a connection of the program opens
    // it, read, and for writing written; the text of what refused it ("" when
    // nothing did; a refusal not by name is marked so).
    std::string use(Access access) {
        try {
            db::state().open.clear();
            db::Connection c;
            c.open(prices, {"単価"}, access);
            db::Recordset rs;
            rs.open("SELECT * FROM 単価", c);
            rs.close();
            if (access == Access::Write) c.execute("UPDATE 分類 SET name = name || '・'");
        } catch (const vb::PlatformError& e) {
            return e.text() + (vb::refusedByName(e) ? "" : " (not refused by name)");
        }
        return {};
    }
    // The names of 単価 in order of their codes, read as the program reads.
    std::vector<std::string> names() {
        db::state().open.clear();
        db::Connection c;
        c.open(prices, {"単価"});
        db::Recordset rs;
        rs.open("SELECT * FROM 単価 ORDER BY コード", c);
        std::vector<std::string> out;
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.field("名称").toText());
        return out;
    }
    // What the journal of a write on a copy of this very database, stopped
    // just before it wrote the database file, holds: the journal of this
    // database's own stopped write.
    std::string ownJournal() { return testsupport::stoppedWriteJournal(prices, work, kWrite); }

    testsupport::ScratchDir dir;
    fs::path outside = dir.path() / "outside";
    fs::path work = dir.path() / "work";
    fs::path other = outside / "gdata.mdb";
    std::string prices = dir.file("db201910.mdb");
};

// What another database, a colleague or this database at another time left
// at the journal's or the log's name: refused by name, naming that file, and
// kept; the database and everything beside it as they were.
TEST_F(BesideADatabase, AStrangerAtTheJournalOrTheLogIsRefusedByNameAndKept) {
    struct Stray {
        const char* what;
        const char* suffix;
        std::string bytes;
    };
    std::string changedPage = ownJournal();
    {
        // A byte of a row in a page other than page 1, outside what the
        // record's checksum counts: a page of other rows under this
        // database's own header.
        const std::uint32_t sector = be32(changedPage, 20), pageSize = be32(changedPage, 24);
        std::size_t record = sector;
        if (be32(changedPage, record) == 1) record += pageSize + 8;
        ASSERT_LE(record + pageSize + 8, changedPage.size());
        changedPage[record + 4 + pageSize - 2] ^= 0x01;
    }
    const Stray strays[] = {
        {"a colleague's text", "-journal", "単価の控え\r\n"},
        {"a colleague's text", "-wal", "単価の控え\r\n"},
        {"another database's journal", "-journal", testsupport::stoppedWriteJournal(other, work, kOtherWrite)},
        {"a journal of a changed copy of this database", "-journal",
         testsupport::stoppedWriteJournal(prices, work, kWrite, "UPDATE 単価 SET コード = コード + 1000")},
        {"this database's journal with a page changed", "-journal", changedPage},
        {"this database's page 1 a change before, with a size before of one page", "-journal",
         testsupport::journalCuttingToOnePage(prices)},
        {"another database's log", "-wal", testsupport::logOf(other, work, kOtherWrite)},
        {"a log of this database's copy", "-wal", testsupport::logOf(prices, work, kWrite)},
    };
    const std::string before = bytesAt(prices);
    for (const Stray& s : strays) {
        for (const Access access : {Access::Read, Access::Write}) {
            SCOPED_TRACE(std::string(s.what) + " at " + s.suffix + ", the database " + nameOf(access));
            const fs::path at = prices + s.suffix;
            dir.writeText(at.filename().string(), s.bytes);
            const auto tree = testsupport::treeOf(dir.path());
            const std::string said = use(access);
            EXPECT_TRUE(testsupport::namesAsRefused(said, at.filename().string())) << said;
            // It may hold the only copy of pages that make a database whole.
            EXPECT_NE(said.find("削除せずに残してください"), std::string::npos) << said;
            // And what the user may do: set a journal no writer holds aside.
            if (std::string_view(s.suffix) == "-journal")
                EXPECT_NE(said.find("別のフォルダーへ移してから、開きなおしてください"), std::string::npos) << said;
            EXPECT_TRUE(bytesAt(prices) == before) << "the database changed";
            EXPECT_TRUE(bytesAt(at) == s.bytes) << "the stranger changed";
            EXPECT_TRUE(testsupport::treeOf(dir.path()) == tree) << "a file beside the database changed";
            fs::remove(at);
        }
    }
    // With nothing beside it, the database opens for both.
    EXPECT_EQ(use(Access::Read), "");
    EXPECT_EQ(use(Access::Write), "");
}

// What holds nothing to play back (an empty file, a journal whose header a
// stopped write had not yet synced) and the database's own journal of a
// write stopped before it reached the database: beside a database opened
// for writing the engine may take them (and removes them with its next
// write); beside one opened for reading they are refused by name and kept.
TEST_F(BesideADatabase, WhatHoldsNothingToPlayBackIsTakenOnlyBesideADatabaseWritten) {
    const std::string own = ownJournal();
    std::string unsynced = own;
    std::fill_n(unsynced.begin(), 8, '\0');
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an empty file", ""},
        {"a journal not yet synced", unsynced},
        {"the database's own journal", own},
    };
    const std::string before = bytesAt(prices);
    const fs::path at = prices + "-journal";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.writeText(at.filename().string(), c.bytes);
        const std::string refused = use(Access::Read);
        EXPECT_TRUE(testsupport::namesAsRefused(refused, at.filename().string())) << refused;
        EXPECT_NE(refused.find("削除せずに残してください"), std::string::npos) << refused;
        EXPECT_TRUE(bytesAt(at) == c.bytes) << "the file at the journal's name changed";
        EXPECT_TRUE(bytesAt(prices) == before) << "the database changed";
        EXPECT_EQ(use(Access::Write), "");
        EXPECT_FALSE(fs::exists(at)) << "left after the write";
        EXPECT_EQ(names(), std::vector<std::string>(400, std::string(200, 'x')));
        dir.writeText("db201910.mdb", before);
    }
}

// A journal that names another file at its end (as the engine names a
// super-journal, which it removes once the journal is played back): a
// colleague's file outside, a published price database and a master of a
// data area, named by a journal that holds nothing to play back (the
// database's size before, no record), by the database's own journal of a
// stopped write and by one not yet synced. Each is refused by name, naming
// the journal, whether the database is opened for reading or for writing;
// the journal, the file it names and the database keep their bytes.
TEST_F(BesideADatabase, AJournalNamingAnotherFileIsRefusedAndNothingItNamesIsRemoved) {
    const fs::path master = dir.path() / "area" / "nM-DATA.mas";
    fs::create_directories(master.parent_path());
    dir.writeText("area/nM-DATA.mas", std::string(3 * 256, '\x01'));
    dir.writeText("outside/notes.txt", "単価の控え\r\n");
    const std::string own = ownJournal();
    std::string unsynced = own;
    std::fill_n(unsynced.begin(), 8, '\0');
    const struct {
        const char* what;
        std::string bytes;
    } journals[] = {
        {"a journal of no records", testsupport::journalOfNoRecords(prices)},
        {"the database's own journal", own},
        {"a journal not yet synced", unsynced},
    };
    const fs::path named[] = {outside / "notes.txt", other, master};
    const std::string before = bytesAt(prices);
    const fs::path at = prices + "-journal";
    for (const auto& j : journals) {
        for (const fs::path& victim : named) {
            for (const Access access : {Access::Write, Access::Read}) {
                SCOPED_TRACE(std::string(j.what) + " naming " + victim.string() + ", the database " + nameOf(access));
                const std::string kept = bytesAt(victim);
                const std::string journal = testsupport::namingAtItsEnd(j.bytes, victim.string());
                dir.writeText(at.filename().string(), journal);
                const std::string said = use(access);
                EXPECT_TRUE(testsupport::namesAsRefused(said, at.filename().string())) << said;
                EXPECT_TRUE(fs::exists(victim) && bytesAt(victim) == kept) << "the file the journal names changed";
                EXPECT_TRUE(bytesAt(at) == journal) << "the journal changed";
                EXPECT_TRUE(bytesAt(prices) == before) << "the database changed";
                fs::remove(at);
            }
        }
    }
}

// The database's own journal of a write stopped part-way, and a name written
// at the journal's end by someone else while the engine plays it back (after
// the layer judged it): the engine would remove that file at the end of the
// playback. The file is kept, and the database is whole again, as before the
// write.
TEST_F(BesideADatabase, ANameWrittenAtTheJournalsEndWhileItIsPlayedBackRemovesNothing) {
    const std::vector<std::string> old = names();
    const std::string notes = "単価の控え\r\n";
    const fs::path victim = outside / "notes.txt";
    dir.writeText("outside/notes.txt", notes);
    const fs::path journal = prices + "-journal";
    // A write stopped at its second change of the database file: the
    // database half written, its journal beside it.
    int written = 0;
    ASSERT_TRUE(testsupport::stoppedWrite(
        [&] {
            db::Connection c;
            c.open(prices);
            c.execute(kWrite);
        },
        [&](const std::string& file) { return file.ends_with("/db201910.mdb") && ++written == 2; }));
    ASSERT_TRUE(fs::exists(journal));
    bool put = false;
    db::detail::setBeforeEngineChangeForTest([&](const std::string& file) {
        if (put || !file.ends_with("/db201910.mdb")) return;
        put = true;
        std::ofstream(journal, std::ios::binary | std::ios::app) << testsupport::namingAtItsEnd("", victim.string());
    });
    use(Access::Write);
    db::detail::setBeforeEngineChangeForTest(nullptr);
    ASSERT_TRUE(put) << "the journal was not played back";
    EXPECT_TRUE(fs::exists(victim) && bytesAt(victim) == notes) << "the file named at the journal's end changed";
    EXPECT_EQ(names(), old);
}

// A database the engine left in write-ahead-log mode (its header says so, the
// log itself checkpointed and gone): the engine would make a log and its
// shared memory beside it and read whatever stands at the log's name. The
// program keeps no log: the opening is refused, for reading and for
// writing, and nothing is made beside the database, which keeps its bytes.
TEST_F(BesideADatabase, ADatabaseLeftInLogModeIsRefusedAndNothingIsMadeBesideIt) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(prices.c_str(), &handle, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "PRAGMA journal_mode = WAL; UPDATE 分類 SET name = name", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
    ASSERT_FALSE(fs::exists(prices + "-wal"));
    const std::string before = bytesAt(prices);
    ASSERT_EQ(before[18], 2) << "the header does not say write-ahead log";
    const auto tree = testsupport::treeOf(dir.path());
    for (const Access access : {Access::Read, Access::Write}) {
        SCOPED_TRACE(nameOf(access));
        EXPECT_NE(use(access), "") << "opened";
        EXPECT_TRUE(testsupport::treeOf(dir.path()) == tree) << "a file was made beside the database";
        EXPECT_TRUE(bytesAt(prices) == before) << "the database changed";
    }
}

// A link at the database's own name, put there before the opening or just
// as the engine opens the file: refused by name, and the file it leads to
// keeps its bytes.
TEST_F(BesideADatabase, ALinkAtTheDatabasesNameIsRefusedAndWhatItLeadsToKept) {
    const fs::path target = outside / "db201910.mdb";
    fs::copy_file(prices, target);
    const std::string kept = bytesAt(target);
    const std::string own = bytesAt(prices);
    for (const bool asOpened : {false, true}) {
        for (const Access access : {Access::Read, Access::Write}) {
            SCOPED_TRACE(std::string(asOpened ? "put there as the engine opens it" : "put there before") + ", " +
                         nameOf(access));
            const auto putLink = [&] {
                fs::remove(prices);
                fs::create_symlink(target, prices);
            };
            int opens = 0;
            if (asOpened)
                vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
                    // The first open is the look at the file's kind, the
                    // second the engine's.
                    if (path.ends_with("/db201910.mdb") &&
                        (touch == vb::door::Touch::Read || touch == vb::door::Touch::Write) &&
                        ++opens == 2)
                        putLink();
                });
            else
                putLink();
            const std::string said = use(access);
            vb::door::setBeforeUseForTest(nullptr);
            EXPECT_TRUE(testsupport::namesAsRefused(said, "db201910.mdb")) << said;
            EXPECT_NE(said.find("リンク"), std::string::npos) << said;
            EXPECT_TRUE(bytesAt(target) == kept) << "the file the link leads to changed";
            EXPECT_FALSE(fs::exists(target.string() + "-journal"));
            fs::remove(prices);
            dir.writeText("db201910.mdb", own);
        }
    }
}

// A write stopped before each change the engine makes to its files (every
// write, flush and removal, in turn), with a page cache too small to hold the
// write: after each, the database opens whole, as before the write or as
// after it, its own journal played back and gone.
TEST_F(BesideADatabase, AWriteStoppedAtAnyPointIsWholeAfter) {
    const std::string before = bytesAt(prices);
    const std::vector<std::string> old = names();
    std::vector<std::string> changed = old;
    for (std::size_t i = 39; i < changed.size(); i += 40) changed[i] = std::string(200, 'y');
    const fs::path journal = prices + "-journal";
    int stops = 0, playedBack = 0, notSynced = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE("stopped before change " + std::to_string(point));
        db::state().open.clear();
        int changes = 0;
        const bool stopped = testsupport::stoppedWrite(
            [&] {
                db::state().checkFiles = false;  // the writer's own opening is not what is tried
                db::Connection c;
                c.open(prices);
                c.execute("PRAGMA cache_size = 2");
                c.execute(kWrite);
            },
            [&](const std::string&) { return ++changes == point; });
        if (!stopped) break;
        ++stops;
        const std::string left = bytesAt(journal);
        if (bytesAt(prices) != before) ++playedBack;
        else if (!left.empty() && left.substr(0, 8) == std::string(8, '\0')) ++notSynced;
        const std::vector<std::string> now = names();
        EXPECT_TRUE(now == old || now == changed) << "neither before nor after the write";
        // Played back and removed, or holding nothing to play back (the
        // next write takes it).
        const std::string after = bytesAt(journal);
        EXPECT_TRUE(after.empty() || after.substr(0, 8) == std::string(8, '\0')) << after.size();
        std::error_code ec;
        fs::remove(journal, ec);
        dir.writeText("db201910.mdb", before);
        if (stops > 500) break;
    }
    EXPECT_GT(stops, 10);
    EXPECT_GT(playedBack, 0) << "no stop left the database half written";
    EXPECT_GT(notSynced, 0) << "no stop left a journal not yet synced";
    EXPECT_EQ(names(), changed) << "the write run to its end";
}

// A write of a build that let changed pages out of its cache before the
// commit (a cache of a few pages, rows added so that the file grows),
// stopped before each change it makes to its files in turn: the next
// opening for writing plays back what the stop left and finds the database
// as before the write or as after it. Once pages the write added reached the
// file, the journal is known for the database's own however many pages
// reached it.
TEST_F(BesideADatabase, AStoppedWriteThatLetPagesOutIsPlayedBackWhateverItLeft) {
    const std::string before = bytesAt(prices);
    const fs::path journal = prices + "-journal";
    const auto rows = [&]() -> std::string {
        try {
            db::state().open.clear();
            db::Connection c;
            c.open(prices, {"単価"});
            db::Recordset rs;
            rs.open("SELECT count(*) AS n FROM 単価", c);
            return rs.field("n").toText();
        } catch (const vb::PlatformError& e) {
            return e.text();
        }
    };
    int stops = 0, grownUnderTheOldHeader = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE("stopped before change " + std::to_string(point));
        std::error_code ec;
        fs::remove(journal, ec);
        dir.writeText("db201910.mdb", before);
        db::state().open.clear();
        int changes = 0;
        const bool stopped = testsupport::stoppedWrite(
            [&] {
                db::state().checkFiles = false;
                db::Connection c;
                c.open(prices);
                c.execute("PRAGMA cache_spill = ON");
                c.execute("PRAGMA cache_size = 10");
                c.execute("INSERT INTO 単価 SELECT コード + 1000, 名称 FROM 単価");
            },
            [&](const std::string&) { return ++changes == point; });
        if (!stopped) break;
        ++stops;
        const std::string now = bytesAt(prices), left = bytesAt(journal);
        const bool grown = !left.empty() && now.size() > before.size() && now.compare(0, 100, before, 0, 100) == 0;
        grownUnderTheOldHeader += grown ? 1 : 0;
        const std::string n = rows();
        if (n == "400" || n == "800") continue;
        // Only a stop after pages were written in place and before the file
        // grew leaves nothing that ties the journal to the database: refused
        // by name, and kept with the database as the stop left them.
        EXPECT_FALSE(grown) << n;
        EXPECT_TRUE(testsupport::namesAsRefused(n, journal.filename().string())) << n;
        EXPECT_TRUE(bytesAt(journal) == left && bytesAt(prices) == now) << "the journal or the database changed";
        if (stops > 500) break;
    }
    EXPECT_GT(stops, 10);
    EXPECT_GT(grownUnderTheOldHeader, 0) << "no stop left pages written under the header of before the write";
}

// Another process writing the database (its journal beside it, the
// database's lock for writing held, nothing committed): an opening for
// reading reads the database as it is and leaves the live journal alone.
TEST_F(BesideADatabase, AReadingWhileAnotherProcessWritesReadsTheDatabaseAsItIs) {
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The write held open, uncommitted, until the parent is done.
        char byte = 'w';
        try {
            db::Connection c;
            c.open(prices);
            c.execute("BEGIN IMMEDIATE");
            c.execute(kWrite);
            if (::write(ready[1], &byte, 1) != 1 || ::read(done[0], &byte, 1) != 1) ::_exit(2);
        } catch (...) {
            byte = 'f';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
        }
        ::_exit(0);
    }
    // The writer ends once the reading is done, however the test ends.
    struct Release {
        int fd;
        pid_t pid;
        ~Release() {
            const char byte = 'd';
            if (::write(fd, &byte, 1) != 1) ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } release{done[1], writer};
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'w') << "the writer could not write";
    const fs::path journal = prices + "-journal";
    const std::string live = bytesAt(journal);
    ASSERT_FALSE(live.empty()) << "the writer left no journal";
    std::string said;
    std::vector<std::string> read;
    try {
        db::state().open.clear();
        db::Connection c;
        c.open(prices, {"単価"}, Access::Read);
        db::Recordset rs;
        rs.open("SELECT * FROM 単価 ORDER BY コード", c);
        for (; !rs.eof(); rs.moveNext()) read.push_back(rs.field("名称").toText());
    } catch (const vb::PlatformError& e) {
        said = e.text();
    }
    EXPECT_EQ(said, "");
    EXPECT_EQ(read, std::vector<std::string>(400, std::string(200, 'x')));
    EXPECT_TRUE(bytesAt(journal) == live) << "the writer's journal changed";
}

// The engine removes its journal at the end of a write: a file put at the
// journal's name in its place meanwhile is another's, refused by name and
// kept.
TEST_F(BesideADatabase, AFilePutInTheJournalsPlaceIsNeverRemoved) {
    const fs::path journal = prices + "-journal";
    const std::string notes = "単価の控え\r\n";
    bool written = false, put = false;
    db::detail::setBeforeEngineChangeForTest([&](const std::string& file) {
        if (file.ends_with("/db201910.mdb")) written = true;
        else if (written && !put && file.ends_with("-journal")) {
            put = true;
            dir.writeText("notes.txt", notes);
            fs::rename(dir.path() / "notes.txt", journal);
        }
    });
    std::string said;
    try {
        db::Connection c;
        c.open(prices);
        c.execute(kWrite);
    } catch (const vb::PlatformError& e) {
        said = e.text();
    }
    db::detail::setBeforeEngineChangeForTest(nullptr);
    ASSERT_TRUE(put);
    EXPECT_TRUE(testsupport::namesAsRefused(said, "db201910.mdb-journal")) << said;
    EXPECT_EQ(bytesAt(journal), notes);
}

}  // namespace beside_database_test
