#pragma once
// The files of a data area by name: its masters with what their layouts say
// of a whole file (the length of their records, of their blocks for an
// index, and the records a whole file holds), and the files the transfer
// program leaves in an area while it works (its work copies and its
// marker), which are no masters of the area.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/bunrui_records.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/slot_index.h"
#include "store/tanka_record_a.h"

namespace area_check {

// A master with its indexes and the length of its records (of its blocks,
// for an index): a file of other length is cut or not a master.
// `needsRecord`: a release whose file holds no record at all is no release.
// `indexOf`: for an index, the master whose records it mirrors.
struct IndexedMaster {
    std::string_view name;
    int recordLength;
    bool needsRecord = false;
    std::string_view indexOf = {};
};

// The masters every area keeps with their indexes: the unit prices, the
// detail sheets' lines and the three class files. A release carries all of
// them; the copies and the transfer's merge write into them.
inline constexpr IndexedMaster kIndexedMasters[] = {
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

// The basic price files lead the table, in their order.
constexpr bool BasicPricesLeadIndexedMasters() {
    std::size_t at = 0;
    for (std::string_view name : store::files::kBasicPriceFiles)
        if (kIndexedMasters[at++].name != name) return false;
    return true;
}
static_assert(BasicPricesLeadIndexedMasters());

// The unit prices and the basic sheets' lines with their indexes
// (store::files::kBasicPriceFiles), and the class files with theirs (the
// last five of kIndexedMasters).
std::vector<std::string_view> BasicPriceFiles();
std::vector<std::string_view> ClassFiles();

// A master file of an area and what its layout says of a whole file: the
// length of its records (0: a text master read by lines, whole at any
// length) and the records it holds (0: any number), at least or, with
// `exactly`, no other number.
struct AreaMaster {
    std::string_view name;
    int recordLength = 0;
    int records = 0;
    bool exactly = false;
};

// The other master files of an area (the calculation items' files, named by
// group and item, are told by calc::ItemFileKindOf).
extern const std::vector<AreaMaster> kOtherAreaMasters;

// The layout of a master of an area found by its name (without regard to
// case): kIndexedMasters, kOtherAreaMasters or a calculation item's file;
// nothing for a file that is no master of an area.
std::optional<AreaMaster> LayoutOf(std::string_view name);

// Whether a file of `size` bytes is as whole as its layout says.
bool WholeBy(const AreaMaster& layout, uint64_t size);

// The transfer's work copies of the user's records, made in the target area
// before the release is put in place and read back by the merge. They hold
// the user's records only while the transfer's marker names the area's
// merge as still to do. These and the names of the indexes an earlier
// version made for them are among the unfinished work of
// area_check/unfinished_work.h.
inline constexpr const char* kUserTanka = "uM-DATA.mas";
inline constexpr const char* kUserMei = "uMEI.mas";
inline constexpr const char* kUserBunrui1 = "ubun1.mas";
inline constexpr const char* kUserBunrui2 = "ubun2.mas";
inline constexpr const char* kUserBunrui3 = "ubun3.mas";
// The marker of a transfer under way in its target (transfer/pending_transfer.h),
// and the name it is written under before it takes its own.
inline constexpr const char* kPendingTransfer = "~tellam.pending";
inline constexpr const char* kPendingTransferWriting = "~tellam.pending.tmp";
// Who unpacks a release beside its target, as the work folder keeps it
// (lha::extractionOwner): the estimating program, finding the folder a
// killed transfer left, tells it from one a restore left.
inline constexpr const char* kTransferOwner = "tellam";

// Whether `name` is one of the transfer's work files (a work copy or one of
// the index names: Work::TransferCopy), compared without regard to case.
bool IsTransferWorkFile(std::string_view name);

// The transfer's work files in the area at `folder` (their paths) when no
// marker names a merge still to do there: left by a transfer killed before
// its marker was written, or by an earlier version that kept them, they
// hold nothing a merge waits for. Empty while a marker is there.
std::vector<std::string> LeftWorkFiles(const std::string& folder);

}  // namespace area_check
