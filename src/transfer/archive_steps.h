#pragma once
// The archive steps of a transfer through the program's LHA layer: the
// optional backup of the target's masters into its vxdata.lzh, and the
// release's vxdata.lzh unpacked beside the target's files, then put in place.
#include <memory>
#include <string>

namespace lha {
class ExtractionStep;
}

namespace transfer {

inline constexpr const char* kMasterArchive = "vxdata.lzh";

// "a -x1 -r2 TARGET/vxdata.lzh TARGET/*.mas"; true when the archiver succeeded.
bool backupMasters(const std::string& targetFolder);

// "e -cm SOURCE/vxdata.lzh TARGET/" up to its last stage, in one pass over
// the release: every member decoded once, its length and CRC checked as it
// streams into the target's work folder (lha::unpackBesideFolder), each
// file to replace the target's file of the same name found without regard
// to case (the name on disk is kept). Nothing of the target's own files
// changes: the step returned puts the files in place (putInPlace, whole or
// not at all), and dropping it removes the work folder. nullptr, with the
// target as it was and no work folder left, when the release cannot be
// unpacked (damaged in any way, or no room for it) or is no release: an
// archive holding none of the master files of a data area (its "*.mas"
// files, any case, as the program packs them).
std::unique_ptr<lha::ExtractionStep> unpackRelease(const std::string& sourceFolder, const std::string& targetFolder);


}  // namespace transfer
