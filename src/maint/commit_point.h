#pragma once
// The point where a copy into a data area counts as done (its commit): a job
// copy's plan in place, a master or class copy's plan in place, the end of
// the other masters' copy. Each copy flushes what it wrote just before it
// reaches that point (its flush point), so that a power cut after it cannot
// leave the copy done with its pages never written. Tests kill the process
// at either point to look at what reached the disk: at the flush point some
// page must still be waiting (else the test could not see a missing flush),
// at the commit point none.
#include <functional>

namespace maint {

enum class KillPoint { None, Flush, Commit };

// Called by each copy right before it flushes what it wrote for its
// commit, and at its commit; each kills the process (SIGKILL) when a test
// asked for that point, after running the test's `before` (a look at the
// disk as the copy leaves it there, taken before anything else can flush it).
void reachedFlushPoint();
void reachedCommitPoint();
void killAtPointForTest(KillPoint point, std::function<void()> before = {});

}  // namespace maint
