#pragma once
// Which engine a database file belongs to, told by its first bytes.
#include <string>

namespace db {

enum class FileKind {
    Missing,   // no such file (or not a regular file)
    SQLite,    // "SQLite format 3\0" at offset 0: the databases the program writes
    Jet,       // "Standard Jet DB" / "Standard ACE DB" at offset 4: published databases
    Unknown,   // anything else
};

// Reads the header of the file at `path` (a host path).
FileKind fileKindOf(const std::string& path);

}  // namespace db
