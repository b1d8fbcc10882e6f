#pragma once
// The step that puts the files of an extraction into their folder together
// (lha.h tells how); used by the command entry's "e".
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lha {

struct ExtractedFile {
  std::string name;  // the name in the folder (an existing file's own spelling)
  std::string data;
  int64_t mtime = 0;
};

// False when the files could not be put in place; the folder is then as it
// was before.
bool putFilesInPlace(const std::filesystem::path& folder, const std::vector<ExtractedFile>& files);

}  // namespace lha
