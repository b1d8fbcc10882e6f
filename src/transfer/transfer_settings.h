#pragma once
// The transfer program's settings: set.ini beside the program (the title,
// the estimating program's folder relative to the working folder, the
// edition id) and the estimating program's current-area file, which names
// the data area proposed as the target and is rewritten after a transfer.
#include <string>

namespace transfer {

struct SetIni {
    std::string titleText;      // appended to the window caption
    std::string mainFolderRel;  // "1" = the working folder itself, else a relative folder ending in "/"
    std::string editionId;      // "2019b6"
};

// set.ini in `programFolder`.
std::string setIniPath(const std::string& programFolder);
// Reads the three values of set.ini in `programFolder` (quotes removed,
// "\" in the folder taken as "/"). A missing file or a missing value raises
// the runtime error of the failing read.
SetIni readSetIni(const std::string& programFolder);

// "d" + edition + ".ini", after the relative folder unless that is "1".
std::string currentAreaFileName(const SetIni& settings);

// The proposed target: the stored current area (with a closing "/"), or the
// folder named by the edition id in the working folder, created, when the
// file cannot be read (the file is then written with that path) or names a
// network path (the file is then left alone).
struct TargetArea {
    std::string targetPath;  // ends in "/"
    bool network = false;
};
TargetArea readTargetArea(const std::string& workFolder, const SetIni& settings);

// Stores `targetPath` without its final separator as the current area
// (one quoted line). Raises on failure.
void writeCurrentArea(const std::string& workFolder, const SetIni& settings, const std::string& targetPath);

// The caption: "マスターデータ転送 <title> (<edition>)".
std::string windowCaption(const SetIni& settings);

}  // namespace transfer
