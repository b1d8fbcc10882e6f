#include "transfer/release_check.h"

#include <algorithm>
#include <cstdint>

#include "area_check/damaged_files.h"
#include "area_check/own_names.h"
#include "calc/item_files.h"
#include "platform/lha/member_name.h"
#include "platform/vb/paths.h"
#include "store/file_names.h"

namespace transfer {

namespace {

// A member in the archive's first level, not in a folder of it.
bool inFirstLevel(const lha::Member& m) { return lha::fileNameOf(m.name).size() == m.name.size(); }

// The members of the first level found as `name` (matched without regard to
// case).
std::vector<const lha::Member*> membersOf(const std::vector<lha::Member>& members, std::string_view name) {
    std::vector<const lha::Member*> found;
    for (const lha::Member& m : members)
        if (inFirstLevel(m) && vb::sameFileName(m.name, name)) found.push_back(&m);
    return found;
}

}  // namespace

bool installedMember(const lha::Member& member) {
    return inFirstLevel(member) && !area_check::IsTransferWorkFile(member.name) &&
           !area_check::IsProgramOwnName(member.name) && area_check::LayoutOf(member.name).has_value();
}

std::vector<std::string> membersLeftOut(const std::vector<lha::Member>& members) {
    std::vector<std::string> left;
    for (const lha::Member& m : members) {
        if (installedMember(m) || (inFirstLevel(m) && area_check::IsTransferWorkFile(m.name))) continue;
        if (std::find(left.begin(), left.end(), m.name) == left.end()) left.push_back(m.name);
    }
    return left;
}

ReleaseFaults checkReleaseHeaders(const std::vector<lha::Member>& members) {
    ReleaseFaults faults;
    for (const ReleaseMaster& master : kReleaseMasters)
        if (membersOf(members, master.name).empty()) faults.missing.emplace_back(master.name);
    if (!faults.missing.empty()) return faults;
    // A master whose length is not what its layout holds would leave the
    // area with a cut last record, fewer records than it reads, or (unit
    // prices) without any basic price. Each name is named once, as its
    // layout orders it.
    const auto check = [&](const area_check::AreaMaster& layout, bool needsRecord) {
        for (const lha::Member* m : membersOf(members, layout.name))
            if (!area_check::WholeBy(layout, m->size) ||
                (needsRecord && m->size < static_cast<uint64_t>(layout.recordLength))) {
                faults.broken.emplace_back(layout.name);
                return;
            }
    };
    for (const ReleaseMaster& master : kReleaseMasters) check({master.name, master.recordLength}, master.needsRecord);
    for (const area_check::AreaMaster& master : area_check::kOtherAreaMasters) check(master, false);
    // The calculation items' files of fixed records, in the members' order.
    for (const lha::Member& m : members) {
        if (!inFirstLevel(m) || calc::ItemFileKindOf(m.name) != calc::ItemFileKind::ResourceCodes ||
            std::any_of(faults.broken.begin(), faults.broken.end(),
                        [&](const std::string& b) { return vb::sameFileName(b, m.name); }))
            continue;
        check(*area_check::LayoutOf(m.name), false);
    }
    return faults;
}

ReleaseFaults checkUnpackedRelease(const std::string& folder, const std::vector<std::string>& names) {
    ReleaseFaults faults;
    area_check::AreaFilesVerdict verdict = area_check::CheckAreaFiles(folder, names);
    faults.broken = std::move(verdict.damaged);
    // A release brings the basic prices: one record at least must be a price.
    if (!verdict.holdsPrice &&
        std::find(faults.broken.begin(), faults.broken.end(), store::files::kTankaData) == faults.broken.end())
        faults.broken.insert(faults.broken.begin(), std::string(store::files::kTankaData));
    return faults;
}

}  // namespace transfer
