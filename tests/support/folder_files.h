#pragma once
// The files of a folder (not its subfolders) by name with their bytes, for a
// test that compares a folder before and after a store that is to leave it
// as it was.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace testsupport {

using FolderFiles = std::map<std::string, std::string>;

inline FolderFiles readFolderFiles(const std::filesystem::path& folder) {
    FolderFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The files added, removed or changed from `before` to `after`; "" when none.
inline std::string filesChanged(const FolderFiles& before, const FolderFiles& after) {
    std::string report;
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        if (it == after.end())
            report += name + " removed; ";
        else if (it->second != bytes)
            report += name + " changed; ";
    }
    for (const auto& [name, bytes] : after)
        if (!before.contains(name)) report += name + " added; ";
    return report;
}

}  // namespace testsupport
