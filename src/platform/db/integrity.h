#pragma once
// Proves a database whole before the program relies on it. The engine reads
// a page only when a statement reaches it, so a file whose class table reads
// could still hold a damaged price table that fails only when the user opens
// a class; the check reads every page at once. Connection::open runs it on
// every file it opens, whichever window asks.
//
// The verdict is kept (state().verdicts) while the file's stamp (device,
// inode, size, modification time: file_stamp.h) stays the same, so a file
// is read whole at its first opening and again only once it changed; a
// damaged file is refused again from its verdict without being read.
#include <string>
#include <vector>

namespace db::detail {

class Database;

// The engine's check of every page of `database`'s file, unless a verdict
// on the file as it is now is kept. A damaged file raises -2147467259 naming
// database.source().
void checkPages(const Database& database);

// Reads every row and column of each of `sources` (tables or saved queries,
// in order) that was not read whole from the file as it is now. A missing
// source raises as a statement on it does (0x80040E37, naming it and the
// file); a damaged one as checkPages.
void readSources(const Database& database, const std::vector<std::string>& sources);

}  // namespace db::detail
