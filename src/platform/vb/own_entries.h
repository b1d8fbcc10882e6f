#pragma once
// The names a program keeps for its own work inside a folder (a folder it
// builds something in before it puts it in place, a marker, a file it
// writes under another name before renaming it) looked at without
// following a link. Whatever else stands at such a name is not the
// program's work: a link (it could lead anywhere, and a removal or a write
// through it would reach what it leads to), a file where a folder belongs
// or a folder where a file belongs, a folder holding a link, a subfolder
// or anything else the program never puts into it. Whoever finds such a
// thing leaves it as it is: nothing is removed below it, nothing written
// through it, and the work that needs the name is refused.
#include <array>
#include <string>
#include <string_view>

namespace vb {

// What the program's own entry is: a file, or a folder holding files and
// only the subfolders named (each holding files only).
struct OwnShape {
    bool folder = false;
    std::array<std::string_view, 2> subfolders{};  // empty names: none
};
inline constexpr OwnShape kOwnFile{};
inline constexpr OwnShape kOwnFolderOfFiles{true};

enum class OwnEntry {
    Missing,  // nothing stands at the name
    Own,      // the program's own, of the shape asked for
    NotOwn,   // anything else, or something that cannot be looked into
};

// What stands at `path` (its last name taken as it is spelt, a link not
// followed), against the shape the program gives its own entry there.
OwnEntry lookAtOwnEntry(const std::string& path, const OwnShape& shape);

// Removes the entry at `path` (a file; a folder with everything in it) only
// when lookAtOwnEntry finds it the program's own. True when nothing stands
// there afterwards; false when something that is not the program's own is
// there (left as it is) or the removal failed.
bool removeOwnEntry(const std::string& path, const OwnShape& shape);
// The same where the work cannot go on without the name: what is not the
// program's own there is refused by name (75 with the door's text naming
// it), a failed removal raises its error.
void removeOwnEntryOrRefuse(const std::string& path, const OwnShape& shape);

// Removes the plain file at `path` unless a writer holds it (an exclusive
// flock it keeps while it works): what a writer killed on the way left. The
// file is opened through the door, never through a link and never waiting
// on a FIFO; anything but a plain file stays as it is. True when nothing
// stands there afterwards.
bool removeUnheldFile(const std::string& path);

}  // namespace vb
