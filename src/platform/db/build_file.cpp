#include "platform/db/build_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"

namespace db {

namespace {

// A name createUnique gives for `stem`: the stem, a point and sixteen
// lowercase hexadecimal digits.
bool madeFor(std::string_view name, std::string_view stem) {
    if (name.size() != stem.size() + 17 || !name.starts_with(stem) || name[stem.size()] != '.') return false;
    return name.find_first_not_of("0123456789abcdef", stem.size() + 1) == std::string_view::npos;
}

// Removes `path` when it is a plain file no build holds; anything else stays.
void removeUnlessHeld(const std::string& path) {
    int fd = -1;
    try {
        fd = vb::door::openFile(path, O_RDONLY | O_NOFOLLOW, vb::door::Use::Read);
    } catch (const vb::PlatformError&) {
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        try {
            vb::door::removeFile(path);
            struct stat st {};
            if (vb::door::look(path + "-journal", st) && S_ISREG(st.st_mode)) vb::door::removeFile(path + "-journal");
        } catch (const vb::PlatformError&) {
            // Left for the next build to try again.
        }
    }
    ::close(fd);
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
    for (const std::string& name : found) removeUnlessHeld(vb::joinPath(folder, name));
}

BuildFile::BuildFile(const std::string& folder, const std::string& stem) {
    removeAbandonedBuilds(folder, stem);
    fd_ = vb::door::createUnique(folder, stem, path_);
    ::flock(fd_, LOCK_EX);
}

BuildFile::~BuildFile() { ::close(fd_); }

}  // namespace db
