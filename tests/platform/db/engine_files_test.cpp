// The database engine's own files through the door: whatever stands at a
// database's journal or at the database's own name that is no file of it (a
// FIFO, a folder, a device, a link, another name's file, a stray file) is
// refused by name at once, never waited on, followed or written through; the engine's opens are the door's own, so a
// FIFO put there just before the engine opens its journal is refused too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/jet_import.h"
#include "platform/db/recordset.h"
#include "platform/db/state.h"
#include "platform/vb/door.h"
#include "platform/vb/reset_registry.h"
#include "support/not_files.h"
#include "support/strangers.h"
#include "support/scratch.h"

namespace engine_files_test {

namespace fs = std::filesystem;
using testsupport::treeOf;
using testsupport::namesAsRefused;

// A published file's tables, as a reader hands them over.
struct SmallJet : db::JetSource {
    std::vector<db::ImportTable> tables() override {
        return {{"単価", {{"コード", db::ColumnKind::Text}, {"単価", db::ColumnKind::Real}}, {}}};
    }
    void readRows(const db::ImportTable&, const std::function<void(const std::vector<db::Value>&)>& row) override {
        row({db::Value("0001"), db::Value(98000.5)});
        row({db::Value("0002"), db::Value(110000.0)});
    }
    std::vector<db::SavedQuery> queries() override { return {}; }
};

// What may stand at a name where the engine keeps a file of its own.
enum class Stranger { Fifo, Folder, Device, LinkToFile, HardLink, StrayFile };

const char* nameOf(Stranger s) {
    switch (s) {
        case Stranger::Fifo:
            return "a FIFO";
        case Stranger::Folder:
            return "a folder";
        case Stranger::Device:
            return "a device";
        case Stranger::LinkToFile:
            return "a link to a file outside";
        case Stranger::HardLink:
            return "a hard link of a file outside";
        case Stranger::StrayFile:
            return "a stray file";
    }
    return "";
}

class EngineFiles : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        fs::create_directories(outside);
        std::ofstream(outside / "a.txt", std::ios::binary) << "the estimator's own file";
        db::state().jetCacheFolder = (dir.path() / "cache").string();
        db::state().jetReader = [](const std::string&) { return std::make_unique<SmallJet>(); };
        std::vector<char> jet = {0x00, 0x01, 0x00, 0x00};
        for (char c : std::string("Standard Jet DB")) jet.push_back(c);
        jet.resize(2048, '\0');
        std::ofstream(published, std::ios::binary).write(jet.data(), static_cast<std::streamsize>(jet.size()));
        db::createDatabase(written);
        db::Connection c;
        c.open(written);
        c.execute("CREATE TABLE 工種 (XID INTEGER PRIMARY KEY, 名称 TEXT)");
        c.execute("INSERT INTO 工種 VALUES (1, '掘削工')");
    }
    void TearDown() override {
        vb::door::setBeforeUseForTest(nullptr);
        vb::resetSharedState();
    }

    void put(Stranger s, const fs::path& at) {
        switch (s) {
            case Stranger::Fifo:
                testsupport::putNotAFile(testsupport::NotAFile::Fifo, at);
                break;
            case Stranger::Folder:
                testsupport::putNotAFile(testsupport::NotAFile::Folder, at);
                break;
            case Stranger::Device:
                testsupport::putNotAFile(testsupport::NotAFile::Device, at);
                break;
            case Stranger::LinkToFile:
                fs::create_symlink(outside / "a.txt", at);
                break;
            case Stranger::HardLink:
                fs::create_hard_link(outside / "a.txt", at);
                break;
            case Stranger::StrayFile:
                std::ofstream(at, std::ios::binary) << "a colleague's notes";
                break;
        }
    }

    // An opening of the database the program writes, and a row written.
    void useWritten() {
        db::Connection c;
        c.open(written);
        c.execute("INSERT INTO 工種 VALUES (2, '路盤工')");
    }
    // An opening of the published file (through its import cache).
    void usePublished() {
        db::Connection c;
        c.open(published);
        db::Recordset rs;
        rs.open("SELECT * FROM 単価", c);
    }
    static void forgetHandles() { db::state().open.clear(); }

    testsupport::ScratchDir dir;
    fs::path outside = dir.path() / "outside";
    std::string published = dir.file("db201910.mdb");
    std::string written = dir.file("Kojidb.mdb");
};

