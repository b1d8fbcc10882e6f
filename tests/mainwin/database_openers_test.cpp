// Every function of the program that opens a database, given a file it
// cannot use: its own kind of database damaged (a page zeroed) or cut short,
// another database and a file that is no database; where it takes a
// published Access file as well, a damaged one, one cut short and one of
// another database. Each refuses the file at once with a message in
// Japanese that names it, and keeps nothing: no connection or engine handle
// on it, and no file written, moved or left behind in the program's
// folders or the import caches (settings files, converted copies, caches
// and copies of a template included).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "maint/dic_db.h"
#include "maint/dic_words.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/jet_import.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/db/state.h"
#include "platform/db/text_db_template.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "pricedb/pack_db.h"
#include "pricedb/price_db_locations.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "support/data_area.h"
#include "support/not_files.h"
#include "support/strangers.h"
#include "support/shared_fixtures.h"
#include "support/stopped_writes.h"
#include "support/table_page_zeroed.h"
#include "tools/sample_pack_db.h"
#include "tools/sample_price_dbs.h"

namespace database_openers_test {

namespace fs = std::filesystem;
using pricedb::Browser;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The tables of a database of the program's, handed over as the reader of
// a published Access file hands over that file's.
struct TablesOf : db::JetSource {
    explicit TablesOf(std::string f) : file(std::move(f)) {}
    std::vector<db::ImportTable> tables() override {
        db::detail::Database d(file, true);
        std::vector<db::ImportTable> out;
        db::detail::Statement names(d, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        names.bind({});
        while (names.step()) out.push_back({names.column(0).toText(), {}, {}});
        for (db::ImportTable& t : out) {
            db::detail::Statement columns(d, "PRAGMA table_info(" + db::quoteName(t.name) + ")");
            columns.bind({});
            while (columns.step()) {
                const std::string type = columns.column(2).toText();
                const db::ColumnKind kind = type.find("INT") != std::string::npos    ? db::ColumnKind::Integer
                                            : type.find("REAL") != std::string::npos ? db::ColumnKind::Real
                                                                                     : db::ColumnKind::Text;
                t.columns.push_back({columns.column(1).toText(), kind});
            }
        }
        return out;
    }
    void readRows(const db::ImportTable& t, const std::function<void(const std::vector<db::Value>&)>& row) override {
        db::detail::Database d(file, true);
        db::detail::Statement rows(d, "SELECT * FROM " + db::quoteName(t.name));
        rows.bind({});
        while (rows.step()) {
            std::vector<db::Value> values;
            for (int i = 0; i < rows.columnCount(); ++i) values.push_back(rows.column(i));
            row(values);
        }
    }
    std::vector<db::SavedQuery> queries() override { return {}; }
    std::string file;
};

// Every file under `folder` with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out[e.path().string()] = bytesOf(e.path());
    return out;
}

// The message without the file and without quoted names ('分類'): the
// program's own words, which hold no Latin letter where the engine's
// English would.
bool inJapanese(std::string text, const std::string& file) {
    for (size_t at; (at = text.find(file)) != std::string::npos;) text.erase(at, file.size());
    return !std::regex_search(std::regex_replace(text, std::regex("'[^']*'"), ""), std::regex("[A-Za-z]"));
}

// Every function that opens a database, with the file it reads, a sound
// database of another kind, and whether it takes a published Access file.
struct Opener {
    const char* name;
    std::string file;   // the database the opener reads
    std::string other;  // a sound database of another kind
    bool takesJet;      // a published Access file is read through an import
    std::function<std::string()> open;
    std::function<bool()> holdsConnection;
};

class DatabaseOpeners : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        shell::InitDataPaths();
        pricedb::ResetRefDbLocation();
        sample::writeSamplePriceDatabases(shell::sharedFolder());
        sample::writeSamplePackDatabase(shell::state().PackDbPath);
        db::buildTextDatabaseTemplate(shell::state().DicDbPath);
        fs::create_directories(shell::rootFolder() + std::string(shell::files::kToolFolder));
        db::buildTextDatabaseTemplate(templatePath());
        maint::dicState().DicDbConnString = maint::DicConnStringFor(shell::state().DicDbPath);
        db::state().jetCacheFolder = (root.path() / "cache").string();
    }

    static std::string templatePath() {
        return shell::rootFolder() + std::string(shell::files::kToolFolder) + "/DicOrg.mdb";
    }

    // A browser's location read as its window reads it (no settings file:
    // the default in the shared folder), then its opening.
    static std::string openBrowser(Browser b) {
        pricedb::ReadDbLocation(b, [](const shell::LocationSetting&) -> int16_t {
            ADD_FAILURE() << "the location asked for";
            return 1;
        });
        return refusal([b] { pricedb::NewDbConnection(b); });
    }

    // The text of the error `open` raised; "" when it raised none.
    static std::string refusal(const std::function<void()>& open) {
        try {
            open();
        } catch (const vb::PlatformError& e) {
            return e.text();
        }
        return {};
    }

    static std::vector<Opener> openers() {
        const std::string shared = shell::sharedFolder();
        const std::string pack = shell::state().PackDbPath, text = shell::state().DicDbPath;
        const auto none = [] { return false; };
        return {
            {"published prices", shared + "db201910.mdb", pack, true, [] { return openBrowser(Browser::Published); },
             [] { return pricedb::ConnectionOf(Browser::Published).isOpen(); }},
            {"construction prices", shared + "db201910.mdb", text, false,
             [] { return openBrowser(Browser::Construction); },
             [] { return pricedb::ConnectionOf(Browser::Construction).isOpen(); }},
            {"rental rates", shared + "Mdb31.mdb", shared + "gdata.mdb", false,
             [] { return openBrowser(Browser::Rental); },
             [] { return pricedb::ConnectionOf(Browser::Rental).isOpen(); }},
            {"reference prices", shared + "gdata.mdb", shared + "db201910.mdb", false,
             [] { return openBrowser(Browser::Reference); },
             [] { return pricedb::ConnectionOf(Browser::Reference).isOpen(); }},
            {"package database", pack, shared + "db201910.mdb", true, [] { return refusal(pricedb::OpenPackDb); },
             [] { return pricedb::PackDbConnection().isOpen(); }},
            {"text database", text, pack, false, [] { return refusal([] { maint::OpenDicDb(); }); }, none},
            {"text database template", templatePath(), pack, false,
             [text] {
                 // The copy that makes a new text database: what it says, and
                 // no new text database beside the one there.
                 shell::state().DicDbPath = text + ".new";
                 ui::ScriptedDialogs dialogs;
                 dialogs.answer(ui::vbOK);
                 maint::CreateDicDb();
                 shell::state().DicDbPath = text;
                 return dialogs.calls().empty() || dialogs.last().title != "エラー" ? std::string()
                                                                                  : dialogs.last().prompt;
             },
             none},
        };
    }

    // Each of `files` in place of the opener's file in turn: refused in
    // Japanese naming it, nothing kept, nothing written in the root.
    void refusesEach(const Opener& o, const std::vector<std::pair<const char*, std::string>>& files) {
        const std::string sound = bytesOf(o.file);
        for (const auto& [what, bytes] : files) {
            SCOPED_TRACE(std::string(o.name) + ", " + what);
            writeBytes(o.file, bytes);
            const auto before = filesUnder(root.path());
            const std::string said = o.open();
            EXPECT_NE(said, "") << "opened";
            EXPECT_NE(said.find("'" + o.file + "'"), std::string::npos) << said;
            EXPECT_TRUE(inJapanese(said, o.file)) << said;
            EXPECT_FALSE(o.holdsConnection());
            const auto handle = db::state().open.find(fs::weakly_canonical(o.file).string());
            EXPECT_TRUE(handle == db::state().open.end() || handle->second.database.expired());
            const auto after = filesUnder(root.path());
            for (const auto& [path, content] : after)
                if (!before.count(path)) ADD_FAILURE() << "left behind: " << path;
                else if (before.at(path) != content) ADD_FAILURE() << "changed: " << path;
            for (const auto& [path, content] : before)
                if (!after.count(path)) ADD_FAILURE() << "gone: " << path;
        }
        writeBytes(o.file, sound);
    }
};

