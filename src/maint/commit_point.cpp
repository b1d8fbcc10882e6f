#include "maint/commit_point.h"

#include <csignal>

namespace maint {

namespace {
bool killAtCommit = false;
}  // namespace

void reachedCommitPoint() {
    if (killAtCommit) std::raise(SIGKILL);
}

void killAtCommitPointForTest(bool kill) { killAtCommit = kill; }

}  // namespace maint
