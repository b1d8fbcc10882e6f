#pragma once
// The merge of the user's records into the new masters of a target area.
// A user unit price replaces the target's record of its code, or is appended
// to nM-DATA.mas when there is none, with its slots in nM-IXO.mas,
// nM-IXR.mas, nM-IXO2.mas and nM-IXO3.mas (the user's registration wins:
// never two records of one code). The lines of a user sheet replace the
// target's lines of that sheet (nMEI.mas with its slots in nMEIXo.MAS and
// nMEIXm.MAS); the user's lines in a sheet of the release are added unless
// the sheet holds the same line already. Then the classifications, where a
// user class likewise replaces the target's class of the same number. The
// source is the work copies in the target area or the masters of another
// area, which are only read.
//
// Each price, sheet and class is one write step under the file-error
// convention (shell::TrapFileErrors): a retry repeats only the one that
// failed, which was put back. Run again over its own result (a retry, or the
// next run finishing a merge that was stopped), the merge changes nothing,
// so no record and no line is ever merged twice.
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
// target's; middle and small classes replace the target's class of the same
// codes, or are appended with their bunIX2.MAS / bunIX3.MAS slots.
bool mergeUserClasses(const MergeSource& source, Progress& progress);

}  // namespace transfer
