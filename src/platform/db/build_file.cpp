#include "platform/db/build_file.h"

#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/own_entries.h"
#include "platform/vb/paths.h"

namespace db {

namespace {

// A name createUnique gives for `stem`: the stem, a point and sixteen
// lowercase hexadecimal digits.
bool madeFor(std::string_view name, std::string_view stem) {
    if (name.size() != stem.size() + 17 || !name.starts_with(stem) || name[stem.size()] != '.') return false;
    return name.find_first_not_of("0123456789abcdef", stem.size() + 1) == std::string_view::npos;
}

}  // namespace

void removeAbandonedBuilds(const std::string& folder, const std::string& stem) {
    int fd = -1;
    try {
        fd = vb::door::openFolder(folder);
    } catch (const vb::PlatformError&) {
        return;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(dir))
        if (madeFor(e->d_name, stem)) found.emplace_back(e->d_name);
    ::closedir(dir);
    for (const std::string& name : found) {
        const std::string path = vb::joinPath(folder, name);
        if (vb::removeUnheldFile(path)) vb::removeUnheldFile(path + "-journal");
    }
}

BuildFile::BuildFile(const std::string& folder, const std::string& stem) {
    removeAbandonedBuilds(folder, stem);
    // Until the lock is had, another program cleaning the same stem may take
    // the new file for a killed build's and remove it: a file no longer at
    // its name once held is let go, and another made.
    constexpr int kTries = 8;
    for (int tries = 0; tries < kTries; ++tries) {
        fd_ = vb::door::createUnique(folder, stem, path_);
        struct stat held {};
        struct stat named {};
        bool kept = false;
        try {
            kept = ::flock(fd_, LOCK_EX) == 0 && ::fstat(fd_, &held) == 0 && vb::door::look(path_, named) &&
                   held.st_dev == named.st_dev && held.st_ino == named.st_ino;
        } catch (const vb::PlatformError&) {
            ::close(fd_);
            throw;
        }
        if (kept) return;
        ::close(fd_);
        fd_ = -1;
    }
    vb::raise(vb::err::PathFileAccessError);
}

BuildFile::~BuildFile() { ::close(fd_); }

}  // namespace db
