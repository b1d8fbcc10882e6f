#pragma once
// The check a copy of masters (the basic unit prices, the classes) makes of
// its target area, under the target's lock, before it looks at anything
// there.
#include <string>

namespace maint {

// True when nothing but the program's own work stands where the copy builds
// its folder (area_check::OwnWorkSound; otherwise that is said, ending
// "コピーできませんでした。") and a copy of masters a kill left in the area at
// `folder` was finished or put back (FinishInterruptedMasterCopy): one that
// can be neither stays, and no copy runs over it.
bool MasterCopyTargetReady(const std::string& folder);

}  // namespace maint
