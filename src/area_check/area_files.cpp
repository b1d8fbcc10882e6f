/*
 * Answers questions about the files of a data area: which layout a file name has, whether a file's
 * size fits that layout, and which transfer work files lie in a folder. LayoutOf turns a name into
 * an AreaMaster, and WholeBy judges a size against it without opening the file. LeftWorkFiles
 * works apart from these, going by names and the kind of directory entry.
 */
#include "area_check/area_files.h"

#include "area_check/unfinished_work.h"

#include <filesystem>
#include <system_error>

#include "calc/item_files.h"
#include "calc/menu_list.h"
#include "job/file_names.h"
#include "job/koshu_record.h"
#include "job/master_files.h"
#include "job/tax_file.h"
#include "job/tsumiage_names.h"
#include "platform/vb/own_entries.h"
#include "platform/vb/paths.h"
#include "shell/file_names.h"
#include "store/cost_item_names.h"
#include "store/line_contribution.h"
#include "store/tanka_store_a.h"

namespace area_check {

// Values stand in the order name, record length, record count, exact count; the tax rate file, for
// example, must hold exactly one record.
const std::vector<AreaMaster> kOtherAreaMasters = {
    {store::files::kDistrictNames, store::kDistrictNameLength, store::kDistrictCount},
    {store::files::kCostItemNames, store::kCostItemNameLength, store::kStoredCostItems},
    {job::files::kKoshu, job::KoshuRecord::kLength, job::kKoshuCount},
    {job::files::kHoseiParameters},
    {job::files::kTsumiageNames, job::kTsumiageNameWidth, job::kTsumiageItems, true},
    {job::files::kTaxRate, job::kTaxRecordLength, 1, true},
    {job::files::kOrderers, job::HachuRosenRecord::kLength},
    {job::files::kRoutes, job::HachuRosenRecord::kLength},
    {shell::files::kDataVersion},
    {calc::kMenuListFile},
};

std::vector<std::string_view> BasicPriceFiles() {
    return {std::begin(store::files::kBasicPriceFiles), std::end(store::files::kBasicPriceFiles)};
}

std::vector<std::string_view> ClassFiles() {
    return {store::files::kBunrui1, store::files::kBunrui2, store::files::kBunrui2Index, store::files::kBunrui3,
            store::files::kBunrui3Index};
}

// The fixed tables are tried before the item file patterns. A table match returns the table's
// spelling of the name, an item file the caller's; nullopt means no layout is known.
std::optional<AreaMaster> LayoutOf(std::string_view name) {
    for (const IndexedMaster& m : kIndexedMasters)
        if (vb::sameFileName(name, m.name)) return AreaMaster{m.name, m.recordLength};
    for (const AreaMaster& m : kOtherAreaMasters)
        if (vb::sameFileName(name, m.name)) return m;
    switch (calc::ItemFileKindOf(name)) {
        case calc::ItemFileKind::None:
            return std::nullopt;
        case calc::ItemFileKind::Text:
            return AreaMaster{name};
        case calc::ItemFileKind::ResourceCodes:
            return AreaMaster{name, calc::kResourceCodeLength};
    }
    return std::nullopt;
}

// With length 50 and count 10, 520 bytes fail (20 left over), while 600 bytes (12 records) pass
// unless the count is exact. The early return for length 0 also keeps the remainder below from
// dividing by zero.
bool WholeBy(const AreaMaster& layout, uint64_t size) {
    if (layout.recordLength == 0) return true;
    const auto length = static_cast<uint64_t>(layout.recordLength);
    const auto records = static_cast<uint64_t>(layout.records);
    if (size % length != 0) return false;
    return layout.exactly ? size / length == records : size / length >= records;
}

std::vector<std::string> LeftWorkFiles(const std::string& folder) {
    std::vector<std::string> left;
    // While the pending transfer's own file is present, no work file is reported as left.
    if (vb::lookAtOwnEntry(vb::joinPath(folder, kPendingTransfer), vb::kOwnFile) == vb::OwnEntry::Own) return left;
    std::error_code ec;
    // Only the files the transfer made: a link or a folder of such a name
    // is never removed nor followed.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsTransferWorkFile(it->path().filename().string()) &&
            vb::lookAtOwnEntry(it->path().string(), vb::kOwnFile) == vb::OwnEntry::Own)
            left.push_back(it->path().string());
    return left;
}

// Names of other kinds of unfinished work give false, so LeftWorkFiles passes over them.
bool IsTransferWorkFile(std::string_view name) {
    const WorkName* work = UnfinishedWorkNamed(name);
    return work != nullptr && work->work == Work::TransferCopy;
}

}  // namespace area_check
