#pragma once
// Paths of a job's own files: DataFolderPath & the job's base name
// (JobFileBase, "n" & the seven-digit job number) & extension. Files of the
// data area and of the program folder are built by shell/paths.h.
#include <string>
#include <string_view>

namespace store {

std::string jobPath(std::string_view jobFileBase, std::string_view extension);

}  // namespace store
