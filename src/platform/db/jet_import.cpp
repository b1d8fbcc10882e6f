#include "platform/db/jet_import.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include "platform/db/build_file.h"
#include "platform/db/child_run.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/file_stamp.h"
#include "platform/db/fnv_hash.h"
#include "platform/db/integrity.h"
#include "platform/db/mdb_reader.h"
#include "platform/db/sql_text.h"
#include "platform/db/state.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "platform/vb/skip.h"

namespace db {

namespace fs = std::filesystem;

namespace {

// Raised to a new value whenever the cache layout changes, so old caches are rebuilt.
constexpr const char* kCacheFormat = "2";
constexpr const char* kMetaTable = "__import_meta";

std::string declaredType(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer: return "INTEGER";
    case ColumnKind::Real: return "REAL";
    case ColumnKind::Text: break;
    }
    return "TEXT COLLATE NOCASE";
}

// The declared type of a query column, from the type of the column it reads.
std::string declaredTypeOf(const char* decl) {
    if (!decl) return "";
    std::string d(decl);
    for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (d.find("INT") != std::string::npos) return "INTEGER";
    if (d.find("REAL") != std::string::npos || d.find("FLOA") != std::string::npos ||
        d.find("DOUB") != std::string::npos)
        return "REAL";
    if (d.find("TEXT") != std::string::npos || d.find("CHAR") != std::string::npos) return "TEXT COLLATE NOCASE";
    return "";
}

bool isRowKey(const std::string& column, const std::vector<std::string>& rowKeys) {
    for (const auto& k : rowKeys)
        if (sameName(column, k)) return true;
    return false;
}

void importTable(detail::Database& out, JetSource& source, const ImportTable& t, int& indexNumber,
                 const std::vector<std::string>& rowKeys) {
    std::string cols, marks;
    bool keyed = false;
    for (const auto& c : t.columns) {
        if (!cols.empty()) {
            cols += ", ";
            marks += ", ";
        }
        // One whole-number key column per table becomes the row id, numbered
        // by the engine for rows added later.
        const bool key = !keyed && c.kind == ColumnKind::Integer && isRowKey(c.name, rowKeys);
        keyed = keyed || key;
        cols += quoteName(c.name) + " " + (key ? std::string("INTEGER PRIMARY KEY") : declaredType(c.kind));
        marks += "?";
    }
    out.execute("CREATE TABLE " + quoteName(t.name) + " (" + cols + ")");
    detail::Statement insert(out, "INSERT INTO " + quoteName(t.name) + " VALUES (" + marks + ")");
    source.readRows(t, [&](const std::vector<Value>& row) {
        insert.bind(row);
        while (insert.step()) {
        }
    });
    for (const auto& index : t.indexes) {
        std::string keys;
        for (const auto& k : index) keys += (keys.empty() ? "" : ", ") + quoteName(k);
        if (keys.empty()) continue;
        out.execute("CREATE INDEX " + quoteName("__index" + std::to_string(++indexNumber)) + " ON " +
                    quoteName(t.name) + " (" + keys + ")");
    }
}

// Saved queries are written for the published engine. A few of its words
// mean something else to SQLite, which would run the query and yield wrong
// rows: "&" joins texts (a bitwise and in SQLite), LIKE takes "*" and "?" as
// wildcards, True is -1 (1 in SQLite), and Format, Round, Date and Time are
// functions of both with other results. Such a query is left out.
bool readsDifferently(const std::string& sql) {
    char closing = 0;
    std::string word;
    auto ends = [&] {
        std::string w = word;
        word.clear();
        for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const char* reserved : {"LIKE", "TRUE", "FALSE", "FORMAT", "ROUND", "DATE", "TIME"})
            if (w == reserved) return true;
        return false;
    };
    for (char c : sql) {
        if (closing) {
            if (c == closing) closing = 0;
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
            continue;
        }
        if (ends()) return true;
        if (c == '\'' || c == '"') closing = c;
        else if (c == '[') closing = ']';
        else if (c == '&') return true;
    }
    return ends();
}

// Whether the engine's failure `rc` (a primary code) was the query's own: a
// text SQLite does not read, a function or column it lacks, a value it cannot
// take. Anything else (a full disk, a read error, a damaged page, a stop) is
// the import's, and fails it.
bool queryCannotRun(int rc) {
    return rc == SQLITE_ERROR || rc == SQLITE_MISMATCH || rc == SQLITE_RANGE || rc == SQLITE_TOOBIG ||
           rc == SQLITE_CONSTRAINT;
}

