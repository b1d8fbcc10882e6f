#pragma once
// The engine handle behind connections: one open SQLite database file,
// shared by every connection to the same path, and a statement wrapper that
// binds values and reads rows. Engine failures become PlatformErrors here.
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

// The program's error for the engine's failure `rc` (an extended result
// code) with the engine's text `engineText`, on the file the user chose,
// `file`: said in Japanese and naming the file, whatever the code. A missing
// table or query raises 0x80040E37 and a write to a read-only database
// NotUpdatable, as the published engine does; a disk (or the user's share of
// it) that is full, the engine's FULL or a write the system refused with
// `systemErrno` ENOSPC, EDQUOT or EFBIG, the runtime's 61 with its own text;
// every other failure -2147467259.
vb::PlatformError engineError(int rc, const std::string& engineText, const std::string& file, int systemErrno = 0);

class Database {
public:
    // Opens an existing SQLite file; `readOnly` opens it for reading only.
    // `source` is the file the user chose, named in the messages (the
    // published file of an import cache; empty: `file` itself). `vfs` names
    // the engine's file layer (none: the door's, door_vfs.h; the check's is
    // watched_reads.h, over the door's). Failures raise as errorOf says.
    Database(const std::string& file, bool readOnly, const std::string& source = {}, const char* vfs = nullptr);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    bool readOnly() const { return readOnly_; }
    const std::string& file() const { return file_; }
    const std::string& source() const { return source_; }

    // Runs a statement that returns no rows.
    void execute(const std::string& sql, const std::vector<Value>& params = {});

    // Raises errorOf for the engine's last failure (code `rc`).
    [[noreturn]] void fail(int rc) const;
    // The primary code of the last failure fail() raised (0 when none).
    int lastFailure() const { return lastFailure_; }

private:
    // The error for the engine's failure `rc`: what the door refused while
    // the engine opened its files (door_vfs.h), named as the door names it
    // (75); a journal beside a database opened for reading only, which the
    // engine would have to play back, named as another's file; a write to a
    // database kept for reading only because it has another name, named
    // so; anything else as engineError says.
    vb::PlatformError errorOf(int rc) const;

    sqlite3* db_ = nullptr;
    bool readOnly_;
    std::string file_;
    std::string source_;
    std::string writeRefused_;  // why a database opened for writing can only be read ("" when it can be written)
    mutable int lastFailure_ = 0;
};

class Statement {
public:
    // Prepares `sql`; raises as Database::fail does.
    Statement(const Database& db, const std::string& sql);
    // Prepares without raising; valid() tells whether it worked.
    Statement(const Database& db, const std::string& sql, std::nothrow_t);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(const std::vector<Value>& params);
    bool step();  // true while a row is ready; raises on failure
    int columnCount() const;
    Value column(int i) const;

private:
    const Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace db::detail
