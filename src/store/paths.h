#pragma once
// Full paths of the stores' files: in the current data area, of a job
// (JobFileBase & extension, in the data area) and in the program folder.
#include <string>
#include <string_view>

namespace store {

std::string dataPath(std::string_view name);
std::string jobPath(std::string_view jobFileBase, std::string_view extension);
std::string programPath(std::string_view name);

}  // namespace store
