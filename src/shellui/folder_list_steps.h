#pragma once
// A folder list moved to a folder the user typed or picked, under the
// file-error convention: Retry tries again, a skip counts as done, the other
// answers give the step up. A folder that does not exist (error 76) goes to
// the caller, which reports it in its own words.
#include <string>

#include "platform/ui/drive_folder.h"

namespace shell {

// False when the user gave the step up.
bool SetFolderListPath(ui::FolderList& list, const std::string& path);

}  // namespace shell
