#pragma once
// Disk space of the file system that holds a path (statvfs). 76 when the path
// does not exist.
#include <cstdint>
#include <string>

namespace sys {

int64_t freeDiskSpace(const std::string& path);   // bytes available to the user
int64_t totalDiskSpace(const std::string& path);  // bytes in the file system

}  // namespace sys
