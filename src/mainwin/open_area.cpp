#include "mainwin/open_area.h"

#include "maint/area_work.h"
#include "shell/area_lock.h"

namespace shell {

bool OpenDataArea(const std::string& folder) {
    if (!HoldDataArea(folder)) return false;
    if (DataAreaLocked()) maint::FinishInterruptedWork(folder);
    return true;
}

}  // namespace shell
