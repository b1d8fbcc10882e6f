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

// The master files of a data area are its "*.mas" files, in any case.
constexpr std::string_view kMasterSuffix = ".mas";

std::string quotedPath(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

bool holdsMasterFile(const std::vector<lha::Member>& members) {
    return std::any_of(members.begin(), members.end(), [](const lha::Member& m) {
        const std::string_view name = lha::fileNameOf(m.name);
        if (name.size() <= kMasterSuffix.size()) return false;
        const std::string_view suffix = name.substr(name.size() - kMasterSuffix.size());
        return std::equal(suffix.begin(), suffix.end(), kMasterSuffix.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

}  // namespace

bool backupMasters(const std::string& targetFolder) {
    const std::string archive = vb::joinPath(targetFolder, kMasterArchive);
    return lha::Unlha("a -x1 -r2 " + quotedPath(archive) + " " + quotedPath(vb::joinPath(targetFolder, "*.mas"))) <= 0;
}

std::unique_ptr<lha::ExtractionStep> unpackRelease(const std::string& sourceFolder, const std::string& targetFolder) {
    const std::string archive = vb::joinPath(sourceFolder, kMasterArchive);
    // An archive holding no master file is no release: it is refused from
    // its headers, before anything is unpacked.
    const auto members = lha::listArchive(archive);
    if (!members || !holdsMasterFile(*members)) return nullptr;
    long result = 0;
    return lha::unpackBesideFolder(archive, targetFolder, result);
}

}  // namespace transfer
