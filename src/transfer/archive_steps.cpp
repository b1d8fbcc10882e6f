#include "transfer/archive_steps.h"

#include <algorithm>
#include <optional>

#include "area_check/unfinished_work.h"
#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/lha/member_name.h"
#include "platform/vb/error.h"
#include "platform/vb/own_entries.h"
#include "platform/vb/paths.h"

namespace transfer {

namespace {

std::string quotedPath(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace

bool backupMasters(const std::string& targetFolder, std::string* refusal) {
    const std::string archive = vb::joinPath(targetFolder, kMasterArchive);
    std::string command = "a -x1 -r2 " + quotedPath(archive) + " " + quotedPath(vb::joinPath(targetFolder, "*.mas"));
    // The work of a writer left unfinished in the target is no master of it.
    for (const std::string& name : area_check::UnfinishedWorkIn(targetFolder)) command += " !" + quotedPath(name);
    return lha::Unlha(command, refusal) <= 0;
}

std::string backupNameNotOwn(const std::string& targetFolder) {
    const std::filesystem::path writing = lha::writingPathOf(vb::joinPath(targetFolder, kMasterArchive));
    if (vb::lookAtOwnEntry(writing.string(), vb::kOwnFile) != vb::OwnEntry::NotOwn) return {};
    return writing.filename().string();
}

UnpackedRelease unpackRelease(const std::string& sourceFolder, const std::string& targetFolder) {
    const std::string archive = vb::joinPath(sourceFolder, kMasterArchive);
    UnpackedRelease release;
    // A release without the masters it must carry, or with one cut, is
    // refused from its headers (the lengths they give), before anything is
    // unpacked.
    std::optional<std::vector<lha::Member>> members;
    try {
        members = lha::listArchive(archive);
    } catch (const vb::PlatformError& e) {
        vb::keepRefusal(release.refusal, e);
        return release;
    }
    if (!members) return release;
    // A member whose name cannot be a file is damage, wherever it lies.
    if (std::any_of(members->begin(), members->end(),
                    [](const lha::Member& m) { return !lha::isUsableFileName(lha::fileNameOf(m.name)); }))
        return release;
    const ReleaseFaults headers = checkReleaseHeaders(*members);
    release.missing = headers.missing;
    release.broken = headers.broken;
    if (headers.any()) return release;
    long result = 0;
    std::unique_ptr<lha::ExtractionStep> step = lha::unpackBesideFolder(
        archive, targetFolder, result, {installedMember, area_check::kTransferOwner}, &release.refusal);
    release.noRoom = result == lha::kUnlhaNoRoom;
    if (!step) return release;
    // Unpacked whole, it is looked at file by file before anything of it is
    // put in place; refused, the step goes and takes the work folder along.
    const ReleaseFaults content = checkUnpackedRelease(step->unpackedFolder().string(), step->names());
    release.broken = content.broken;
    if (content.any()) return release;
    release.step = std::move(step);
    release.leftOut = membersLeftOut(*members);
    return release;
}

}  // namespace transfer
