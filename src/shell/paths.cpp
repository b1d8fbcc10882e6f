/*
 * Splits paths at their last separator and builds the program's folders and file names by plain
 * joining. The folder functions hang on one another: the shared folder comes from the root folder,
 * which comes from the program folder. Nothing here checks that a path exists.
 */
#include "shell/paths.h"

#include "platform/vb/paths.h"
#include "shell/file_names.h"
#include "shell/state.h"

namespace shell {

namespace {
std::string::size_type lastSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}
}  // namespace

std::string FolderPart(std::string_view path) {
    auto p = lastSeparator(path);
    if (p == std::string_view::npos) return {};
    return std::string(path.substr(0, p + 1));
}

std::string FileNamePart(std::string_view path) {
    auto p = lastSeparator(path);
    if (p == std::string_view::npos) return std::string(path);
    return std::string(path.substr(p + 1));
}

bool IsNetworkPath(std::string_view path) { return path.starts_with("//") || path.starts_with("\\\\"); }

std::string withClosingSeparator(const std::string& folder) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + "/";
}

std::string GetWindowsDir() {
    const std::string& dir = state().WindowsDir;
    // Without a NUL, find gives npos and substr then takes the whole string.
    return dir.substr(0, dir.find('\0'));
}

std::string programFolder() { return vb::programFolder(); }

// As the program folder has no closing separator, FolderPart drops its last name: "/opt/app" gives
// "/opt/".
std::string rootFolder() { return FolderPart(programFolder()); }

std::string sharedFolder() { return rootFolder() + std::string(files::kSharedFolder) + "/"; }

std::string programFile(std::string_view name) { return programFolder() + "/" + std::string(name); }

std::string dataFile(std::string_view name) { return state().DataFolderPath + std::string(name); }

std::string sharedFile(std::string_view name) { return sharedFolder() + std::string(name); }

}  // namespace shell
