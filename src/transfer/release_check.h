#pragma once
// What a release of masters may hold, and the check of what it holds. A
// release is the master archive of a data area: the masters a transfer
// installs and merges the user's records into, which it must carry, and any
// other master file of a data area. Each is checked by its layout before
// anything of it is put in place: from the members' headers (the masters
// there, each a whole number of its records), then, unpacked beside the
// target, by content (area_check::CheckAreaFiles, the check every writer
// into another area makes too). What a release carries beside the masters
// (a text, a file of the desktop, a file in a folder, the transfer's own
// work copies that the area's own master archive packs) is never unpacked
// into the area, and does not refuse the release.
#include <string>
#include <vector>

#include "area_check/area_files.h"
#include "platform/lha/lha.h"

namespace transfer {

// The masters a release must carry: the records a transfer installs and
// merges the user's own back into (the unit prices, the detail sheets'
// lines, the three class files) with every index that goes with them.
// Without one of them the target would keep its old file beside the new
// ones (an index of other records, classes of another edition) or have
// nothing to merge into.
using ReleaseMaster = area_check::IndexedMaster;
inline constexpr const auto& kReleaseMasters = area_check::kIndexedMasters;

// What refuses a release: the masters it must carry and lacks; the masters
// cut, holding a record their file cannot hold, or (an index) not mirroring
// their records.
struct ReleaseFaults {
    std::vector<std::string> missing;
    std::vector<std::string> broken;
    bool any() const { return !missing.empty() || !broken.empty(); }
};

// Whether a member of a release is put into the area: a file in the
// archive's first level (not in a folder of it) that is a master of a data
// area (area_check::LayoutOf). The transfer's work copies never are.
bool installedMember(const lha::Member& member);

// The members of a release that are not put into the area, by their names
// in the archive (a folder's with its path), each once, in the archive's
// order: the files the area does not use. The transfer's work copies are
// left out without being named: they are its own files, which the area's
// master archive packs with the masters.
std::vector<std::string> membersLeftOut(const std::vector<lha::Member>& members);

// From the members' headers, before anything is unpacked: the masters of
// kReleaseMasters missing (names compared without regard to case), else
// the masters whose length (as the header gives it) is not what their
// layout holds, nM-DATA.mas without a price among them.
ReleaseFaults checkReleaseHeaders(const std::vector<lha::Member>& members);

// The release unpacked into `folder` as the files `names` (each once, the
// members installedMember lets in): the masters damaged as
// area_check::CheckAreaFiles finds them, and nM-DATA.mas without a price,
// in the order of kReleaseMasters, then kOtherAreaMasters, then `names`.
ReleaseFaults checkUnpackedRelease(const std::string& folder, const std::vector<std::string>& names);

}  // namespace transfer
