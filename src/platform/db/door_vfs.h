#pragma once
// The engine's files through the door. SQLite opens a database, its journal
// and its temporary files itself, by their names; every connection of the
// program opens them through this file layer (an SQLite VFS over the
// system's "unix" one, whose open is the door's, vb/door.h). So a FIFO, a
// folder, a device or a link at a database's or a journal's name is refused
// by name at once and never waited on or followed (the layer keeps a
// database's own name as it makes its full name, where the unix layer would
// resolve a link there), nor is a journal with another name written through;
// what the door refused is kept, so that the failure the engine then reports
// names it.
//
// The engine plays back whatever journal it finds beside a database it may
// write, removes it after, and reads a write-ahead log it finds beside any
// database. So the layer judges what stands at those names as the engine
// looks for it and as it opens it (journal_check.h): beside a database
// opened for reading only anything there, and beside one it writes a log or
// anything but a journal that holds nothing to play back or is the
// database's own, is refused by name and kept as it is (a journal that names
// another file at its end, a super-journal, is never the program's); a
// journal another writer holds the database's lock for is live, and left to
// it; and the engine removes nothing but a journal of an open database, and
// that only while it is the very file (device and inode) the layer made or
// judged the database's own.
#include <sys/stat.h>

#include <functional>
#include <string>

namespace db::detail {

// The name of the file layer (the `zVfs` of sqlite3_open_v2), registered at
// its first use.
const char* doorVfs();

// The door's text for what it refused on this thread since the last
// forgetRefusal ("" when nothing): the reason the engine could not open a
// file.
const std::string& refusal();
void forgetRefusal();

// The door's text for a main database that was opened for reading only
// because writing it would change another name's file (a second hard link),
// taken once after each opening ("" when there was none).
std::string takeReadOnlyReason();

// The text of a refusal of what stands at `path`, a database's journal or
// log, as looked at just now (`st`): "FOLDER/ の NAME は…". A plain file
// there may hold the only copy of pages that make a database whole again,
// so the words never ask for it to be removed; `own` (the database's own
// journal of a stopped write, beside a database opened for reading only)
// says that it holds them.
std::string besideRefusalText(const std::string& path, const struct stat& st, bool own);

// Tests: called with the file's name before each change the engine makes to
// one of its files (a write, a truncation, a flush to disk or a removal), so
// that a test can end the process there and see what a write stopped at that
// point leaves. Nothing: none.
void setBeforeEngineChangeForTest(std::function<void(const std::string& file)> hook);

}  // namespace db::detail
