// A name removed by the system call's number.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

bool forget(const char* path) { return syscall(SYS_unlinkat, AT_FDCWD, path, 0) == 0; }
