#pragma once
// What a release of masters may hold, and the check of what it holds. A
// release is the master archive of a data area: the masters a transfer
// installs and merges the user's records into, which it must carry, and any
// other master file of a data area. Each is checked by its layout before
// anything of it is put in place: from the members' headers (the masters
// there, each a whole number of its records), then, unpacked beside the
// target, by content (every record one its file can hold, every index
// mirroring its records) and by name (no file a data area does not hold).
#include <string>
#include <string_view>
#include <vector>

#include "platform/lha/lha.h"
#include "store/bunrui_records.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/slot_index.h"
#include "store/tanka_record_a.h"

namespace transfer {

// A master file a release must carry and the length of its records (of its
// blocks, for an index): a file of other length is cut or not a master.
// `needsRecord`: a release whose file holds no record at all is no release.
// `indexOf`: for an index, the master whose records it mirrors.
struct ReleaseMaster {
    std::string_view name;
    int recordLength;
    bool needsRecord = false;
    std::string_view indexOf = {};
};

// The master files a release must carry: the records a transfer installs and
// merges the user's own back into (the unit prices, the detail sheets' lines,
// the three class files) with every index that goes with them. Without one
// of them the target would keep its old file beside the new ones (an index of
// other records, classes of another edition) or have nothing to merge into.
inline constexpr ReleaseMaster kReleaseMasters[] = {
    {store::files::kTankaData, store::TankaRecordA::kLength, true},
    {store::files::kTankaCodeIndex, store::kCodeSlots.blockLength, false, store::files::kTankaData},
    {store::files::kTankaClassIndex, store::kClassSlots.blockLength, false, store::files::kTankaData},
    {store::files::kTankaCode2Index, store::kText10Slots.blockLength, false, store::files::kTankaData},
    {store::files::kTankaCode3Index, store::kText10Slots.blockLength, false, store::files::kTankaData},
    {store::files::kTankaCode12Index, store::kCode12Slots.blockLength, false, store::files::kTankaData},
    {store::files::kTankaCodeBIndex, store::kText10Slots.blockLength, false, store::files::kTankaData},
    {store::files::kMeiLinesA, store::MeiLineRecordA::kLength},
    {store::files::kMeiComponentIndexA, store::kCodeSlots.blockLength, false, store::files::kMeiLinesA},
    {store::files::kMeiOwnerIndexA, store::kCodeSlots.blockLength, false, store::files::kMeiLinesA},
    {store::files::kBunrui1, store::Bunrui1Record::kLength},
    {store::files::kBunrui2, store::Bunrui2Record::kLength},
    {store::files::kBunrui2Index, store::kBunrui2Slots.blockLength, false, store::files::kBunrui2},
    {store::files::kBunrui3, store::Bunrui3Record::kLength},
    {store::files::kBunrui3Index, store::kBunrui3Slots.blockLength, false, store::files::kBunrui3},
};

// A master file of a data area that a release may bring besides them, and
// what its layout says of a whole file: the length of its records (0: a
// text file read line by line, whole at any length) and the records it
// holds (0: any number), at least or, with `exactly`, no other number.
struct AreaMaster {
    std::string_view name;
    int recordLength = 0;
    int records = 0;
    bool exactly = false;
};

// The other master files of a data area (the calculation items' files, named
// by group and item, are told by calc::ItemFileKindOf).
extern const std::vector<AreaMaster> kOtherAreaMasters;

// What refuses a release: the masters it must carry and lacks; the files no
// data area holds, which are never put into one; the masters cut, holding
// a record their file cannot hold, or (an index) not mirroring their records.
struct ReleaseFaults {
    std::vector<std::string> missing;
    std::vector<std::string> unknown;
    std::vector<std::string> broken;
    bool any() const { return !missing.empty() || !unknown.empty() || !broken.empty(); }
};

// From the members' headers, before anything is unpacked: the masters of
// kReleaseMasters missing (names compared without regard to case), else
// the masters whose length (as the header gives it) is not what their
// layout holds, nM-DATA.mas without a price among them.
ReleaseFaults checkReleaseHeaders(const std::vector<lha::Member>& members);

// The release unpacked into `folder` as the files `names` (each once): the
// names that are no master file of a data area, else the masters a record of
// which cannot be (a unit price whose code no index slot holds, a record of
// zero bytes, a number that is none or beyond any amount, a class beyond 50;
// a sheet line with codes no slot holds; a class no class file can hold; a
// work type no rate can come from; a resource code that is none) and the
// indexes that do not mirror a sound master's records. Lists in the order of
// kReleaseMasters, then kOtherAreaMasters, then `names`.
ReleaseFaults checkUnpackedRelease(const std::string& folder, const std::vector<std::string>& names);

}  // namespace transfer
