#pragma once
// A connection to one database file. Connections to the same file share
// one engine handle, so a statement written through one is seen by every
// other at once. Files the program writes are SQLite files; a published
// Jet (.mdb) file is imported into a cache on first use and opened read-only.
// Whatever the file, opening it checks it first.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace db {

namespace detail { class Database; }

// Creates a new, empty database file at `path` (a host path), to be filled
// with tables through a connection. An existing file is left alone and
// raises 58 (file already exists); other failures raise their file errors.
void createDatabase(const std::string& path);

// What a connection is for. A database the program only reads is opened
// for reading: the engine then neither writes it nor plays back into it
// anything that stands beside it (a journal there is refused by name).
enum class Access { Read, Write };

class Connection {
public:
    Connection() = default;
    ~Connection() = default;
    Connection(Connection&&) = default;
    Connection& operator=(Connection&&) = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the database named by a connection string
    // ("Provider=…;Data Source=<path>") or by a bare path; Windows-style
    // paths are accepted. A connection that is open is closed first.
    // The database is opened by the name it has: a link at that name (or
    // anything else that is no plain file) is refused by name (75), never
    // followed. It is opened for `access`; a published Jet file is always
    // read only. The file is proven before the connection is kept
    // (integrity.h): every page of it sound, and every row of each of
    // `sources` (the tables and queries the caller will read) readable. A
    // missing, unreadable, unrecognised or damaged file raises -2147467259, a
    // missing source 0x80040E37, each with a message naming the file; the
    // connection then stays closed.
    void open(const std::string& connectionString, const std::vector<std::string>& sources = {},
              Access access = Access::Write);

    // Closing a connection that is not open is ignored.
    void close();

    bool isOpen() const { return db_ != nullptr; }
    // True for databases opened for reading: every write raises NotUpdatable.
    bool readOnly() const;
    // The host path of the database file as opened.
    const std::string& path() const { return path_; }

    // Runs a statement that returns no rows; values are bound to its "?"
    // in order.
    void execute(const std::string& sql, const std::vector<Value>& params = {});

    const std::shared_ptr<detail::Database>& database() const { return db_; }

private:
    std::shared_ptr<detail::Database> db_;
    std::string path_;
};

}  // namespace db
