/*
 * Sums the bytes under a folder tree, and copies the matching files of one folder into another.
 * Both functions pass their paths through vb::resolveExisting before they look at the disk, and
 * report a missing folder by raising a vb error, not by a special return value.
 */
#include "platform/sys/folders.h"

#include <algorithm>
#include <filesystem>

#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace sys {

namespace fs = std::filesystem;

int64_t folderSize(const std::string& folder) {
    std::string root = vb::resolveExisting(folder);
    std::error_code ec;
    // With an error code given, is_directory returns false on failure too, so an unreadable path
    // also raises 76.
    if (!fs::is_directory(root, ec)) vb::raise(vb::err::PathNotFound);
    int64_t total = 0;
    // Entries that vanish or cannot be read while walking are passed over.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Separate from ec, which the loop tests: one unreadable file must not end the walk.
        std::error_code fileEc;
        if (it->is_regular_file(fileEc)) {
            auto size = it->file_size(fileEc);
            if (!fileEc) total += static_cast<int64_t>(size);
        }
    }
    return total;
}

int copyFiles(const std::string& fromFolder, std::string_view pattern, const std::string& toFolder,
              const std::vector<std::string>& leftOut) {
    std::string from = vb::resolveExisting(fromFolder);
    std::string to = vb::resolveExisting(toFolder);
    if (!vb::dirExists(to)) vb::raise(vb::err::PathNotFound);
    std::vector<std::string> names = vb::matchingFiles(from, pattern);
    std::erase_if(names, [&](const std::string& name) {
        return std::any_of(leftOut.begin(), leftOut.end(),
                           [&](const std::string& l) { return vb::sameFileName(l, name); });
    });
    // Tested after the removal, so a folder whose only matches are in leftOut raises 53 too.
    if (names.empty()) vb::raise(vb::err::FileNotFound);
    for (const std::string& name : names) vb::fileCopy(vb::joinPath(from, name), vb::joinPath(to, name));
    return static_cast<int>(names.size());
}

}  // namespace sys
