// The door itself makes every kind of call by a name.
#include <fcntl.h>
#include <filesystem>
#include <stdio.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

// O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link; the mode 0666,
// cut by the umask, counts only when flags ask for creation.
int openFile(const std::string& path, int flags) { return ::openat(AT_FDCWD, path.c_str(), flags | O_NOFOLLOW, 0666); }
void removeFile(int dir, const char* name) { ::unlinkat(dir, name, 0); }
void rename(int dir, const char* from, const char* to) { ::renameat(dir, from, dir, to); }
void makeFolder(int dir, const char* name) { ::mkdirat(dir, name, 0777); }
void removeTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}
