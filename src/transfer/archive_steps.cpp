#include "transfer/archive_steps.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/lha/lha.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"

namespace transfer {

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& path) {
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace

bool backupMasters(const std::string& targetFolder) {
  const std::string archive = vb::joinPath(targetFolder, kMasterArchive);
  return lha::Unlha("a -x1 -r2 " + quoted(archive) + " " + quoted(vb::joinPath(targetFolder, "*.mas"))) <= 0;
}

bool unpackMasters(const std::string& sourceFolder, const std::string& targetFolder) {
  const fs::path temp = fs::path(vb::joinPath(targetFolder, kUnpackFolder));
  std::error_code ec;
  fs::remove_all(temp, ec);
  fs::create_directory(temp, ec);
  if (ec) vb::raiseErrno(ec.value());
  const std::string command =
      "e -cm " + quoted(vb::joinPath(sourceFolder, kMasterArchive)) + " " + quoted(temp.string() + "/");
  if (lha::Unlha(command) > 0) {
    fs::remove_all(temp, ec);
    return false;
  }
  std::vector<fs::path> unpacked;
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) unpacked.push_back(it->path());
  if (ec) vb::raiseErrno(ec.value());
  for (const fs::path& file : unpacked) {
    const std::string name = file.filename().string();
    // The target's own spelling of the name, when it has the file.
    const std::string existing = vb::resolveExisting(vb::joinPath(targetFolder, name));
    fs::rename(file, existing, ec);
    if (ec) vb::raiseErrno(ec.value());
  }
  fs::remove_all(temp, ec);
  return true;
}

}  // namespace transfer
