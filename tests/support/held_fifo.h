#pragma once
// A FIFO a test put where the program reads or writes, held open by the test
// itself for reading and writing (without waiting) for the life of the
// object: an open of it by the program, for reading or for writing, then
// never waits for the other end. A program that opens it all the same goes
// on, and shows by what it did (not refusing the name, writing into the
// FIFO) that it did, instead of hanging the test until an alarm ends it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace testsupport {

class HeldFifo {
public:
    HeldFifo() = default;
    explicit HeldFifo(const std::filesystem::path& fifo) { hold(fifo); }
    ~HeldFifo() { let(); }
    HeldFifo(const HeldFifo&) = delete;
    HeldFifo& operator=(const HeldFifo&) = delete;

    // Holds the FIFO at `fifo` (letting go of one held before); false, and
    // nothing opened, where no FIFO stands there.
    bool hold(const std::filesystem::path& fifo) {
        let();
        struct stat st {};
        if (::lstat(fifo.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return false;
        fd_ = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        return fd_ >= 0;
    }
    // What was written into it while it was held and not read by anyone
    // ("" for nothing), read without waiting.
    std::string written() {
        std::string out;
        char buf[4096];
        for (;;) {
            if (fd_ < 0) return out;
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return out;
            out.append(buf, static_cast<std::size_t>(n));
        }
    }

private:
    void let() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
};

}  // namespace testsupport
