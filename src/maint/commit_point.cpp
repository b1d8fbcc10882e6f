/*
 * Lets a test kill the process at a copy's flush or commit point. The chosen point and callback
 * are shared by the whole process; with None set, both calls simply return.
 */
#include "maint/commit_point.h"

#include <csignal>
#include <utility>

namespace maint {

namespace {
KillPoint killAt = KillPoint::None;
std::function<void()> beforeKill;

void killAtIf(KillPoint point) {
    if (killAt != point) return;
    if (beforeKill) beforeKill();
    std::raise(SIGKILL);
}
}  // namespace

void reachedFlushPoint() { killAtIf(KillPoint::Flush); }

void reachedCommitPoint() { killAtIf(KillPoint::Commit); }

void killAtPointForTest(KillPoint point, std::function<void()> before) {
    killAt = point;
    beforeKill = std::move(before);
}

}  // namespace maint
