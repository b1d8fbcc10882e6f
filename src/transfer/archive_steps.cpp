#include "transfer/archive_steps.h"

#include "platform/lha/lha.h"
#include "platform/vb/paths.h"

namespace transfer {

namespace {

std::string quotedPath(const std::string& path) {
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace

bool backupMasters(const std::string& targetFolder) {
  const std::string archive = vb::joinPath(targetFolder, kMasterArchive);
  return lha::Unlha("a -x1 -r2 " + quotedPath(archive) + " " + quotedPath(vb::joinPath(targetFolder, "*.mas"))) <= 0;
}

bool releaseIsWhole(const std::string& sourceFolder) {
  return lha::checkArchive(vb::joinPath(sourceFolder, kMasterArchive)).has_value();
}

bool unpackMasters(const std::string& sourceFolder, const std::string& targetFolder) {
  std::string target = targetFolder;
  if (target.empty() || target.back() != '/') target += '/';
  return lha::Unlha("e -cm " + quotedPath(vb::joinPath(sourceFolder, kMasterArchive)) + " " + quotedPath(target)) <= 0;
}

}  // namespace transfer
