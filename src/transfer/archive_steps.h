#pragma once
// The archive steps of a transfer through the program's LHA layer: the
// optional backup of the target's masters into its vxdata.lzh, the check of
// the release and the unpacking of the release's vxdata.lzh into the target.
#include <string>

namespace transfer {

inline constexpr const char* kMasterArchive = "vxdata.lzh";

// "a -x1 -r2 TARGET/vxdata.lzh TARGET/*.mas"; true when the archiver succeeded.
bool backupMasters(const std::string& targetFolder);

// Whether SOURCE/vxdata.lzh reads whole: every member back to back up to the
// end mark, each with its right length and CRC (lha::checkArchive, which
// decodes in pieces and keeps nothing).
bool releaseIsWhole(const std::string& sourceFolder);

// "e -cm SOURCE/vxdata.lzh TARGET/": the whole archive is checked, unpacked
// beside the target's files and only then put in place, each file replacing
// the target's file of the same name found without regard to case (the name
// on disk is kept). False, with the target as it was, when the archive cannot
// be unpacked (damaged, or no room for it).
bool unpackMasters(const std::string& sourceFolder, const std::string& targetFolder);

}  // namespace transfer
