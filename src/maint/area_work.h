#pragma once
// What a writer killed in a data area left there, finished or put back when
// the program takes the area (the start-up, the data-area dialog).
#include <string>

namespace maint {

// A restore or a transfer's unpacking (finishInterruptedRestore), a job copy
// (FinishInterruptedJobCopy) and a copy of masters
// (FinishInterruptedMasterCopy) left in the area at `folder`, each said as
// it is dealt with. Something that is not the program's own standing at the
// name of its work there (area_check::OwnWorkSound) is said first, once, and
// left as it is; the area is taken all the same.
void FinishInterruptedWork(const std::string& folder);

}  // namespace maint
