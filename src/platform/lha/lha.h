#pragma once
// LHA archives: reading through liblhasa (the program's one decoder) and
// writing with our own encoder: level-2 headers, -lh5- members (-lh0- where
// compression does not shrink a member), CP932 names, CRC-16 and the OS id
// 'w' (an archive reader lowercases all-capital names of members marked as
// MS-DOS ones, so that id would lose the case of "31KOSHU.MAS").
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lha {

// CRC-16 as the archive format uses it (polynomial 0xA001, reflected, start 0).
uint16_t crc16(std::string_view data, uint16_t crc = 0);

// The -lh5- stream of data (8 KiB window, matches of 3 to 256 bytes).
std::string compressLh5(std::string_view data);

// One member to write: its path inside the archive (UTF-8, "/" between
// folders, no leading "/"), its contents and its modification time.
struct NewMember {
  std::string name;
  std::string data;
  int64_t mtime = 0;  // seconds since 1970
};

// Writes the archive to a temporary name beside path and moves it into place
// only when it is complete, so a failed write leaves an existing file as it was.
bool writeArchive(const std::filesystem::path& path, const std::vector<NewMember>& members,
                  std::string* error = nullptr);

// One member read back: its path (UTF-8, "/" between folders), method,
// sizes, CRC, time, header level and OS id, and its data when asked.
struct Member {
  std::string name;
  std::string method;
  uint64_t size = 0;
  uint64_t packed = 0;
  uint16_t crc = 0;
  int64_t mtime = 0;
  int level = 0;
  char os = 0;
  std::string data;
};

// Reads every member with its data through liblhasa and checks each one's
// length and CRC; nullopt when the archive is missing or damaged.
std::optional<std::vector<Member>> readArchive(const std::filesystem::path& path);

// The archiver's command entry on the program's command lines:
//   a -x1 -r2 ARCHIVE FOLDER/       the folder's files, recursively, relative paths
//   a -x1 -r2 ARCHIVE FILE          one file
//   a -x1 -r2 ARCHIVE FOLDER/*.mas  the files matching the pattern, case ignored
//   e [-cm|-c] ARCHIVE FOLDER/      flat extraction
// After the source of "a", words "!NAME" leave out the files of that name
// (its path relative to the folder, case ignored): "a -x1 -r2 A DIR/ !X.LCK".
// A path with a blank is written in double quotes. Extraction replaces the
// file of the same name found without regard to case: -cm every one, no
// switch only files older than the member, -c older ones the user agrees to
// (through vb::MsgBox). The result is 0 on success and above 0 on failure.
long Unlha(const std::string& commandLine);

}  // namespace lha
