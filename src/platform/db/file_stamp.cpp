#include "platform/db/file_stamp.h"

#include <sys/stat.h>

namespace db {

std::string FileStamp::fileText() const { return std::to_string(device) + ":" + std::to_string(inode); }

std::string FileStamp::sizeText() const { return std::to_string(size); }

std::string FileStamp::mtimeText() const {
    return std::to_string(mtimeSeconds) + "." + std::to_string(mtimeNanoseconds);
}

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
                     static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

}  // namespace db
