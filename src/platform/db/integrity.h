#pragma once
// Proves a database whole before the program relies on it. The engine reads
// a page only when a statement reaches it, so a file whose class table reads
// could still hold a damaged price table that fails only when the user opens
// a class; the check reads every page at once. Connection::open runs it on
// every file it opens, whichever window asks.
//
// The verdict is kept (state().verdicts) while the file's whole stamp
// (device, inode, size, modification and change time: file_stamp.h) stays
// the same, and only for a file on a local file system; so such a file is
// read whole at its first opening and again only once it changed, and a
// damaged file is refused again from its verdict without being read. A file
// on a network share is checked at every opening. The sound verdicts are
// also kept across sessions (verdict_store.h).
//
// The check reads through a connection of its own; one that lasts longer
// than state().checkWindowAfter (half a second) shows a progress window
// (vb::ProgressWindow) naming the file, with 中止.
#include <string>
#include <vector>

namespace db::detail {

class Database;

// Proves the file of `database` usable: the engine's check of every page,
// then every row of each of `sources` (tables or saved queries, in order)
// read, each step skipped where the verdict on the file as it is now says
// it was done. A damaged file raises -2147467259 naming database.source()
// (also when the kept verdict says so); a missing source raises as a
// statement on it does (0x80040E37, naming it and the file); a check the
// user stopped raises 18 (vb::err::UserInterrupt) naming the file, and what
// it had proven before the stop is kept.
void prove(const Database& database, const std::vector<std::string>& sources = {});

}  // namespace db::detail
