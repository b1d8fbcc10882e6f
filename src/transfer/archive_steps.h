#pragma once
// The archive steps of a transfer through the program's LHA layer: the
// optional backup of the target's masters into its vxdata.lzh, and the
// release's vxdata.lzh unpacked beside the target's files, then put in place.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/file_names.h"

namespace lha {
class ExtractionStep;
}

namespace transfer {

inline constexpr const char* kMasterArchive = "vxdata.lzh";

// The master files a release must carry: the records a transfer installs and
// merges the user's own back into (the unit prices, the detail sheets' lines,
// the three class files) with every index that goes with them. Without one
// of them the target would keep its old file beside the new ones (an index of
// other records, classes of another edition) or have nothing to merge into.
inline constexpr std::string_view kReleaseMasters[] = {
    store::files::kTankaData,        store::files::kTankaCodeIndex,     store::files::kTankaClassIndex,
    store::files::kTankaCode2Index,  store::files::kTankaCode3Index,    store::files::kTankaCode12Index,
    store::files::kTankaCodeBIndex,  store::files::kMeiLinesA,          store::files::kMeiComponentIndexA,
    store::files::kMeiOwnerIndexA,   store::files::kBunrui1,            store::files::kBunrui2,
    store::files::kBunrui2Index,     store::files::kBunrui3,            store::files::kBunrui3Index,
};

// "a -x1 -r2 TARGET/vxdata.lzh TARGET/*.mas"; true when the archiver succeeded.
bool backupMasters(const std::string& targetFolder);

// A release unpacked beside the target's files, or why not.
struct UnpackedRelease {
    // Puts the files in place (putInPlace, whole or not at all); dropping it
    // removes the work folder. nullptr when the release was refused.
    std::unique_ptr<lha::ExtractionStep> step;
    // The masters of kReleaseMasters the release does not hold (names
    // compared without regard to case), in that order; the release is then
    // refused from its headers, before anything is unpacked.
    std::vector<std::string> missing;
};

// "e -cm SOURCE/vxdata.lzh TARGET/" up to its last stage, in one pass over
// the release: every member decoded once, its length and CRC checked as it
// streams into the target's work folder (lha::unpackBesideFolder), each
// file to replace the target's file of the same name found without regard
// to case (the name on disk is kept). Nothing of the target's own files
// changes. No step, with the target as it was and no work folder left, when
// the release cannot be unpacked (damaged in any way, or no room for it) or
// lacks a master it must carry (then named in `missing`).
UnpackedRelease unpackRelease(const std::string& sourceFolder, const std::string& targetFolder);

}  // namespace transfer
