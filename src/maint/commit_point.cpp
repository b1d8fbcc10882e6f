#include "maint/commit_point.h"

#include <csignal>

namespace maint {

namespace {
KillPoint killAt = KillPoint::None;
}  // namespace

void reachedFlushPoint() {
    if (killAt == KillPoint::Flush) std::raise(SIGKILL);
}

void reachedCommitPoint() {
    if (killAt == KillPoint::Commit) std::raise(SIGKILL);
}

void killAtPointForTest(KillPoint point) { killAt = point; }

}  // namespace maint