// Runs the saved query through a temporary view and keeps its rows as a table.
bool importQuery(detail::Database& out, const SavedQuery& q) {
    if (readsDifferently(q.selectSql)) return false;
    bool created = false;
    try {
        out.execute("CREATE TEMP VIEW __query AS " + q.selectSql);
        std::string cols;
        {
            detail::Statement probe(out, "SELECT * FROM temp.__query");
            for (int i = 0; i < probe.columnCount(); ++i) {
                std::string type = declaredTypeOf(sqlite3_column_decltype(probe.get(), i));
                cols += (cols.empty() ? "" : ", ") + quoteName(sqlite3_column_name(probe.get(), i)) +
                        (type.empty() ? "" : " " + type);
            }
        }
        out.execute("CREATE TABLE " + quoteName(q.name) + " (" + cols + ")");
        created = true;
        out.execute("INSERT INTO " + quoteName(q.name) + " SELECT * FROM temp.__query");
        out.execute("DROP VIEW temp.__query");
        return true;
    } catch (const vb::PlatformError& e) {
        if (!queryCannotRun(out.lastFailure()) || vb::refusedByName(e)) throw;
        sqlite3_exec(out.handle(), "DROP VIEW IF EXISTS temp.__query", nullptr, nullptr, nullptr);
        if (created)  // never a table of the same name that was imported before
            sqlite3_exec(out.handle(), ("DROP TABLE " + quoteName(q.name)).c_str(), nullptr, nullptr, nullptr);
        return false;
    }
}

struct SourceStamp {
    std::string path;
    FileStamp file;
};

SourceStamp stampOfSource(const std::string& source) {
    const std::optional<FileStamp> stamp = stampOf(source);
    if (!stamp)
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (ファイル '" + source + "' が見つかりません。)");
    return {source, *stamp};
}

// What the cache records of the source it was built from.
std::vector<std::pair<std::string, std::string>> metaOf(const SourceStamp& stamp) {
    return {{"format", kCacheFormat},
            {"source", stamp.path},
            {"file", stamp.file.fileText()},
            {"size", stamp.file.sizeText()},
            {"mtime", stamp.file.mtimeText()},
            {"ctime", stamp.file.ctimeText()}};
}

// The cache was built from the source as it is now, and its own pages are
// sound (checked once while the cache stays unchanged): a cache damaged on
// disk is built again from the published file rather than refused for it.
bool cacheMatches(const std::string& cache, const SourceStamp& stamp) {
    std::error_code ec;
    if (!fs::is_regular_file(cache, ec)) return false;
    try {
        detail::Database db(cache, true, stamp.path);
        detail::Statement st(db, std::string("SELECT key, value FROM ") + quoteName(kMetaTable));
        st.bind({});
        std::map<std::string, std::string> recorded;
        while (st.step()) recorded[st.column(0).toText()] = st.column(1).toText();
        for (const auto& [key, value] : metaOf(stamp))
            if (recorded[key] != value) return false;
        if (state().checkFiles) detail::prove(db);
        return true;
    } catch (const vb::PlatformError& e) {
        if (e.number() == vb::err::UserInterrupt) throw;  // the user stopped its check: nothing is built
        // What stands beside it (a FIFO at its journal's name) would refuse
        // a new one as well.
        if (vb::refusedByName(e)) throw;
        return false;  // unreadable, damaged or from an older layout: build it again
    }
}

// The import cannot write its cache where the caches are kept.
std::string cacheFailure(const std::string& source, const std::string& cache) {
    return vb::errorText(err::Unspecified) + " (データベース '" + source + "' を読み込む作業用のファイル '" + cache +
           "' を作れません。)";
}

std::string cacheFolder() {
    if (!state().jetCacheFolder.empty()) return state().jetCacheFolder;
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/varnel/jet";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/varnel/jet";
    return (fs::temp_directory_path() / "varnel-jet").string();
}

// A source that tells the watchdog of the child it is read in that the
// reading moves on: at every table, row and the queries. Once the queries are
// read the file is no longer touched, and SQLite running them is not watched.
class WatchedSource : public JetSource {
public:
    WatchedSource(JetSource& inner, detail::Watchdog& watchdog) : inner_(inner), watchdog_(watchdog) {}
    std::vector<ImportTable> tables() override {
        watchdog_.alive();
        return inner_.tables();
    }
    void readRows(const ImportTable& table, const std::function<void(const std::vector<Value>&)>& row) override {
        watchdog_.alive();
        inner_.readRows(table, [&](const std::vector<Value>& values) {
            watchdog_.alive();
            row(values);
        });
    }
    std::vector<SavedQuery> queries() override {
        watchdog_.alive();
        std::vector<SavedQuery> out = inner_.queries();
        watchdog_.stop();
        return out;
    }

private:
    JetSource& inner_;
    detail::Watchdog& watchdog_;
};

// Builds `target` from `source` through the mdbtools reader in a child
// process; a child that crashed or stalled was stopped by the file's damage,
// one killed from outside (by the user or the system) was only stopped.
void importInChild(const std::string& source, const std::string& target, const std::vector<std::string>& rowKeys) {
    const detail::ChildEnd end = detail::runInChild(
        [&](detail::Watchdog& watchdog) {
            auto reader = openMdbFile(source);
            WatchedSource watched(*reader, watchdog);
            buildCache(watched, target, rowKeys);
        },
        state().jetStallSeconds, state().jetMemoryAllowance);
    if (end == detail::ChildEnd::OutOfMemory)
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (データベース '" + source +
                                    "' が壊れています: 読むのに上限の " +
                                    std::to_string(state().jetMemoryAllowance >> 20) + " MB を超えるメモリが要ります。)");
    if (end == detail::ChildEnd::Stopped) throw detail::engineError(SQLITE_INTERRUPT, {}, source);
    if (end != detail::ChildEnd::Done)
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (データベース '" + source + "' が壊れています。)");
}

