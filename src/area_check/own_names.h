#pragma once
// The names the program keeps for itself in a data area's own folder: the
// area's lock file, and the work of unfinished writers (kUnfinishedWork: a
// copy's folder, an unpacking's work folders, the transfer's marker and the
// name it writes the marker under), but for the transfer's work copies of
// the user's records, which are the user's records while a merge waits for
// them (a backup keeps them then, and its restore puts them back). What
// stands at one of these names is the program's, never data: no writer
// writes one from an archive or from another area. A restore leaves such a
// member out and names it (maint::restoreMasters); the transfer installs
// only the masters a release must carry, none of them of these names
// (transfer::installedMember asks here too). Every writer that takes its
// names from outside asks here.
#include <string_view>

namespace area_check {

// Whether `name` (a file or folder directly in an area) is one of them,
// compared without regard to case.
bool IsProgramOwnName(std::string_view name);

}  // namespace area_check
