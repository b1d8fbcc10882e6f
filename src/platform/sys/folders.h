#pragma once
// Folder-wide file operations of the backup: the size of a folder tree and
// copying the files of a folder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

// Total bytes of the regular files in the folder and all its subfolders.
// 76 when the folder does not exist.
int64_t folderSize(const std::string& folder);

// Copies the files directly in `fromFolder` whose names match `pattern`
// ("*.*" for all) into `toFolder`, replacing files of the same name;
// subfolders are not copied, nor the files named in `leftOut` (matched
// without regard to case). Returns the number copied; 53 when no file
// matches, 76 when a folder is missing.
int copyFiles(const std::string& fromFolder, std::string_view pattern, const std::string& toFolder,
              const std::vector<std::string>& leftOut = {});

}  // namespace sys