// The number a failure of the import keeps: a missing table's, a full disk's
// and a refusal by name (the door's) are said as they are; anything else
// refuses the file.
int keptNumber(const vb::PlatformError& e) {
    if (e.number() == err::NoSuchObject || e.number() == vb::err::DiskFull || vb::refusedByName(e)) return e.number();
    return err::Unspecified;
}

}  // namespace

void buildCache(JetSource& source, const std::string& target, const std::vector<std::string>& rowKeys) {
    // An empty file is an empty database.
    ::close(vb::door::openFile(target, O_WRONLY | O_CREAT | O_TRUNC, vb::door::Use::Write));
    detail::Database out(target, false);
    out.execute("PRAGMA journal_mode = OFF");
    out.execute("PRAGMA synchronous = OFF");
    // Without a journal nothing is played back into the file, which a
    // stopped build leaves to be removed whole: pages may go to the file as
    // the cache fills, and a large file is imported in bounded memory.
    out.execute("PRAGMA cache_spill = ON");
    out.execute("BEGIN");
    int indexNumber = 0;
    for (const auto& t : source.tables()) importTable(out, source, t, indexNumber, rowKeys);
    out.execute("COMMIT");
    for (const auto& q : source.queries()) importQuery(out, q);
}

std::string cachePathFor(const std::string& source) {
    return cacheFolder() + "/" + fs::path(source).filename().string() + "-" + detail::fnv1aHex(source) + ".sqlite";
}

namespace {

// A file of the cache that did not come out whole goes; one that cannot go
// is found again by the stamp check of the next opening.
void removeBuilt(const std::string& path) {
    vb::trySkip([&] { vb::removeFileIfThere(path); });
}

}  // namespace

void importJetFile(const std::string& source, const std::string& target, const std::vector<std::string>& rowKeys,
                   const std::vector<std::string>& required) {
    try {
        if (state().jetReader) {
            // A test's reader, in this process: the file is looked at through
            // the door as the mdbtools reader looks at it.
            ::close(vb::door::openFile(source, O_RDONLY | O_NOFOLLOW, vb::door::Use::Read));
            auto reader = state().jetReader(source);
            buildCache(*reader, target, rowKeys);
        } else {
            importInChild(source, target, rowKeys);
        }
        detail::Database out(target, true, source);
        for (const std::string& table : required) detail::Statement(out, "SELECT * FROM " + quoteName(table));
    } catch (const vb::PlatformError& e) {
        removeBuilt(target);
        raise(keptNumber(e), e.text());
    } catch (const std::exception&) {
        removeBuilt(target);
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (データベース '" + source + "' を読み込めません。)");
    }
}

std::string jetCacheFor(const std::string& source, const std::vector<std::string>& required) {
    const SourceStamp stamp = stampOfSource(source);
    const std::string cache = cachePathFor(source);
    const fs::path cacheFile(cache);
    // What an import killed with the program left beside the cache goes at
    // the next opening, whether or not the cache is built again (a build
    // removes it as it starts).
    if (cacheMatches(cache, stamp)) {
        removeAbandonedBuilds(cacheFile.parent_path().string(), cacheFile.filename().string() + ".tmp");
        return cache;
    }

    try {
        vb::mkDirs(cacheFile.parent_path().string());
    } catch (const vb::PlatformError&) {
        // The folder's absence fails the file's making below.
    }
    // A name of its own for every build: events run while the file is read,
    // and what they start may build the same cache meanwhile.
    std::optional<BuildFile> build;
    try {
        build.emplace(cacheFile.parent_path().string(), cacheFile.filename().string() + ".tmp");
    } catch (const vb::PlatformError& e) {
        if (keptNumber(e) != err::Unspecified) throw;
        raise(err::Unspecified, cacheFailure(source, cache));
    }
    const std::string& temp = build->path();
    importJetFile(source, temp, {}, required);
    try {
        detail::Database out(temp, false, source);
        out.execute(std::string("CREATE TABLE ") + quoteName(kMetaTable) + " (key TEXT PRIMARY KEY, value TEXT)");
        for (const auto& [k, v] : metaOf(stamp))
            out.execute("INSERT INTO " + quoteName(kMetaTable) + " VALUES (?, ?)", {Value(k), Value(v)});
    } catch (const vb::PlatformError& e) {
        removeBuilt(temp);
        raise(keptNumber(e), e.text());
    }
    try {
        vb::renameFileOver(temp, cache);
    } catch (const vb::PlatformError& e) {
        removeBuilt(temp);
        // Something other than a file at the cache's name is named.
        if (vb::refusedByName(e)) throw;
        raise(err::Unspecified, cacheFailure(source, cache));
    }
    return cache;
}

}  // namespace db
