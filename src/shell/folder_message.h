#pragma once
// A message about a folder names it: the message, then the folder on a line
// of its own as the user typed it, so that a path that is not the one meant
// (typed onto what the box held) shows at once.
#include <string>

namespace shell {

std::string FolderMessage(const std::string& message, const std::string& folder);

}  // namespace shell
