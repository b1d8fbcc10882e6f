#include "platform/db/file_kind.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace db {

FileKind fileKindOf(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return FileKind::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileKind::Missing;
    char head[20] = {};
    in.read(head, sizeof head);
    const auto got = in.gcount();
    if (got >= 16 && std::memcmp(head, "SQLite format 3\0", 16) == 0) return FileKind::SQLite;
    if (got >= 19 && (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
                      std::memcmp(head + 4, "Standard ACE DB", 15) == 0))
        return FileKind::Jet;
    return FileKind::Unknown;
}

}  // namespace db