// Its own kind of file damaged or cut short, another database, no database.
TEST_F(DatabaseOpeners, EachRefusesAFileItCannotUseInJapaneseNamingItAndKeepsNothing) {
    for (const Opener& o : openers()) {
        const std::string sound = bytesOf(o.file);
        refusesEach(o, {
                           {"a table's page zeroed", testsupport::withTablePageZeroed(o.file)},
                           {"cut short", sound.substr(0, sound.size() / 2)},
                           {"another database", bytesOf(o.other)},
                           {"no database", "積算資料\r\n"},
                       });
    }
}

// Where it takes a published Access file: a damaged one, one cut short and
// one of another database (real Access files of the shared fixtures).
TEST_F(DatabaseOpeners, EachThatTakesAPublishedFileRefusesOneItCannotUse) {
    std::string dropped;
    for (const Opener& o : openers())
        if (o.takesJet) dropped += std::string(dropped.empty() ? "" : ", ") + o.name;
    const std::optional<fs::path> jet = testsupport::sharedFixtures("jet");
    if (!jet)
        GTEST_SKIP() << "no fixture folder jet (VARNEL_SHARED_FIXTURES, or shared/fixtures beside the repository): "
                        "a published file damaged, cut short and of another database are not tried on "
                     << dropped;
    const std::string nwind = bytesOf(*jet / "nwind.mdb");
    std::string damaged = bytesOf(*jet / "DateTestDatabase.mdb");
    for (size_t page : {17, 48})
        if (damaged.size() > (page + 1) * 4096)
            std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(page * 4096), 4096, '\0');
    for (const Opener& o : openers()) {
        if (!o.takesJet) continue;
        refusesEach(o, {
                           {"a published file damaged", damaged},
                           {"a published file cut short", nwind.substr(0, nwind.size() / 2)},
                           {"another published database", nwind},
                       });
    }
}

