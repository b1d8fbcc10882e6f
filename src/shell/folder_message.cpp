/*
 * Joins message and folder unchanged; an empty folder still leaves the line break.
 */
#include "shell/folder_message.h"

namespace shell {

std::string FolderMessage(const std::string& message, const std::string& folder) { return message + "\n" + folder; }

}  // namespace shell
