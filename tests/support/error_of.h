#pragma once
// Test helpers: the error number an action raises.
#include <sys/wait.h>
#include <unistd.h>

#include "platform/vb/error.h"

namespace testsupport {

// Runs f and returns the error number it raised (0 when none).
template <class F>
int errorOf(F&& f) {
    try {
        f();
    } catch (const vb::PlatformError& e) {
        return e.number();
    }
    return 0;
}

// The same, but as an ordinary user: root passes every permission check, so
// under root the action runs in a child process that gives up its rights
// first. Returns -1 when that is not possible.
template <class F>
int errorOfUnprivileged(F&& f) {
    if (::geteuid() != 0) return errorOf(f);
    pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
        ::_exit(errorOf(f) & 0xFF);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
    return WEXITSTATUS(status);
}

}  // namespace testsupport
