#include "platform/db/file_stamp.h"

#include <sys/stat.h>
#include <sys/statfs.h>

#include "platform/db/state.h"

namespace db {

namespace {

std::string timeText(int64_t seconds, int64_t nanoseconds) {
    return std::to_string(seconds) + "." + std::to_string(nanoseconds);
}

}  // namespace

std::string FileStamp::fileText() const { return std::to_string(device) + ":" + std::to_string(inode); }

std::string FileStamp::sizeText() const { return std::to_string(size); }

std::string FileStamp::mtimeText() const { return timeText(mtimeSeconds, mtimeNanoseconds); }

std::string FileStamp::ctimeText() const { return timeText(ctimeSeconds, ctimeNanoseconds); }

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<uint64_t>(st.st_dev),       static_cast<uint64_t>(st.st_ino),
                     static_cast<int64_t>(st.st_size),       static_cast<int64_t>(st.st_mtim.tv_sec),
                     static_cast<int64_t>(st.st_mtim.tv_nsec), static_cast<int64_t>(st.st_ctim.tv_sec),
                     static_cast<int64_t>(st.st_ctim.tv_nsec)};
}

bool onLocalFileSystem(const std::string& path) {
    if (state().localFileSystem) return state().localFileSystem(path);
    struct statfs fs {};
    if (::statfs(path.c_str(), &fs) != 0) return false;
    switch (static_cast<uint32_t>(fs.f_type)) {
        case 0xEF53u:      // ext2, ext3, ext4
        case 0x58465342u:  // XFS
        case 0x9123683Eu:  // Btrfs
        case 0xF2F52010u:  // F2FS
        case 0x2FC12FC1u:  // ZFS
        case 0x01021994u:  // tmpfs
        case 0x794C7630u:  // overlayfs (a container's own files)
            return true;
        default:           // NFS 0x6969, SMB/CIFS 0xFF534D42 and 0xFE534D42, FUSE 0x65735546, …
            return false;
    }
}

}  // namespace db
