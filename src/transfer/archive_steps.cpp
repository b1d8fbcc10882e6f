#include "transfer/archive_steps.h"

#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/vb/paths.h"

namespace transfer {

namespace {

std::string quotedPath(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace

bool backupMasters(const std::string& targetFolder) {
    const std::string archive = vb::joinPath(targetFolder, kMasterArchive);
    return lha::Unlha("a -x1 -r2 " + quotedPath(archive) + " " + quotedPath(vb::joinPath(targetFolder, "*.mas"))) <= 0;
}

std::unique_ptr<lha::ExtractionStep> unpackRelease(const std::string& sourceFolder, const std::string& targetFolder) {
    long result = 0;
    return lha::unpackBesideFolder(vb::joinPath(sourceFolder, kMasterArchive), targetFolder, result);
}

}  // namespace transfer
