#pragma once
// Putting what was written onto the disk itself, for the files that are
// renamed into place whole (an archive, a restored file) and the markers
// whose presence says that a step is under way: a write reaches the system
// at once anyway; these ask the system to have it on the disk before they
// return, so that a power loss cannot leave a name pointing at lost bytes.
#include <string>
#include <string_view>

namespace vb {

// fsync of a file or of a folder (its names). The file's error is raised; a
// folder on a file system that cannot flush its names is no failure.
void flushToDisk(const std::string& path);

// Writes `bytes` as the whole file (created or replaced) and flushes it.
// Bypasses the record layer's open files; a file it keeps is forgotten.
void writeFileFlushed(const std::string& path, std::string_view bytes);

}  // namespace vb
