#include "support/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFiller = "zz-filler.bin";

bool writeFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A private mount namespace (a user namespace first when not root), then a
// tmpfs over the area with the area's files copied onto it.
bool moveOntoTmpfs(const fs::path& area) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        writeFile("/proc/self/setgroups", "deny");
        if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n")) return false;
        if (!writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const fs::path held = area.string() + ".held";
    std::error_code ec;
    fs::rename(area, held, ec);
    if (ec) return false;
    fs::create_directories(area, ec);
    if (::mount("tmpfs", area.c_str(), "tmpfs", 0, "size=4m") != 0) {
        fs::remove(area, ec);
        fs::rename(held, area, ec);
        return false;
    }
    fs::copy(held, area, fs::copy_options::recursive, ec);
    return !ec;
}

}  // namespace

void SmallDisk::fill() {
    if (kind_ == Kind::Tmpfs) {
        const std::string path = (area_ / kFiller).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return;
        // Large pieces first, then smaller ones, until not one byte more fits.
        for (std::size_t piece = 1 << 16; piece > 0; piece /= 2) {
            const std::string bytes(piece, 'x');
            while (::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
            }
        }
        ::close(fd);
        return;
    }
    std::uintmax_t largest = 0;
    for (const auto& e : fs::recursive_directory_iterator(area_))
        if (e.is_regular_file()) largest = std::max(largest, e.file_size());
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = static_cast<rlim_t>(largest);
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

void SmallDisk::allow(std::size_t bytes) {
    if (kind_ == Kind::Tmpfs) {
        std::error_code ec;
        const fs::path filler = area_ / kFiller;
        const auto size = fs::file_size(filler, ec);
        if (!ec) fs::resize_file(filler, size > bytes ? size - bytes : 0, ec);
        return;
    }
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur += static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

void SmallDisk::free() {
    if (kind_ == Kind::Tmpfs) {
        std::error_code ec;
        fs::remove(area_ / kFiller, ec);
        return;
    }
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = lim.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

SmallDiskResult runOnSmallDisk(const fs::path& area, const std::function<std::string(SmallDisk& disk)>& body) {
    SmallDiskResult result;
    int out[2];
    if (::pipe(out) != 0) return result;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        // A write past the file-size limit fails with EFBIG instead of a signal.
        std::signal(SIGXFSZ, SIG_IGN);
        const bool tmpfs = moveOntoTmpfs(area);
        SmallDisk disk(tmpfs ? SmallDisk::Kind::Tmpfs : SmallDisk::Kind::FileSizeLimit, area);
        std::string report;
        try {
            report = body(disk);
        } catch (const std::exception& e) {
            report = std::string("the body ended with an exception: ") + e.what();
        } catch (...) {
            report = "the body ended with an unknown exception";
        }
        const std::string message = std::string(tmpfs ? "T" : "L") + "\n" + report;
        std::size_t done = 0;
        while (done < message.size()) {
            const ssize_t n = ::write(out[1], message.data() + done, message.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(out[1]);
        std::_Exit(0);
    }
    ::close(out[1]);
    std::string message;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        message.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || message.size() < 2) {
        result.failures = "the child process did not finish (status " + std::to_string(status) + ")";
        return result;
    }
    result.finished = true;
    result.kind = message[0] == 'T' ? SmallDisk::Kind::Tmpfs : SmallDisk::Kind::FileSizeLimit;
    result.failures = message.substr(2);
    return result;
}

}  // namespace testsupport
