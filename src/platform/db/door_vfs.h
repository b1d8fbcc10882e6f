#pragma once
// The engine's files through the door. SQLite opens a database, its journal
// and its temporary files itself, by their names; every connection of the
// program opens them through this file layer (an SQLite VFS over the
// system's "unix" one, whose open is the door's, vb/door.h). So a FIFO, a
// folder, a device or a link at a journal's name is refused by name at once
// and never waited on or followed, nor is a journal with another name
// written through; what the door refused is kept, so that the failure the
// engine then reports names it.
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

}  // namespace db::detail
