/*
 * Takes a data area before touching it; success without the lock still returns true but leaves
 * interrupted work alone.
 */
#include "mainwin/open_area.h"

#include "maint/area_work.h"
#include "shell/area_lock.h"

namespace shell {

bool OpenDataArea(const std::string& folder, AreaOpening opening) {
    if (!(opening == AreaOpening::GoingBack ? HoldDataAreaAgain(folder) : HoldDataArea(folder))) return false;
    if (DataAreaLocked()) maint::FinishInterruptedWork(folder);
    return true;
}

}  // namespace shell
