#pragma once
// The verdicts of the database check kept across sessions: a small file in
// the program folder, beside the program's settings (state().verdictFolder,
// which the program's main sets; none: verdicts are kept for the session
// only), so that an unchanged database is read whole once, not at every
// start of the program.
//
// Only sound verdicts are kept there (every page sound, with the tables and
// queries read whole): a damaged file is checked again in the next session,
// where it may have been put right or replaced. Each is keyed by the file's
// path and its whole stamp (file_stamp.h: device, inode, size, modification
// and change time to the nanosecond), and only files on a local file system
// are kept (onLocalFileSystem). The file is written whole through a
// temporary file renamed over it, so it is never seen half-written; it is
// sealed by its number of verdicts and a hash of its text, and a file that
// cannot be read, is cut, or holds anything else than this layout is taken
// as holding no verdict: every file is checked again, nothing fails.
//
// Layout (UTF-8 text, fields separated by a tab, one verdict a line):
//   varnel-db-verdicts 1
//   <path> <device> <inode> <size> <mtime s.ns> <ctime s.ns> [<table or query read whole> ...]
//   end <number of verdict lines> <FNV-1a 64 of every byte before this line, 16 hex digits>
// Two programs that keep verdicts in one folder each write what they know;
// the verdicts of the one that wrote first may be lost, which costs a check.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/db/file_stamp.h"

namespace db {

// The file's name in the program folder.
inline constexpr std::string_view kVerdictFile = "dbcheck.dat";

}  // namespace db

namespace db::detail {

struct KeptVerdict {
    FileStamp stamp;
    std::set<std::string> read;  // tables and queries read whole
};

// The verdicts of the file at `path`; none when it is missing, unreadable or
// damaged in any way.
std::map<std::string, KeptVerdict> readVerdictFile(const std::string& path);
// Writes `verdicts` to `path` whole (a path or name that the layout cannot
// hold is left out); false when it could not be written, the file then left
// as it was.
bool writeVerdictFile(const std::string& path, const std::map<std::string, KeptVerdict>& verdicts);

// Takes the verdicts kept in state().verdictFolder into state().verdicts,
// once per folder (a verdict of this session on the same file stays).
void takeKeptVerdicts();
// Writes the sound verdicts of state().verdicts whose file is still as they
// say to state().verdictFolder (nothing without one).
void keepVerdicts();

}  // namespace db::detail
