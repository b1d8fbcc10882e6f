#pragma once
// The file system's attribute flags of a file or folder (immutable,
// append-only) set for the life of an object, and the administrator's
// privileges given up on the calling thread for the life of another, so that
// a test running as root meets a file kept from change, or a file's mode, as
// an estimator's program would.
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace testsupport {

// The attribute `flags` of `path` set while the object lives (nothing when
// they cannot be set: set() is false then; setting them needs
// CAP_LINUX_IMMUTABLE and a file system that keeps them).
class FileAttributes {
public:
    FileAttributes(const std::filesystem::path& path, int flags) : path_(path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &old_) == 0) {
            int now = old_ | flags;
            set_ = ::ioctl(fd, FS_IOC_SETFLAGS, &now) == 0;
        }
        ::close(fd);
    }
    ~FileAttributes() {
        if (!set_) return;
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ::ioctl(fd, FS_IOC_SETFLAGS, &old_);
        ::close(fd);
    }
    FileAttributes(const FileAttributes&) = delete;
    FileAttributes& operator=(const FileAttributes&) = delete;
    bool set() const { return set_; }

private:
    std::filesystem::path path_;
    int old_ = 0;
    bool set_ = false;
};

// The privileges that let the administrator read, write and change any file
// whatever its mode (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER)
// given up on this thread while the object lives, as a plain user has none
// of them; the files stay the administrator's own. dropped() is false where
// they could not be given up. The process is still the administrator's (its
// user id, its other privileges): a case that must run as a plain user runs
// in a child test program under an unprivileged login
// (support/child_process.h, asPlainUser).
class WithoutFilePrivileges {
public:
    WithoutFilePrivileges() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct without[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            without[cap / 32].effective &= ~(1u << (cap % 32));
        dropped_ = ::syscall(SYS_capset, &header_, without) == 0;
    }
    ~WithoutFilePrivileges() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutFilePrivileges(const WithoutFilePrivileges&) = delete;
    WithoutFilePrivileges& operator=(const WithoutFilePrivileges&) = delete;
    bool dropped() const { return dropped_; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

}  // namespace testsupport
