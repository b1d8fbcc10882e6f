#include "platform/db/connection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/file_kind.h"
#include "platform/db/file_stamp.h"
#include "platform/db/integrity.h"
#include "platform/db/jet_import.h"
#include "platform/db/state.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/reset_registry.h"

namespace db {

State& state() {
    static State s;
    return s;
}

// No database open, the default import cache and reader.
const vb::ResetRegistration resetState{[] { state().reset(); }};

namespace {

// The path with its folder resolved and its own name kept: a link at the
// name is never followed to the file it leads to.
std::string canonicalOf(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(path, ec);
    if (ec || !whole.has_filename()) return path;
    const auto folder = std::filesystem::weakly_canonical(whole.parent_path(), ec);
    return ec ? path : (folder / whole.filename()).string();
}

}  // namespace

void createDatabase(const std::string& path) {
    ::close(vb::door::openFile(path, O_WRONLY | O_CREAT | O_EXCL, vb::door::Use::Write));
    try {
        detail::Database db(path, false);
        db.execute("PRAGMA user_version = 0");  // writes the header, so the file reads as a database
    } catch (...) {
        try {
            vb::door::removeFile(path);
        } catch (const vb::PlatformError&) {
            // The error that failed the database is the one reported.
        }
        throw;
    }
}

void Connection::open(const std::string& connectionString, const std::vector<std::string>& sources, Access access) {
    close();
    const std::string source = dataSourceOf(connectionString);
    if (source.empty()) raise(err::Unspecified, vb::errorText(err::Unspecified));
    const std::string host = vb::resolveExisting(vb::hostPath(source));

    // The file is looked at under the very name the engine opens: its
    // folders resolved, its own name kept, so that a link put at the name
    // is refused here as it is there, never followed to what it leads to.
    const std::string key = canonicalOf(host);
    const FileKind kind = fileKindOf(key);
    if (kind == FileKind::Missing)
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (ファイル '" + source + "' が見つかりません。)");
    if (kind == FileKind::Unknown)
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (データベース形式 '" + source + "' を認識できません。)");

    // A file replaced on disk (a restored backup, a new copy of the
    // template, a newer published edition) gets a new engine handle instead
    // of the one still bound to the old file. A SQLite file changes size and
    // time with every write of its own, so only which file it is counts; a
    // published file is the same while its size and time are. A handle
    // opened for reading is not shared with a connection that writes, nor
    // the other way round.
    const FileStamp stamp = stampOf(key).value_or(FileStamp{});
    const bool readOnly = kind != FileKind::SQLite || access == Access::Read;
    const auto known = state().open.find(key);
    std::shared_ptr<detail::Database> shared;
    if (known != state().open.end() &&
        (kind == FileKind::SQLite ? known->second.stamp.sameFile(stamp) : known->second.stamp == stamp))
        shared = known->second.database.lock();
    if (shared && shared->readOnly() != readOnly) shared.reset();
    if (!shared) {
        if (kind == FileKind::SQLite) shared = std::make_shared<detail::Database>(key, readOnly, host);
        else shared = std::make_shared<detail::Database>(jetCacheFor(key, sources), true, host);
    }
    if (state().checkFiles) detail::prove(*shared, sources);
    // Kept only once proven: a refused file leaves no handle behind.
    state().open[key] = {shared, stamp};
    db_ = std::move(shared);
    path_ = host;
}

void Connection::close() {
    db_.reset();
    path_.clear();
}

bool Connection::readOnly() const { return db_ && db_->readOnly(); }

void Connection::execute(const std::string& sql, const std::vector<Value>& params) {
    if (!db_) raise(err::ObjectClosed, errorText(err::ObjectClosed));
    db_->execute(sql, params);
}

}  // namespace db