// What may stand at a database's journal, or at its own name, and is no file
// of it: each opener refuses it by name at once (never waiting on a FIFO or
// reading a device, never following a link, not even one at a file the user
// chose), and nothing outside changes.
// The published price database is also taken as a published Access file,
// whose import cache then has the journal.
TEST_F(DatabaseOpeners, EachRefusesWhatIsNoFileAtItsJournalOrItsNameAtOnce) {
    const fs::path outside = root.path() / "outside";
    fs::create_directories(outside);
    writeBytes(outside / "a.txt", "the estimator's own file");
    // Each opener, and the import cache of a published Access file in the
    // published price database's place.
    std::vector<Opener> all = openers();
    const Opener& published = all.front();
    const std::string sqlite = (root.path() / "published.sqlite").string();
    writeBytes(sqlite, bytesOf(published.file));
    Opener imported = published;
    imported.name = "published prices imported";
    all.push_back(imported);
    for (const Opener& o : all) {
        const bool jet = &o == &all.back();
        if (jet) {
            writeBytes(o.file, std::string("\0\1\0\0Standard Jet DB", 19) + std::string(2029, '\0'));
            db::state().jetReader = [sqlite](const std::string&) { return std::make_unique<TablesOf>(sqlite); };
        }
        const std::string engineFile = jet ? db::cachePathFor(fs::weakly_canonical(o.file).string()) : o.file;
        if (jet) refusal(o.open);  // the cache built
        for (const bool atJournal : {true, false}) {
            const fs::path at = atJournal ? fs::path(engineFile + "-journal") : fs::path(o.file);
            for (const testsupport::NotAFile s : {testsupport::NotAFile::Fifo, testsupport::NotAFile::Folder,
                                                  testsupport::NotAFile::Device, testsupport::NotAFile::LinkToFile}) {
                SCOPED_TRACE(std::string(o.name) + ": " + testsupport::nameOf(s) + " at " + at.filename().string());
                const std::string kept = bytesOf(at);
                std::error_code ec;
                fs::remove(at, ec);
                db::state().open.clear();
                testsupport::putNotAFile(s, at, outside / "a.txt");
                const auto outsideBefore = testsupport::treeOf(outside);
                std::string said;
                {
                    const testsupport::WaitGuard guard(std::string(o.name) + " with " + testsupport::nameOf(s), 20);
                    said = o.open();
                }
                EXPECT_TRUE(testsupport::namesAsRefused(said, at.filename().string())) << said;
                EXPECT_FALSE(o.holdsConnection());
                EXPECT_EQ(testsupport::treeOf(outside), outsideBefore);
                fs::remove_all(at, ec);
                if (!atJournal) writeBytes(at, kept);
            }
        }
        db::state().jetReader = nullptr;
    }
}

