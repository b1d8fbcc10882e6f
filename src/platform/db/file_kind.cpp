#include "platform/db/file_kind.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/open_files.h"

namespace db {

FileKind fileKindOf(const std::string& path) {
    // Read through the door, never through a link: anything but a plain
    // file is refused by name at once (a FIFO is never waited on).
    int fd = -1;
    try {
        fd = vb::door::openFile(path, O_RDONLY | O_NOFOLLOW, vb::door::Use::Read);
    } catch (const vb::PlatformError& e) {
        if (vb::refusedByName(e)) throw;
        return FileKind::Missing;
    }
    char head[20] = {};
    size_t got = 0;
    try {
        got = vb::openfiles::readAt(fd, head, sizeof head, 0);
    } catch (const vb::PlatformError&) {
        // Read as a file too short to be a database.
    }
    ::close(fd);
    if (got >= 16 && std::memcmp(head, "SQLite format 3\0", 16) == 0) return FileKind::SQLite;
    if (got >= 19 && (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
                      std::memcmp(head + 4, "Standard ACE DB", 15) == 0))
        return FileKind::Jet;
    return FileKind::Unknown;
}

}  // namespace db
