#pragma once
// The check every copy into a data area makes of the files it will change
// there before it writes (area_check::CheckAreaFiles, the check the
// transfer program makes of a release): a copy into a damaged target would
// append again a price its index no longer finds, write after a cut record
// or over another one; a file it cannot write (a folder in its place, a
// read-only file) would stop it half-way. Such a target is refused, its
// files named: "TARGET の nM-IXO.mas が壊れています。コピーできませんでした。",
// "TARGET の bun2.mas は読み取り専用のため、書き込めません。コピーできません
// でした。" (title "データコピー"), and nothing is written.
#include <string>
#include <string_view>
#include <vector>

#include "area_check/damaged_files.h"

namespace maint {

// True when the files `names` of the area at `targetFolder` are sound and
// can be written, and the files `replaced` can be written (looked at for
// nothing else: the copy replaces them whole, their contents not used, or
// opens them for writing without writing into them); a file error while
// they are read goes through shell::TrapFileErrors (false when the user
// leaves). `jobs`: what a job copy looks up and reads in the job list
// (area_check::CheckAreaFiles).
bool CopyTargetSound(const std::string& targetFolder, const std::vector<std::string_view>& names,
                     const std::vector<std::string_view>& replaced = {}, const area_check::JobListUse& jobs = {});

}  // namespace maint
