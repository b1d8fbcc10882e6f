#pragma once
// Path service: "\" in stored paths becomes "/", names of existing files are
// found without regard to case, and the program folder is the folder of the
// executable.
#include <string>
#include <string_view>

namespace vb {

// The exact path if it exists; otherwise the first existing path whose
// components match without regard to case (each component looked up in its
// folder); otherwise the path unchanged.
std::string resolveExisting(const std::string& path);

// Turns "\" into "/" (for paths read from stored settings or typed by users).
std::string hostPath(std::string_view windowsStylePath);

// Folder of the executable, without a trailing separator. Tests may set it.
std::string programFolder();
void setProgramFolder(const std::string& folder);  // "" goes back to the executable's folder

// Joins a folder and a name with exactly one "/" between them.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace vb
