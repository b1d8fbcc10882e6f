#pragma once
// Shared by the full-disk tests, whose bodies run in a child process on a
// small disk (child_process.h, small_disk.h): the program's own handling of
// errors that escape a window (the file-error box, the end of the program
// noted instead of done), and the check of every record file afterwards.
#include <string>

#include "job/koji_store.h"
#include "job/state.h"
#include "platform/ui/unhandled_error.h"
#include "shell/file_error.h"
#include "shellui/error_handlers.h"
#include "store/index_check.h"
#include "store/slot_index.h"
#include "store/state.h"

namespace testsupport {

// Whole records only in the area's and the open job's record files, and
// every index slot in step with its record; "" when so.
inline std::string storeReport() {
    store::SlotIndex::forgetAll();
    std::string report = store::CheckBasicIndexes().describe();
    if (job::state().CurrentJobNo != 0) report += store::CheckJobIndexes(job::ShownJobFiles()).describe();
    return report;
}

// The handlers the program installs, for the life of the object; an end of
// the program is added to `report` instead of happening.
class ProgramErrorHandling {
public:
    explicit ProgramErrorHandling(std::string& report)
        : previous_(ui::setUnhandledErrorHandler(ui::UnhandledErrorHandler())) {
        shell::InstallErrorHandlers();
        shell::setProgramEndAction([&report] { report += "the program ended; "; });
    }
    ~ProgramErrorHandling() {
        shell::setProgramEndAction(nullptr);
        ui::setUnhandledErrorHandler(previous_);
    }
    ProgramErrorHandling(const ProgramErrorHandling&) = delete;
    ProgramErrorHandling& operator=(const ProgramErrorHandling&) = delete;

private:
    ui::UnhandledErrorHandler previous_;
};

}  // namespace testsupport
