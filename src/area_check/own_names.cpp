/*
 * Judges a name alone, first against the lock file, then by a lookup among unfinished work.
 */
#include "area_check/own_names.h"

#include "area_check/unfinished_work.h"
#include "platform/vb/paths.h"
#include "shell/file_names.h"

namespace area_check {

bool IsProgramOwnName(std::string_view name) {
    if (vb::sameFileName(name, shell::files::kAreaLock)) return true;
    const WorkName* work = UnfinishedWorkNamed(name);
    // A transfer copy such as uMEI.mas is found yet gives false, like null.
    return work != nullptr && work->work != Work::TransferCopy;
}

}  // namespace area_check
