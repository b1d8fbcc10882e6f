#pragma once
// The transfer program's settings and places: set.ini beside the program
// (the title, the estimating program's folder relative to the folder tellam
// is started from, the edition id), the estimating program's current-area
// file, which names the data area proposed as the target and is rewritten
// after a transfer, and the folder of the release installed.
#include <string>
#include <vector>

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

// The folder inside the transfer program's own folder that holds its
// release, as the build and the installation put it there.
inline constexpr const char* kOwnReleaseFolder = "release";

// The folders set.ini's folder of the estimating program is read from, in
// this order: the working folder (tellam started from its release's folder,
// the layout set.ini is written for), the release folder inside tellam's own
// folder (the same layout found from where tellam is, whatever folder it was
// started from), and tellam's own folder (tellam installed in the estimating
// program's folder, set.ini's "1").
std::vector<std::string> estimatingProgramBases(const std::string& workFolder, const std::string& ownFolder);

// The estimating program's current-area file: the first of the bases whose
// folder (set.ini's, from the base) holds it; when none does (the estimating
// program not started yet), where it belongs in the first of those folders
// that exists; "" when none exists (nothing is made anywhere then). `lookedIn`
// names every place looked at, for the message that says it was not found.
struct CurrentAreaFile {
    std::string path;
    std::vector<std::string> lookedIn;
};
CurrentAreaFile findCurrentAreaFile(const std::vector<std::string>& bases, const SetIni& settings);

// The folder of the release installed: the working folder when its
// vxdata.lzh stands there (anything at that name: a wrong one is refused by
// name when it is read), else the release folder inside tellam's own folder
// when it holds one, else the working folder (where its absence is said).
std::string findReleaseFolder(const std::string& workFolder, const std::string& ownFolder);

// The proposed target: the stored current area (with a closing "/"), or the
// folder named by the edition id in the estimating program's folder (the
// current-area file's), created, when the file cannot be read (the file is
// then written with that path) or names a network path (the file is then
// left alone). Nothing is proposed, made or written without the file's
// place (`areaFile` ""): the user chooses the target.
struct TargetArea {
    std::string targetPath;  // ends in "/"; "" for none
    bool network = false;
};
TargetArea readTargetArea(const std::string& areaFile, const SetIni& settings);

// Stores `targetPath` without its final separator as the current area in
// `areaFile` (one quoted line). Raises on failure.
void writeCurrentArea(const std::string& areaFile, const std::string& targetPath);

// The caption: "マスターデータ転送 <title> (<edition>)".
std::string windowCaption(const SetIni& settings);

}  // namespace transfer
