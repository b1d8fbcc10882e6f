#pragma once
// The merge of the user's records into the new masters of a target area:
// user unit prices appended to nM-DATA.mas with their slots in nM-IXO.mas,
// nM-IXR.mas, nM-IXO2.mas and nM-IXO3.mas; user detail lines appended to
// nMEI.mas with their slots in nMEIXo.MAS and nMEIXm.MAS; then the
// classifications. The source is the work copies in the target area or the
// masters of another area, which are only read.
//
// Each appended record is one write step with its slots, under the file-error
// convention (shell::TrapFileErrors): a retry repeats only the record that
// failed, which was put back, so nothing is appended twice.
#include <string>

#include "transfer/progress.h"

namespace transfer {

struct MergeSource {
  std::string targetFolder;  // ends in "/"
  std::string userFolder;    // ends in "/"
  bool fromArea = false;     // another area's masters instead of the work copies
  bool limitLarge = false;   // only large classes 29 to 32
};

// The user prices and lines, then the classes. False when the user gave up
// after a file error (the merge then stops where it was).
bool mergeUserData(const MergeSource& source, Progress& progress);
// The classification part alone: user large classes in range replace the
// target's, middle and small classes the target lacks are appended with
// their bunIX2.MAS / bunIX3.MAS slots.
bool mergeUserClasses(const MergeSource& source, Progress& progress);

}  // namespace transfer
