#pragma once
// Which engine a database file belongs to, told by its first bytes.
#include <string>

namespace db {

enum class FileKind {
    Missing,  // no such file (or one that cannot be opened)
    SQLite,   // "SQLite format 3\0" at offset 0: the databases the program writes
    Jet,      // "Standard Jet DB" / "Standard ACE DB" at offset 4: published databases
    Unknown,  // anything else
};

// Reads the header of the file at `path` (a host path), opened through the
// door's read check without following a link: a link, a FIFO, a folder, a
// device or anything else that is no plain file raises the door's refusal
// naming it (75) at once.
FileKind fileKindOf(const std::string& path);

}  // namespace db
