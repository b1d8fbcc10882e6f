#pragma once
// The file dialog of the breakdown's general data output.
#include "platform/ui/dialogs.h"
#include "store/job_files.h"

namespace editor {

// The file dialog as the command sets it up for job `job` (proposed name:
// the job's base name with ".CSV" in its data area).
ui::FileDialogRequest GeneralDataDialog(const store::JobFiles& job);

}  // namespace editor
