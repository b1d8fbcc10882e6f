#include "transfer/archive_steps.h"

#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/lha/member_name.h"
#include "platform/vb/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

namespace transfer {

namespace {

std::string quotedPath(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The members unpacked as `master` (the flat file name matched without
// regard to case).
std::vector<const lha::Member*> membersOf(const std::vector<lha::Member>& members, std::string_view master) {
    std::vector<const lha::Member*> found;
    for (const lha::Member& m : members)
        if (sameName(lha::fileNameOf(m.name), master)) found.push_back(&m);
    return found;
}

std::vector<std::string> missingMasters(const std::vector<lha::Member>& members) {
    std::vector<std::string> missing;
    for (const ReleaseMaster& master : kReleaseMasters)
        if (membersOf(members, master.name).empty()) missing.emplace_back(master.name);
    return missing;
}

// The masters whose length is not a whole number of their records, and the
// unit prices when they hold none: installed, such a file would leave the
// area with a cut last record or without any basic price.
std::vector<std::string> brokenMasters(const std::vector<lha::Member>& members) {
    std::vector<std::string> broken;
    for (const ReleaseMaster& master : kReleaseMasters) {
        const auto length = static_cast<uint64_t>(master.recordLength);
        for (const lha::Member* m : membersOf(members, master.name))
            if (m->size % length != 0 || (master.needsRecord && m->size < length)) {
                broken.emplace_back(master.name);
                break;
            }
    }
    return broken;
}

}  // namespace

bool backupMasters(const std::string& targetFolder) {
    const std::string archive = vb::joinPath(targetFolder, kMasterArchive);
    return lha::Unlha("a -x1 -r2 " + quotedPath(archive) + " " + quotedPath(vb::joinPath(targetFolder, "*.mas"))) <= 0;
}

UnpackedRelease unpackRelease(const std::string& sourceFolder, const std::string& targetFolder) {
    const std::string archive = vb::joinPath(sourceFolder, kMasterArchive);
    UnpackedRelease release;
    // A release without the masters it must carry, or with one cut or
    // empty, is refused from its headers (the lengths they give), before
    // anything is unpacked.
    const auto members = lha::listArchive(archive);
    if (!members) return release;
    release.missing = missingMasters(*members);
    if (!release.missing.empty()) return release;
    release.broken = brokenMasters(*members);
    if (!release.broken.empty()) return release;
    long result = 0;
    release.step = lha::unpackBesideFolder(archive, targetFolder, result);
    return release;
}

}  // namespace transfer
