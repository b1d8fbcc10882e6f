#include "platform/sys/single_instance.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/sys/lock_reasons.h"
#include "platform/sys/whole_file_lock.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"

namespace sys {

namespace {

std::string lockFolder() {
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) return run;
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) return tmp;
    return "/tmp";
}

// FNV-1a: a stable name for the key across runs and builds.
std::string keyHash(const std::string& key) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace

SingleInstance::SingleInstance(const std::string& key)
    : lockPath_(lockFolder() + "/varnel-" + keyHash(key) + ".lock") {
    const auto noGuard = [this](const std::string& why) {
        // Without the lock there is nothing to compare with: this copy runs,
        // and the program says why no second copy is kept out.
        problem_ = lockPath_ + " がロックできません（" + why + "）。";
        first_ = true;
    };
    try {
        fd_ = vb::door::openFile(lockPath_, O_RDWR | O_CREAT, vb::door::Use::Write, nullptr, 0600);
    } catch (const vb::PlatformError& e) {
        fd_ = -1;
        noGuard(whyNoOpen(e.number()));
        return;
    }
    // The lock goes with the process, so a crashed copy never blocks the next start.
    const int error = lockWholeFile(fd_);
    first_ = error == 0;
    if (first_) return;
    ::close(fd_);
    fd_ = -1;
    // Only another copy holding the lock makes this one second.
    if (error != EWOULDBLOCK) noGuard(whyNoLock(error));
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace sys
