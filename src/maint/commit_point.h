#pragma once
// The point where a copy into a data area counts as done (its commit): a job
// copy's plan in place, the end of a master or class copy. Each copy has
// flushed what it wrote before it reaches that point, so that a power cut
// after it cannot leave the copy done with its pages never written. Tests
// kill the process there to look at what reached the disk.
namespace maint {

// Called by each copy at its commit; kills the process (SIGKILL) when a
// test asked for it.
void reachedCommitPoint();
void killAtCommitPointForTest(bool kill);

}  // namespace maint
