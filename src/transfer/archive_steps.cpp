#include "transfer/archive_steps.h"

#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/lha/member_name.h"
#include "platform/vb/paths.h"

#include <algorithm>
#include <cctype>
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

std::vector<std::string> missingMasters(const std::vector<lha::Member>& members) {
    std::vector<std::string> missing;
    for (std::string_view master : kReleaseMasters) {
        const bool held = std::any_of(members.begin(), members.end(), [master](const lha::Member& m) {
            return sameName(lha::fileNameOf(m.name), master);
        });
        if (!held) missing.emplace_back(master);
    }
    return missing;
}

}  // namespace

bool backupMasters(const std::string& targetFolder) {
    const std::string archive = vb::joinPath(targetFolder, kMasterArchive);
    return lha::Unlha("a -x1 -r2 " + quotedPath(archive) + " " + quotedPath(vb::joinPath(targetFolder, "*.mas"))) <= 0;
}

UnpackedRelease unpackRelease(const std::string& sourceFolder, const std::string& targetFolder) {
    const std::string archive = vb::joinPath(sourceFolder, kMasterArchive);
    UnpackedRelease release;
    // A release without the masters it must carry is refused from its
    // headers, before anything is unpacked.
    const auto members = lha::listArchive(archive);
    if (!members) return release;
    release.missing = missingMasters(*members);
    if (!release.missing.empty()) return release;
    long result = 0;
    release.step = lha::unpackBesideFolder(archive, targetFolder, result);
    return release;
}

}  // namespace transfer
