#pragma once
// The archive steps of a transfer through the program's LHA layer: the
// optional backup of the target's masters into its vxdata.lzh, and the
// release's vxdata.lzh unpacked beside the target's files, then put in place.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/release_check.h"

namespace lha {
class ExtractionStep;
}

namespace transfer {

inline constexpr const char* kMasterArchive = "vxdata.lzh";

// "a -x1 -r2 TARGET/vxdata.lzh TARGET/*.mas", the work of unfinished writers
// left out as every backup leaves it out (area_check::UnfinishedWorkIn);
// true when the archiver succeeded. `refusal` (when given) receives the
// door's text naming what stood where the archiver read or wrote (a FIFO or
// a folder at TARGET/vxdata.lzh), when that failed it.
bool backupMasters(const std::string& targetFolder, std::string* refusal = nullptr);
// The name the backup writes TARGET/vxdata.lzh under until it is whole
// (lha::writingPathOf) when something stands there that is no file a
// packing left (a link, a folder: vb/own_entries.h), which the backup
// neither writes through nor removes; empty when there is none.
std::string backupNameNotOwn(const std::string& targetFolder);

// A release unpacked beside the target's files, or why not.
struct UnpackedRelease {
    // Puts the files in place (putInPlace, whole or not at all); dropping it
    // removes the work folder. nullptr when the release was refused.
    std::unique_ptr<lha::ExtractionStep> step;
    // Why it was refused (release_check.h), each said before the next is
    // looked for: the masters it lacks, from its headers, before anything
    // is unpacked; then those cut, the same way; then, unpacked, the masters
    // damaged within.
    std::vector<std::string> missing;
    std::vector<std::string> broken;
    // The files it carries that the area does not use, left out
    // (membersLeftOut): named when the transfer has finished.
    std::vector<std::string> leftOut;
    // It could not be unpacked for want of room in the target's folder.
    bool noRoom = false;
    // The door's text naming what stood where the release was read or
    // unpacked (a FIFO or a folder at its name, a link in the work folder),
    // when that stopped it.
    std::string refusal;
};


// "e -cm SOURCE/vxdata.lzh TARGET/" up to its last stage, in one pass over
// the release: every member decoded once and checked, those the area uses
// (installedMember) streaming into the target's work folder
// (lha::unpackBesideFolder), each file to replace the target's file of the
// same name found without regard to case (the name on disk is kept); then
// the files unpacked checked by content in the work folder. Nothing of the
// target's own files changes. No step, with the target as it was and no
// work folder left, when the release cannot be unpacked (damaged in any
// way, a member whose name cannot be a file, or no room for it: `noRoom`)
// or is refused (then said in `missing` or `broken`).
UnpackedRelease unpackRelease(const std::string& sourceFolder, const std::string& targetFolder);

}  // namespace transfer
