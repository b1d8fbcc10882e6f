#include "platform/vb/local_file_system.h"

#include <sys/vfs.h>

#include <cstdint>

namespace vb {

namespace {

bool localType(const struct statfs& fs) {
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

}  // namespace

bool onLocalFileSystem(const std::string& path) {
    struct statfs fs {};
    return ::statfs(path.c_str(), &fs) == 0 && localType(fs);
}

bool onLocalFileSystem(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && localType(fs);
}

}  // namespace vb
