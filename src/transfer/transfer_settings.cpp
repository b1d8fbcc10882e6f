#include "transfer/transfer_settings.h"

#include <algorithm>

#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "shell/paths.h"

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

std::string areaFilePath(const std::string& workFolder, const SetIni& settings) {
    return vb::joinPath(workFolder, currentAreaFileName(settings));
}

}  // namespace

std::string setIniPath(const std::string& programFolder) { return vb::joinPath(programFolder, "set.ini"); }

SetIni readSetIni(const std::string& programFolder) {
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
    return settings.mainFolderRel == "1" ? name : settings.mainFolderRel + name;
}

TargetArea readTargetArea(const std::string& workFolder, const SetIni& settings) {
    TargetArea area;
    std::string stored;
    bool readFailed = false;
    try {
        vb::SettingsReader in(areaFilePath(workFolder, settings));
        stored = in.readText();
    } catch (const vb::PlatformError&) {
        readFailed = true;
    }
    const std::string fallback = vb::joinPath(workFolder, settings.editionId) + "/";
    if (!readFailed && shell::IsNetworkPath(stored)) {
        area.network = true;
        area.targetPath = fallback;
        makeFolders(fallback);
        return area;
    }
    if (readFailed) {
        area.targetPath = fallback;
        makeFolders(fallback);
        try {
            vb::SettingsWriter out(areaFilePath(workFolder, settings));
            out.writeText(fallback);
            out.close();
        } catch (const vb::PlatformError&) {
        }
        return area;
    }
    area.targetPath = slashes(stored);
    if (area.targetPath.empty() || area.targetPath.back() != '/') area.targetPath += '/';
    return area;
}

void writeCurrentArea(const std::string& workFolder, const SetIni& settings, const std::string& targetPath) {
    std::string path = targetPath;
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    vb::SettingsWriter out(areaFilePath(workFolder, settings));
    out.writeText(path);
    out.close();
}

std::string windowCaption(const SetIni& settings) {
    return "マスターデータ転送 " + settings.titleText + " (" + settings.editionId + ")";
}

}  // namespace transfer