// A statement that changes what a database of the program holds: its
// prices, its rental rates, its words.
std::string changeOf(const std::string& file, int round = 1) {
    const std::string name = fs::path(file).filename().string();
    const std::string times = std::to_string(round + 1);
    if (name == "db201910.mdb") return "UPDATE 単価 SET 価格 = 価格 * " + times;
    if (name == "Mdb31.mdb") return "UPDATE 損料 SET c28 = '" + times + "'";
    if (name == "gdata.mdb") return "UPDATE 単価1 SET 単価 = 単価 * " + times;
    if (name == shell::files::kPackDb) return "UPDATE 標準単価 SET 標準単価 = 標準単価 * " + times;
    return "INSERT INTO 種別 (文字, 読み) VALUES ('ZZTEST" + times + "', 'ず')";
}

// A link at the name of every database a window opens, leading to a copy of
// that database outside: refused by name, nothing written through it (the
// text database's word added on Enter included), the copy's bytes kept.
TEST_F(DatabaseOpeners, EachRefusesALinkAtItsNameAndTheFileItLeadsToKeepsItsBytes) {
    const fs::path outside = root.path() / "outside";
    fs::create_directories(outside);
    for (const Opener& o : openers()) {
        SCOPED_TRACE(o.name);
        const fs::path at(o.file);
        const fs::path target = outside / at.filename();
        fs::rename(at, target);
        fs::create_symlink(target, at);
        db::state().open.clear();
        const auto before = testsupport::treeOf(outside);
        std::string said = o.open();
        if (o.file == shell::state().DicDbPath) {
            // Enter in a name box adds the word typed.
            try {
                maint::AddDicWord(maint::OpenDicDb(), "種別", "ZZTEST");
                said += " (written)";
            } catch (const vb::PlatformError& e) {
                EXPECT_EQ(e.text(), said);
            }
        }
        EXPECT_TRUE(testsupport::namesAsRefused(said, at.filename().string())) << said;
        EXPECT_FALSE(o.holdsConnection());
        EXPECT_TRUE(testsupport::treeOf(outside) == before) << "the file the link leads to changed";
        fs::remove(at);
        fs::rename(target, at);
    }
}

// Beside every database a window opens, what another database, a colleague
// or a changed copy of the same database left at its journal's or its
// write-ahead log's name: a published database (only read) and a database
// the program writes alike never change, and the stranger is refused by
// name, naming it, and kept byte for byte.
TEST_F(DatabaseOpeners, EachRefusesAStrangerBesideItsDatabaseAndKeepsBoth) {
    const fs::path work = root.path() / "work";
    fs::create_directories(work);
    for (const Opener& o : openers()) {
        const struct {
            const char* what;
            const char* suffix;
            std::string bytes;
        } strays[] = {
            {"a colleague's text", "-journal", "単価の控え\r\n"},
            {"a colleague's text", "-wal", "単価の控え\r\n"},
            {"another database's journal", "-journal",
             testsupport::stoppedWriteJournal(o.other, work, changeOf(o.other))},
            {"a journal of a changed copy", "-journal",
             testsupport::stoppedWriteJournal(o.file, work, changeOf(o.file, 2), changeOf(o.file))},
            {"another database's log", "-wal", testsupport::logOf(o.other, work, changeOf(o.other))},
        };
        const std::string kept = bytesOf(o.file);
        const fs::path folder = fs::path(o.file).parent_path();
        for (const auto& s : strays) {
            SCOPED_TRACE(std::string(o.name) + ", " + s.what + " at " + s.suffix);
            const fs::path at = o.file + s.suffix;
            writeBytes(at, s.bytes);
            db::state().open.clear();
            const auto before = testsupport::treeOf(folder);
            const std::string said = o.open();
            EXPECT_TRUE(testsupport::namesAsRefused(said, at.filename().string())) << said;
            EXPECT_FALSE(o.holdsConnection());
            EXPECT_TRUE(bytesOf(o.file) == kept) << "the database changed";
            EXPECT_TRUE(bytesOf(at) == s.bytes) << "the stranger changed";
            EXPECT_TRUE(testsupport::treeOf(folder) == before) << "a file beside the database changed";
            fs::remove(at);
        }
    }
}

