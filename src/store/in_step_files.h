#pragma once
// Files a check found in step with each other (a data file and its index
// files), with their stamps at that moment, so that the check is not made
// again while they stay as they were. A write step (write_step.h) writes a
// record together with its slots, which keeps them in step: when every file
// it writes was as last found in step, the step moves their stamps on to
// what it left. Any other change (a write outside a step, another program, a
// step that failed and was put back) leaves a stamp behind and the files are
// checked again.
#include <string>
#include <vector>

namespace store {

// Notes the files' stamps as they are now, as one group found in step
// (replacing an earlier note of the same group).
void NoteFilesInStep(const std::vector<std::string>& paths);
// True when the group was noted and every file still has its noted stamp.
bool FilesStillInStep(const std::vector<std::string>& paths);
// Forgets every note (a data area closed or switched, tests).
void ForgetFilesInStep();

// For write steps: whether `path` belongs to a noted group, and whether it
// has its noted stamp now.
bool IsNotedInStep(const std::string& path);
bool HasNotedStamp(const std::string& path);
// The step wrote these files, each of which had its noted stamp before: their
// notes take the stamps they have now.
void MoveStampsOn(const std::vector<std::string>& paths);

}  // namespace store
