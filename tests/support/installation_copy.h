#pragma once
// A copy of a build's sample installation, for a test or a benchmark that
// starts the program: the program takes the lock of the data area it opens
// (VARNEL.LCK) and writes its settings into its own folder, and started from
// the build's own installation, the one scripts/run.sh gives the user, it
// would leave them there. Header-only: the desktop tests and the benchmarks
// use it without the test library.
#include <filesystem>
#include <string>

namespace testsupport {

// Copies folder `from` to `to` without the build's own folders inside it
// (CMakeFiles, *_autogen).
inline void copyInstallationFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        const std::string name = e.path().filename().string();
        if (name == "CMakeFiles" || name.ends_with("_autogen")) continue;
        if (e.is_directory())
            copyInstallationFolder(e.path(), to / name);
        else
            fs::copy(e.path(), to / name);
    }
}

// Copies the installation under `appDir` (a build's app folder) into `to`:
// the program folder `programFolder` with its data area, the shared folder
// adata and the tool folder zuvader, each where it is there. A d2019b6.ini
// of the program folder is not copied: it names the build's own data area by
// its full path, and without it the copy's program opens the area beside
// itself. Returns the copy's program folder.
inline std::filesystem::path copyInstallation(const std::filesystem::path& appDir, const std::filesystem::path& to,
                                              const std::string& programFolder = "varnel") {
    namespace fs = std::filesystem;
    for (const std::string& part : {programFolder, std::string("adata"), std::string("zuvader")})
        if (fs::is_directory(appDir / part)) copyInstallationFolder(appDir / part, to / part);
    fs::remove(to / programFolder / "d2019b6.ini");
    return to / programFolder;
}

}  // namespace testsupport
