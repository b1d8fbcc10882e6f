/*
 * Works out the places a transfer reads from and writes to, starting from set.ini. readSetIni
 * comes first, since its values feed the search for the estimating program's folder and the names
 * built from the edition id. The bases from estimatingProgramBases go to findCurrentAreaFile, and
 * the path it finds serves readTargetArea for the proposed target and writeCurrentArea for storing
 * the new one. Nothing is kept between calls; the caller carries the results along.
 */
#include "transfer/transfer_settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "shell/paths.h"
#include "transfer/archive_steps.h"

namespace transfer {


namespace {

std::string slashes(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// The fallback area's folder, made where missing; one that cannot be made
// is met by the transfer's own look at its target.
void makeFolders(const std::string& folder) {
    try {
        vb::mkDirs(folder);
    } catch (const vb::PlatformError&) {
    }
}

// The estimating program's folder as set.ini names it from `base`, its
// ".." taken by name: the release folder inside tellam's folder need not
// exist for the folder beside it to be found.
std::string programFolderFrom(const std::string& base, const SetIni& settings) {
    // Base "/opt/est/release" with "../" normalises to "/opt/est/", which the loop below cuts to
    // "/opt/est". Without the cut one folder could come out in two spellings and pass the
    // duplicate check in findCurrentAreaFile. A lone "/" is kept.
    const std::string folder = settings.mainFolderRel == "1" ? base : vb::joinPath(base, settings.mainFolderRel);
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

std::string areaFileIn(const std::string& folder, const SetIni& settings) {
    return vb::joinPath(folder, "d" + settings.editionId + ".ini");
}

}  // namespace

std::string setIniPath(const std::string& programFolder) { return vb::joinPath(programFolder, "set.ini"); }

SetIni readSetIni(const std::string& programFolder) {
    // The values are taken by position, so the three reads must keep the file's order. Nothing is
    // caught: a failed read ends the call rather than returning a half-filled SetIni.
    vb::SettingsReader in(setIniPath(programFolder));
    SetIni s;
    s.titleText = in.readText();
    s.mainFolderRel = in.readText();
    s.editionId = in.readText();
    if (s.mainFolderRel != "1") s.mainFolderRel = slashes(s.mainFolderRel);
    return s;
}

std::string currentAreaFileName(const SetIni& settings) {
    const std::string name = "d" + settings.editionId + ".ini";
    // Plain concatenation, so the folder must already end in "/": "../" gives "../d2019b6.ini".
    return settings.mainFolderRel == "1" ? name : settings.mainFolderRel + name;
}

std::vector<std::string> estimatingProgramBases(const std::string& workFolder, const std::string& ownFolder) {
    std::vector<std::string> bases{workFolder};
    if (!ownFolder.empty()) {
        bases.push_back(vb::joinPath(ownFolder, kOwnReleaseFolder));
        bases.push_back(ownFolder);
    }
    return bases;
}

CurrentAreaFile findCurrentAreaFile(const std::vector<std::string>& bases, const SetIni& settings) {
    CurrentAreaFile found;
    std::vector<std::string> folders;
    for (const std::string& base : bases) {
        const std::string folder = programFolderFrom(base, settings);
        // Different bases can lead to the same folder, for instance when tellam is started from
        // its own release folder. Skipping repeats keeps the message's list free of doubles.
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        folders.push_back(folder);
        found.lookedIn.push_back(areaFileIn(folder, settings));
    }
    // A look only: nothing is made where nothing is.
    std::error_code ec;
    // A file found under any base wins over a folder that merely exists, even one of an earlier
    // base; hence two full passes instead of one combined test. With the error_code overloads a
    // place that cannot be looked at counts as absent and does not throw.
    for (const std::string& file : found.lookedIn)
        if (std::filesystem::is_regular_file(file, ec)) {
            found.path = file;
            return found;
        }
    for (const std::string& folder : folders)
        if (std::filesystem::is_directory(folder, ec)) {
            found.path = areaFileIn(folder, settings);
            return found;
        }
    return found;
}

std::string findReleaseFolder(const std::string& workFolder, const std::string& ownFolder) {
    struct stat st {};
    if (vb::door::lookAsRead(vb::joinPath(workFolder, kMasterArchive), st) || ownFolder.empty()) return workFolder;
    const std::string own = vb::joinPath(ownFolder, kOwnReleaseFolder);
    if (vb::door::lookAsRead(vb::joinPath(own, kMasterArchive), st)) return own;
    return workFolder;
}

TargetArea readTargetArea(const std::string& areaFile, const SetIni& settings) {
    TargetArea area;
    if (areaFile.empty()) return area;
    std::string stored;
    bool readFailed = false;
    try {
        vb::SettingsReader in(areaFile);
        stored = in.readText();
    } catch (const vb::PlatformError&) {
        readFailed = true;
    }
    // The edition's folder in the estimating program's folder, its default area.
    const std::string fallback = vb::joinPath(shell::FolderPart(areaFile), settings.editionId) + "/";
    // Tested on the text as stored, before its separators are changed. This branch returns without
    // opening a writer, which keeps the network path in the file.
    if (!readFailed && shell::IsNetworkPath(stored)) {
        area.network = true;
        area.targetPath = fallback;
        makeFolders(fallback);
        return area;
    }
    if (readFailed) {
        area.targetPath = fallback;
        makeFolders(fallback);
        // A failed write is passed over because the proposal does not depend on it: the target is
        // already set.
        try {
            vb::SettingsWriter out(areaFile);
            out.writeText(fallback);
            out.close();
        } catch (const vb::PlatformError&) {
        }
        return area;
    }
    // A stored "C:\est\2019b6" becomes "C:/est/2019b6/". The closing "/" is added only when
    // missing, so both stored forms are accepted.
    area.targetPath = slashes(stored);
    if (area.targetPath.empty() || area.targetPath.back() != '/') area.targetPath += '/';
    return area;
}

void writeCurrentArea(const std::string& areaFile, const std::string& targetPath) {
    std::string path = targetPath;
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    vb::SettingsWriter out(areaFile);
    out.writeText(path);
    out.close();
}

std::string windowCaption(const SetIni& settings) {
    return "マスターデータ転送 " + settings.titleText + " (" + settings.editionId + ")";
}

}  // namespace transfer