TEST_F(EngineFiles, WhatStandsAtAJournalIsRefusedByNameAtOnce) {
    struct Case {
        const char* what;
        std::function<std::string()> journal;  // where it stands
        std::function<void()> use;
        std::vector<Stranger> strangers;
    };
    const std::vector<Stranger> all = {Stranger::Fifo,       Stranger::Folder,   Stranger::Device,
                                       Stranger::LinkToFile, Stranger::HardLink, Stranger::StrayFile};
    const Case cases[] = {
        {"a database the program writes", [&] { return written + "-journal"; }, [&] { useWritten(); }, all},
        {"an import cache not built yet", [&] { return db::cachePathFor(published) + "-journal"; },
         [&] { usePublished(); }, all},
        {"an import cache built before",
         [&] {
             usePublished();
             forgetHandles();
             return db::cachePathFor(published) + "-journal";
         },
         [&] { usePublished(); }, all},
    };
    for (const Case& c : cases) {
        for (const Stranger s : c.strangers) {
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(s));
            std::error_code ec;
            fs::remove_all(dir.path() / "cache", ec);
            forgetHandles();
            const fs::path journal = c.journal();
            fs::create_directories(journal.parent_path());
            put(s, journal);
            const auto before = treeOf(dir.path());
            std::string said;
            {
                const testsupport::WaitGuard guard(std::string(c.what) + " with " + nameOf(s) + " at its journal", 20);
                try {
                    c.use();
                } catch (const vb::PlatformError& e) {
                    EXPECT_TRUE(vb::refusedByName(e)) << e.what();
                    said = e.text();
                }
            }
            EXPECT_TRUE(namesAsRefused(said, journal.filename().string())) << said;
            // Nothing outside changed; what stands at the journal stays.
            const auto after = treeOf(dir.path());
            EXPECT_EQ(after.at("./outside/a.txt"), before.at("./outside/a.txt"));
            const std::string at = "./" + fs::relative(journal, dir.path()).string();
            EXPECT_EQ(after.count(at) ? after.at(at) : "gone", before.at(at));
            fs::remove_all(journal, ec);
        }
    }
    // With the journal's name free again, each opens.
    forgetHandles();
    useWritten();
    usePublished();
}

// At the database's own name: the file the program writes, the published
// file, the import cache.
TEST_F(EngineFiles, WhatIsNoFileAtADatabasesNameIsRefusedAsWhatItIs) {
    for (const testsupport::NotAFile n : testsupport::kNotFiles) {
        struct Case {
            const char* what;
            std::string at;
            std::function<void()> use;
        } cases[] = {
            {"the database the program writes", written, [&] { useWritten(); }},
            {"the published file", published, [&] { usePublished(); }},
            {"the import cache", db::cachePathFor(published), [&] { usePublished(); }},
        };
        usePublished();  // the cache is there
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " as " + testsupport::nameOf(n));
            const std::string kept = c.at + ".kept";
            fs::rename(c.at, kept);
            forgetHandles();
            testsupport::putNotAFile(n, c.at);
            std::string said;
            {
                const testsupport::WaitGuard guard(std::string(c.what) + " as " + testsupport::nameOf(n), 20);
                try {
                    c.use();
                } catch (const vb::PlatformError& e) {
                    said = e.text();
                }
            }
            EXPECT_TRUE(namesAsRefused(said, fs::path(c.at).filename().string())) << said;
            std::error_code ec;
            fs::remove_all(c.at, ec);
            fs::rename(kept, c.at);
        }
    }
}

// The engine's open of its journal is the door's own: a FIFO put at the
// journal's name just before it (after any look of the caller's) is refused
// there, and the write fails naming it.
TEST_F(EngineFiles, AFifoPutAtTheJournalJustBeforeTheEngineOpensItIsRefused) {
    const std::string journal = written + "-journal";
    bool put = false;
    vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
        if (put || touch != vb::door::Touch::Write || path != journal) return;
        put = true;
        testsupport::putNotAFile(testsupport::NotAFile::Fifo, journal);
    });
    db::Connection c;
    c.open(written);
    std::string said;
    {
        const testsupport::WaitGuard guard("a FIFO put at the journal as it is opened", 20);
        try {
            c.execute("INSERT INTO 工種 VALUES (2, '路盤工')");
        } catch (const vb::PlatformError& e) {
            said = e.text();
        }
    }
    vb::door::setBeforeUseForTest(nullptr);
    EXPECT_TRUE(put) << "the engine opened its journal without the door";
    EXPECT_TRUE(namesAsRefused(said, "Kojidb.mdb-journal")) << said;
}

// The engine's removal of its journal at the end of a write is the door's
// own too, and the journal is gone afterwards.
TEST_F(EngineFiles, TheEnginesJournalIsRemovedThroughTheDoor) {
    const std::string journal = written + "-journal";
    int removals = 0;
    vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
        if (touch == vb::door::Touch::Remove && path == journal) ++removals;
    });
    useWritten();
    vb::door::setBeforeUseForTest(nullptr);
    EXPECT_GE(removals, 1) << "the engine removed its journal without the door";
    EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
    db::Connection c;
    c.open(written);
    db::Recordset rs;
    rs.open("SELECT * FROM 工種", c);
    EXPECT_EQ(rs.recordCount(), 2);
}

// A database with a second name is read, never written through: the write
// is refused naming it, and the other name's file keeps its bytes.
TEST_F(EngineFiles, ADatabaseWithAnotherNameIsReadAndNeverWrittenThrough) {
    const fs::path other = outside / "Kojidb-copy.mdb";
    fs::create_hard_link(written, other);
    std::string bytesBefore;
    {
        std::ifstream in(other, std::ios::binary);
        bytesBefore.assign(std::istreambuf_iterator<char>(in), {});
    }
    forgetHandles();
    db::Connection c;
    c.open(written);
    db::Recordset rs;
    rs.open("SELECT * FROM 工種", c);
    EXPECT_EQ(rs.recordCount(), 1);
    rs.close();
    std::string said;
    try {
        c.execute("INSERT INTO 工種 VALUES (2, '路盤工')");
    } catch (const vb::PlatformError& e) {
        said = e.text();
    }
    EXPECT_TRUE(namesAsRefused(said, "Kojidb.mdb")) << said;
    EXPECT_NE(said.find("ハードリンク"), std::string::npos) << said;
    std::ifstream in(other, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytesBefore);
}

}  // namespace engine_files_test
