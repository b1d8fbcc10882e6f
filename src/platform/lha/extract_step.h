#pragma once
// The step that puts the files of an extraction into their folder together
// (lha.h tells how); used by the command entry's "e". The files are
// streamed into the work folder one piece at a time as they are decoded.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lha {

class ExtractionStep {
public:
  // Clears what an earlier step left and makes the work folder; raises the
  // file error (vb::PlatformError) that prevents it.
  explicit ExtractionStep(std::filesystem::path folder);
  // Removes the work folder: what was put in place stays, anything else
  // leaves the folder as it was.
  ~ExtractionStep();
  ExtractionStep(const ExtractionStep&) = delete;
  ExtractionStep& operator=(const ExtractionStep&) = delete;

  // The new file of `name` (the name in the folder, an existing file's own
  // spelling), written piece by piece; a second file of one name replaces
  // the first. False when it cannot be written.
  bool begin(const std::string& name);
  bool write(std::string_view piece);
  // Flushes the file to the disk, closes it and gives it the member's time.
  bool end(int64_t mtime);

  // The journal, then each file into its place. False when the files could
  // not be put in place; the folder is then as it was before.
  bool putInPlace();

private:
  std::filesystem::path folder_;
  std::vector<std::string> names_;
  std::string current_;
  int fd_ = -1;
};

}  // namespace lha
