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

UnpackedRelease unpackRelease(const std::string& sourceFolder, const std::string& targetFolder) {
    const std::string archive = vb::joinPath(sourceFolder, kMasterArchive);
    UnpackedRelease release;
    // A release without the masters it must carry, or with one cut, is
    // refused from its headers (the lengths they give), before anything is
    // unpacked.
    const auto members = lha::listArchive(archive);
    if (!members) return release;
    const ReleaseFaults headers = checkReleaseHeaders(*members);
    release.missing = headers.missing;
    release.broken = headers.broken;
    if (headers.any()) return release;
    long result = 0;
    std::unique_ptr<lha::ExtractionStep> step = lha::unpackBesideFolder(archive, targetFolder, result);
    if (!step) return release;
    // Unpacked whole, it is looked at file by file before anything of it is
    // put in place; refused, the step goes and takes the work folder along.
    const ReleaseFaults content = checkUnpackedRelease(step->unpackedFolder().string(), step->names());
    release.unknown = content.unknown;
    release.broken = content.broken;
    if (!content.any()) release.step = std::move(step);
    return release;
}

}  // namespace transfer
