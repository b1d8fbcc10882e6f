#pragma once
// The file dialog of the breakdown's general data output.
#include "platform/ui/dialogs.h"

namespace editor {

// The file dialog as the command sets it up (proposed name: the job's base
// name with ".CSV" in the data area).
ui::FileDialogRequest GeneralDataDialog();

}  // namespace editor