// At the journal's name of every database a window opens (the package
// database and the text database, which the program writes, the word
// database's template and the published prices, which it only reads), a
// journal that holds nothing to play back but names another file at its end,
// as the engine names a super-journal, which it removes after playing the
// journal back: a colleague's file outside the data area, a published price
// database and the area's basic price master. Each opening refuses the
// journal by name; the journal, the file it names and the database keep
// their bytes.
TEST_F(DatabaseOpeners, EachRefusesAJournalNamingAnotherFileAndKeepsEveryFile) {
    const fs::path outside = root.path() / "outside";
    writeBytes(outside / "見積メモ.txt", "単価の控え\r\n");
    writeBytes(area.path() / "nM-DATA.mas", std::string(4 * 256, '\x01'));
    const fs::path named[] = {outside / "見積メモ.txt", fs::path(shell::sharedFolder()) / "db201910.mdb",
                              area.path() / "nM-DATA.mas"};
    for (const Opener& o : openers()) {
        const fs::path at = o.file + "-journal";
        const std::string kept = bytesOf(o.file);
        for (const fs::path& victim : named) {
            SCOPED_TRACE(std::string(o.name) + ", a journal naming " + victim.string());
            const std::string victimBytes = bytesOf(victim);
            const std::string journal = testsupport::namingAtItsEnd(testsupport::journalOfNoRecords(o.file), victim.string());
            writeBytes(at, journal);
            db::state().open.clear();
            const std::string said = o.open();
            EXPECT_TRUE(testsupport::namesAsRefused(said, at.filename().string())) << said;
            EXPECT_FALSE(o.holdsConnection());
            EXPECT_TRUE(fs::exists(victim) && bytesOf(victim) == victimBytes) << "the file the journal names changed";
            EXPECT_TRUE(bytesOf(at) == journal) << "the journal changed";
            EXPECT_TRUE(bytesOf(o.file) == kept) << "the database changed";
            fs::remove(at);
        }
    }
}

// A journal made of the database's own page 1, its change counter one
// lower, with a size before of one page, beside every database a window
// opens: it passes for page 1 as it was just before a write, and played back
// it would cut the database (the text database of 20,480 bytes, the package
// database of 49,152) to its first page. Each opening refuses it by name,
// saying what the user may do; the journal and the database keep their bytes.
TEST_F(DatabaseOpeners, EachRefusesAJournalThatWouldCutItsDatabaseToOnePageAndKeepsBoth) {
    for (const Opener& o : openers()) {
        SCOPED_TRACE(o.name);
        const fs::path at = o.file + "-journal";
        const std::string kept = bytesOf(o.file);
        ASSERT_GT(kept.size(), 4096u) << "a database of one page shows nothing";
        const std::string journal = testsupport::journalCuttingToOnePage(o.file);
        writeBytes(at, journal);
        db::state().open.clear();
        const std::string said = o.open();
        EXPECT_TRUE(testsupport::namesAsRefused(said, at.filename().string())) << said;
        EXPECT_NE(said.find("別のフォルダーへ移してから、開きなおしてください"), std::string::npos) << said;
        EXPECT_FALSE(o.holdsConnection());
        EXPECT_TRUE(bytesOf(at) == journal) << "the journal changed";
        EXPECT_TRUE(bytesOf(o.file) == kept) << "the database changed";
        fs::remove(at);
    }
}

// The database's own journal of a write stopped before it reached the
// database (every page it holds the database's as it is now) beside every
// database a window opens: the windows that only read (the price browsers,
// the copy of the word database's template) open their database for reading
// and take nothing from beside it, refusing the journal by name and keeping
// it; those that write (the package window, the text database) take it as
// their own, and the engine removes it. No database changes.
TEST_F(DatabaseOpeners, OnlyThoseThatWriteTakeTheDatabasesOwnJournal) {
    const fs::path work = root.path() / "work";
    fs::create_directories(work);
    for (const Opener& o : openers()) {
        const bool writes = o.file == shell::state().PackDbPath || o.file == shell::state().DicDbPath;
        SCOPED_TRACE(std::string(o.name) + (writes ? ", which writes" : ", which only reads"));
        const fs::path at = o.file + "-journal";
        const std::string kept = bytesOf(o.file);
        const std::string journal = testsupport::stoppedWriteJournal(o.file, work, changeOf(o.file));
        writeBytes(at, journal);
        db::state().open.clear();
        const std::string said = o.open();
        if (writes) {
            EXPECT_EQ(said, "");
            EXPECT_FALSE(fs::exists(at)) << "the journal was not taken";
        } else {
            EXPECT_TRUE(testsupport::namesAsRefused(said, at.filename().string())) << said;
            EXPECT_FALSE(o.holdsConnection());
            EXPECT_TRUE(bytesOf(at) == journal) << "the journal changed";
        }
        EXPECT_TRUE(bytesOf(o.file) == kept) << "the database changed";
        std::error_code ec;
        fs::remove(at, ec);
    }
}

}  // namespace database_openers_test
