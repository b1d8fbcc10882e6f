#pragma once
// A line added at the end of a log file that test programs run side by side
// append to: one write of the whole line to a file opened for appending, so
// no two lines mix. A log that cannot be opened is left (the run goes on).
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace testsupport {

inline void appendWholeLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
}

}  // namespace testsupport
