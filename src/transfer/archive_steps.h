#pragma once
// The archive steps of a transfer through the program's LHA layer: the
// optional backup of the target's masters into its vxdata.lzh, and the
// unpacking of the release's vxdata.lzh into the target.
#include <string>

namespace transfer {

inline constexpr const char* kMasterArchive = "vxdata.lzh";

// "a -x1 -r2 TARGET/vxdata.lzh TARGET/*.mas"; true when the archiver succeeded.
bool backupMasters(const std::string& targetFolder);

// Unpacks SOURCE/vxdata.lzh into a temporary folder inside the target and
// moves its files in only when the whole archive was read, each replacing
// the target's file of the same name found without regard to case (the
// name on disk is kept). False, with the target as it was and the
// temporary folder gone, when the archive cannot be unpacked. A file that
// cannot be moved raises its error.
bool unpackMasters(const std::string& sourceFolder, const std::string& targetFolder);

// The temporary folder's name inside the target.
inline constexpr const char* kUnpackFolder = "~tellam-unpack";

}  // namespace transfer
