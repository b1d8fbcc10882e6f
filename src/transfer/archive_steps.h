#pragma once
// The archive steps of a transfer through the program's LHA layer: the
// optional backup of the target's masters into its vxdata.lzh, and the
// release's vxdata.lzh unpacked beside the target's files, then put in place.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/bunrui_records.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/slot_index.h"
#include "store/tanka_record_a.h"

namespace lha {
class ExtractionStep;
}

namespace transfer {

inline constexpr const char* kMasterArchive = "vxdata.lzh";

// A master file a release must carry and the length of its records (of its
// blocks, for an index): a file of other length is cut or not a master.
// `needsRecord`: a release whose file holds no record at all is no release.
struct ReleaseMaster {
    std::string_view name;
    int recordLength;
    bool needsRecord = false;
};

// The master files a release must carry: the records a transfer installs and
// merges the user's own back into (the unit prices, the detail sheets' lines,
// the three class files) with every index that goes with them. Without one
// of them the target would keep its old file beside the new ones (an index of
// other records, classes of another edition) or have nothing to merge into.
inline constexpr ReleaseMaster kReleaseMasters[] = {
    {store::files::kTankaData, store::TankaRecordA::kLength, true},
    {store::files::kTankaCodeIndex, store::kCodeSlots.blockLength},
    {store::files::kTankaClassIndex, store::kClassSlots.blockLength},
    {store::files::kTankaCode2Index, store::kText10Slots.blockLength},
    {store::files::kTankaCode3Index, store::kText10Slots.blockLength},
    {store::files::kTankaCode12Index, store::kCode12Slots.blockLength},
    {store::files::kTankaCodeBIndex, store::kText10Slots.blockLength},
    {store::files::kMeiLinesA, store::MeiLineRecordA::kLength},
    {store::files::kMeiComponentIndexA, store::kCodeSlots.blockLength},
    {store::files::kMeiOwnerIndexA, store::kCodeSlots.blockLength},
    {store::files::kBunrui1, store::Bunrui1Record::kLength},
    {store::files::kBunrui2, store::Bunrui2Record::kLength},
    {store::files::kBunrui2Index, store::kBunrui2Slots.blockLength},
    {store::files::kBunrui3, store::Bunrui3Record::kLength},
    {store::files::kBunrui3Index, store::kBunrui3Slots.blockLength},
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
    // When it holds them all: those whose length (in the member's header)
    // is not a whole number of their records, and those of `needsRecord`
    // that hold none (nM-DATA.mas without a price), in the order of kReleaseMasters; the release is then refused
    // the same way.
    std::vector<std::string> broken;
};

// "e -cm SOURCE/vxdata.lzh TARGET/" up to its last stage, in one pass over
// the release: every member decoded once, its length and CRC checked as it
// streams into the target's work folder (lha::unpackBesideFolder), each
// file to replace the target's file of the same name found without regard
// to case (the name on disk is kept). Nothing of the target's own files
// changes. No step, with the target as it was and no work folder left, when
// the release cannot be unpacked (damaged in any way, or no room for it),
// lacks a master it must carry (then named in `missing`) or holds one cut
// or empty (then named in `broken`).
UnpackedRelease unpackRelease(const std::string& sourceFolder, const std::string& targetFolder);

}  // namespace transfer
