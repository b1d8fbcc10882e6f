#pragma once
// The files of one job made the open job for as long as a scope runs: its
// area becomes the current data area and its base name JobFileBase, so that
// the stores' look-ups (store::ResolvePrice and the like) read that job. Both
// are put back on every way out.
#include <string>

#include "maint/job_copy.h"
#include "shell/area_scope.h"
#include "store/state.h"

namespace maint {

class JobFilesScope {
public:
    explicit JobFilesScope(const JobFiles& files) : area_(files.folder), savedBase_(store::state().JobFileBase) {
        store::state().JobFileBase = files.base;
    }
    ~JobFilesScope() { store::state().JobFileBase = savedBase_; }
    JobFilesScope(const JobFilesScope&) = delete;
    JobFilesScope& operator=(const JobFilesScope&) = delete;

private:
    shell::AreaScope area_;
    std::string savedBase_;
};

}  // namespace maint
