#include "transfer/release_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "calc/item_files.h"
#include "calc/menu_list.h"
#include "job/file_names.h"
#include "job/koshu_record.h"
#include "job/master_files.h"
#include "job/record_checks.h"
#include "job/tax_file.h"
#include "job/tsumiage_names.h"
#include "platform/lha/member_name.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/file_names.h"
#include "store/class_master.h"
#include "store/cost_item_names.h"
#include "store/damage.h"
#include "store/index_check.h"
#include "store/job_files.h"
#include "store/line_contribution.h"
#include "store/stored_records.h"
#include "store/tanka_store_a.h"

namespace transfer {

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

namespace {

// The members found as `name` (the flat file name matched without regard to
// case).
std::vector<const lha::Member*> membersOf(const std::vector<lha::Member>& members, std::string_view name) {
    std::vector<const lha::Member*> found;
    for (const lha::Member& m : members)
        if (vb::sameFileName(lha::fileNameOf(m.name), name)) found.push_back(&m);
    return found;
}

// The layout a master file of a data area has, found by its name; nothing
// for a name no data area holds.
std::optional<AreaMaster> layoutOf(std::string_view name) {
    for (const ReleaseMaster& m : kReleaseMasters)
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

// Whether a file of `size` bytes is as whole as its layout says.
bool wholeBy(const AreaMaster& layout, uint64_t size) {
    if (layout.recordLength == 0) return true;
    const auto length = static_cast<uint64_t>(layout.recordLength);
    const auto records = static_cast<uint64_t>(layout.records);
    if (size % length != 0) return false;
    return layout.exactly ? size / length == records : size / length >= records;
}

// True when `cannotBe` refuses a whole record of the file at `path` (records
// of R, read straight through in parts, nothing kept).
template <class R>
bool anyRecordCannotBe(const std::string& path, const std::function<bool(std::string_view)>& cannotBe) {
    bool refused = false;
    store::ForEachStoredRecord<R>(path, [&](std::string_view bytes) { refused = cannotBe(bytes) || refused; });
    return refused;
}

// A unit price no data area holds: a record of zero bytes (a free record
// the program writes has blank texts, so only a hole or damage reads so), a
// number that is none or beyond any amount, a code its index slot cannot
// hold (1..99999 a price, 0 a free record) or a class number beyond the
// class levels. `code` is the record's code.
bool priceCannotBe(std::string_view bytes, int32_t& code) {
    if (bytes.find_first_not_of('\0') == std::string_view::npos) return true;
    if (store::HasUnreadableNumberStored<store::TankaRecordA>(bytes)) return true;
    const store::TankaRecordA price = store::TankaRecordA::decode(bytes);
    code = price.Code;
    if (!store::slotCodeFits(price.Code, 0)) return true;
    return std::any_of(price.ClassCode.begin(), price.ClassCode.end(),
                       [](uint8_t c) { return c > store::kClassesPerLevel; });
}

// A sheet line whose codes its slots cannot hold, or with a quantity that is
// no number.
bool lineCannotBe(std::string_view bytes) {
    if (store::HasUnreadableNumberStored<store::MeiLineRecordA>(bytes)) return true;
    const store::MeiLineRecordA line = store::MeiLineRecordA::decode(bytes);
    return !store::slotCodeFits(line.ComponentCode, store::kLowestComponentCode) ||
           !store::slotCodeFits(line.OwnerCode, 0);
}

bool koshuCannotBe(std::string_view bytes) { return job::KoshuRecordCannotBe(job::KoshuRecord::decode(bytes)); }

// A resource-code record is 4 bytes: a Single.
struct ResourceCodeRecord {
    static constexpr int kLength = calc::kResourceCodeLength;
};
bool resourceCodeCannotBe(std::string_view bytes) {
    float stored = 0;
    std::memcpy(&stored, bytes.data(), sizeof stored);
    return !calc::ResourceCodeOf(stored);
}

}  // namespace

ReleaseFaults checkReleaseHeaders(const std::vector<lha::Member>& members) {
    ReleaseFaults faults;
    for (const ReleaseMaster& master : kReleaseMasters)
        if (membersOf(members, master.name).empty()) faults.missing.emplace_back(master.name);
    if (!faults.missing.empty()) return faults;
    // A master whose length is not what its layout holds would leave the
    // area with a cut last record, fewer records than it reads, or (unit
    // prices) without any basic price. Each name is named once, as its
    // layout orders it.
    const auto check = [&](const AreaMaster& layout, bool needsRecord) {
        for (const lha::Member* m : membersOf(members, layout.name))
            if (!wholeBy(layout, m->size) || (needsRecord && m->size < static_cast<uint64_t>(layout.recordLength))) {
                faults.broken.emplace_back(layout.name);
                return;
            }
    };
    for (const ReleaseMaster& master : kReleaseMasters) check({master.name, master.recordLength}, master.needsRecord);
    for (const AreaMaster& master : kOtherAreaMasters) check(master, false);
    // The calculation items' files of fixed records, in the members' order.
    for (const lha::Member& m : members) {
        const std::string_view name = lha::fileNameOf(m.name);
        if (calc::ItemFileKindOf(name) != calc::ItemFileKind::ResourceCodes ||
            std::any_of(faults.broken.begin(), faults.broken.end(),
                        [&](const std::string& b) { return vb::sameFileName(b, name); }))
            continue;
        check(*layoutOf(name), false);
    }
    return faults;
}

ReleaseFaults checkUnpackedRelease(const std::string& folder, const std::vector<std::string>& names) {
    ReleaseFaults faults;
    for (const std::string& name : names)
        if (!layoutOf(name)) faults.unknown.push_back(name);
    if (!faults.unknown.empty()) return faults;

    const store::Area area{vb::joinPath(folder, "")};
    std::set<std::string, std::less<>> broken;  // names as the tables spell them
    // The unit prices, which must hold one price at least.
    bool anyPrice = false;
    if (anyRecordCannotBe<store::TankaRecordA>(area.file(store::files::kTankaData),
                                               [&anyPrice](std::string_view bytes) {
                                                   int32_t code = 0;
                                                   if (priceCannotBe(bytes, code)) return true;
                                                   anyPrice = anyPrice || code != 0;
                                                   return false;
                                               }) ||
        !anyPrice)
        broken.emplace(store::files::kTankaData);
    if (anyRecordCannotBe<store::MeiLineRecordA>(area.file(store::files::kMeiLinesA), lineCannotBe))
        broken.emplace(store::files::kMeiLinesA);
    const store::ClassFilesCheck classes = store::InspectClassFiles(area);
    broken.insert(classes.damaged.begin(), classes.damaged.end());
    const std::string koshu = area.file(job::files::kKoshu);
    if (vb::fileExists(koshu) && anyRecordCannotBe<job::KoshuRecord>(koshu, koshuCannotBe))
        broken.emplace(job::files::kKoshu);
    std::vector<std::string> resourceCodes;
    for (const std::string& name : names)
        if (calc::ItemFileKindOf(name) == calc::ItemFileKind::ResourceCodes &&
            anyRecordCannotBe<ResourceCodeRecord>(area.file(name), resourceCodeCannotBe))
            resourceCodes.push_back(name);

    // The indexes of a sound master: one of a damaged master is not judged
    // by its records, which are named already.
    std::vector<std::string> outOfStep = classes.outOfStep;
    // A release's index holds nothing past its master's last record.
    const store::IndexCheck indexes = store::CheckBasicIndexes(area);
    for (const auto* list : {&indexes.outOfStep, &indexes.pastTheEnd})
        for (const std::string& path : *list) outOfStep.push_back(std::filesystem::path(path).filename().string());
    for (const std::string& index : outOfStep)
        for (const ReleaseMaster& master : kReleaseMasters)
            if (master.name == index && !broken.contains(master.indexOf)) broken.emplace(index);

    for (const ReleaseMaster& master : kReleaseMasters)
        if (broken.contains(master.name)) faults.broken.emplace_back(master.name);
    for (const AreaMaster& master : kOtherAreaMasters)
        if (broken.contains(master.name)) faults.broken.emplace_back(master.name);
    faults.broken.insert(faults.broken.end(), resourceCodes.begin(), resourceCodes.end());
    return faults;
}

}  // namespace transfer
