// The write flags in a variable and an unqualified renameat given plain
// names: no flag and no qualified call where the calls stand.
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <unistd.h>

int replaceJob(int dir, const char* name, const char* temp, const std::string& bytes) {
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    const int fd = openat(dir, temp, flags, 0644);
    if (fd < 0) return -1;
    const bool whole = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    return whole ? renameat(dir, temp, dir, name) : -1;
}
