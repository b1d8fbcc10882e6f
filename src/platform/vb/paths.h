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

// Turns "\" into "/" (for paths read from stored settings or typed by
// users). A leading drive ("C:") is replaced by the folder set for that drive
// with setDriveRoot; a drive without a folder stays as written.
std::string hostPath(std::string_view windowsStylePath);

// The host folder that stands for a drive letter ("" removes it). Letters
// are taken without regard to case.
void setDriveRoot(char letter, const std::string& folder);
std::string driveRoot(char letter);

// Folder of the executable, without a trailing separator. Tests may set it.
std::string programFolder();
void setProgramFolder(const std::string& folder);  // "" goes back to the executable's folder

// True when a file name matches a pattern of "*" (any characters) and "?"
// (one character, or none at the end of the name or before its point),
// without regard to case, as file patterns do.
bool matchesWildcard(std::string_view name, std::string_view pattern);
bool hasWildcard(std::string_view name);

// True when two file names are the same without regard to case (ASCII
// letters), as the names of existing files are matched.
bool sameFileName(std::string_view a, std::string_view b);

// Joins a folder and a name with exactly one "/" between them.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace vb
