#include "mainwin/open_area.h"

#include "maint/area_work.h"
#include "shell/area_lock.h"

namespace shell {

namespace {

bool opened(bool held, const std::string& folder) {
    if (!held) return false;
    if (DataAreaLocked()) maint::FinishInterruptedWork(folder);
    return true;
}

}  // namespace

bool OpenDataArea(const std::string& folder) { return opened(HoldDataArea(folder), folder); }

bool OpenDataAreaAgain(const std::string& folder) { return opened(HoldDataAreaAgain(folder), folder); }

}  // namespace shell
