/*
 * Takes a file's identity, size and times from a single stat call and turns them into texts, with
 * a switch for tests in the file system question.
 */
#include "platform/db/file_stamp.h"

#include <sys/stat.h>

#include "platform/db/state.h"
#include "platform/vb/local_file_system.h"

namespace db {

namespace {

// The nanoseconds are not padded: 5 s and 7 ns give "5.7", so the text serves to compare for
// equality, not for order.
std::string timeText(int64_t seconds, int64_t nanoseconds) {
    return std::to_string(seconds) + "." + std::to_string(nanoseconds);
}

}  // namespace

std::string FileStamp::fileText() const { return std::to_string(device) + ":" + std::to_string(inode); }

std::string FileStamp::sizeText() const { return std::to_string(size); }

std::string FileStamp::mtimeText() const { return timeText(mtimeSeconds, mtimeNanoseconds); }

std::string FileStamp::ctimeText() const { return timeText(ctimeSeconds, ctimeNanoseconds); }

std::optional<FileStamp> stampOf(const std::string& path) {
    // stat follows a link, so the stamp is the target's; any failure, not just a missing file,
    // gives none.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<uint64_t>(st.st_dev),       static_cast<uint64_t>(st.st_ino),
                     static_cast<int64_t>(st.st_size),       static_cast<int64_t>(st.st_mtim.tv_sec),
                     static_cast<int64_t>(st.st_mtim.tv_nsec), static_cast<int64_t>(st.st_ctim.tv_sec),
                     static_cast<int64_t>(st.st_ctim.tv_nsec)};
}

bool onLocalFileSystem(const std::string& path) {
    if (state().localFileSystem) return state().localFileSystem(path);
    return vb::onLocalFileSystem(path);
}

}  // namespace db
