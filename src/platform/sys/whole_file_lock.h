#pragma once
// The exclusive lock of a whole open file that every lock of the program
// takes (the area's folder and lock file, the single-copy guard).

namespace sys {

// An exclusive flock of the open file `fd`, without waiting (a signal in
// between tries again): 0, or the error of the call (EWOULDBLOCK: another
// holds it).
int lockWholeFile(int fd);

}  // namespace sys
