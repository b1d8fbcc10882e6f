#pragma once
// A job's own files in the open data area (shell DataFolderPath), named by
// their base ("n" & the seven-digit job number), as the windows of that job
// hand them to the stores.
#include <string>

#include "shell/state.h"
#include "store/job_files.h"

namespace testsupport {

inline store::JobFiles areaJob(const std::string& base) { return {shell::state().DataFolderPath, base}; }

}  // namespace testsupport
