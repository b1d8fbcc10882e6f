#include "maint/backup.h"

#include "platform/lha/lha.h"
#include "platform/sys/disk.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace maint {
namespace {

FreeSpaceFn& freeSpaceSource() {
  static FreeSpaceFn fn;
  return fn;
}

int64_t freeSpaceOf(const std::string& folder) {
  if (freeSpaceSource()) return freeSpaceSource()(folder);
  return sys::freeDiskSpace(folder);
}

std::string withoutClosingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string quoted(const std::string& path) {
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

constexpr const char* kAskTitlePlain = "既にバックアップデータ  があります。";
constexpr const char* kOverwrite = "上書きしていいですか？";
constexpr const char* kDoneTitle = "データバックアップ終了";

bool makeBackupFolder(const BackupNames& names) {
  std::error_code ec;
  fs::create_directories(names.backupFolder, ec);
  return fs::is_directory(names.backupFolder, ec);
}

BackupOutcome compressed(const std::string& source, const std::string& sourceFolder,
                         const std::string& target, const std::string& archiveName) {
  const BackupNames names = backupNames(sourceFolder, target);
  makeBackupFolder(names);
  const std::string archive = names.backupFolder + "/" + archiveName;
  std::error_code ec;
  if (fs::exists(archive, ec)) {
    if (vb::MsgBox(kOverwrite, vb::vbYesNo + vb::vbDefaultButton2,
                   "既にバックアップデータ " + target + names.subPath + "/" + archiveName + " があります。") !=
        vb::vbYes)
      return BackupOutcome::Declined;
    fs::remove(archive, ec);
  }
  vb::WaitCursor wait;
  if (lha::Unlha(archiveCommand(archive, source)) > 0) {
    vb::MsgBox(target + names.subPath + " に " + archiveName + " でバックアップできませんでした。",
               vb::vbOKOnly + vb::vbInformation, "エラー！！");
    return BackupOutcome::Failed;
  }
  vb::MsgBox(target + names.subPath + " に " + archiveName + " でバックアップ", vb::vbOKOnly + vb::vbInformation,
             kDoneTitle);
  return BackupOutcome::Done;
}

bool enoughSpace(int64_t size, const std::string& target) {
  const int64_t free = freeSpaceOf(target);
  if (free >= 0 && size > free) {
    vb::MsgBox("バックアップ先を指定しなおしてください。", vb::vbOKOnly + vb::vbExclamation,
               "バックアップ先の容量が足りません。");
    return false;
  }
  return true;
}

// "*.RX?" and the like matched against a file name, case ignored.
bool matchesPattern(const std::string& pattern, const std::string& name) {
  std::string re;
  for (char c : pattern) {
    if (c == '*') re += ".*";
    else if (c == '?') re += ".";
    else if (c == '.') re += "\\.";
    else re += c;
  }
  return std::regex_match(name, std::regex(re, std::regex::icase));
}

}  // namespace

BackupNames backupNames(const std::string& sourceFolder, const std::string& targetFolder) {
  const std::string source = withoutClosingSlash(sourceFolder);
  const size_t last = source.rfind('/');
  const std::string folderName = last == std::string::npos ? source : source.substr(last + 1);
  std::string parentName;
  if (last != std::string::npos && last > 0) {
    const size_t before = source.rfind('/', last - 1);
    if (before != std::string::npos) parentName = source.substr(before + 1, last - before - 1);
  }
  BackupNames n;
  n.subPath = parentName.empty() ? folderName : parentName + "/" + folderName;
  n.backupFolder = targetFolder + n.subPath;
  if (!parentName.empty()) n.parentFolder = targetFolder + parentName;
  return n;
}

std::string areaArchiveName() { return "1_" + vb::todayText() + ".lzh"; }
std::string dbArchiveName() { return "DB" + vb::todayText() + ".lzh"; }

std::string archiveCommand(const std::string& archivePath, const std::string& source) {
  return "a -x1 -r2 " + quoted(archivePath) + " " + quoted(source);
}

void setFreeSpaceSource(FreeSpaceFn fn) { freeSpaceSource() = std::move(fn); }

std::string loadBackupTarget(const std::string& programFolder) {
  std::ifstream in(fs::path(programFolder) / "Backup.ini", std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') return line.substr(1, line.size() - 2);
  return line;
}

void saveBackupTarget(const std::string& programFolder, const std::string& target) {
  std::ofstream out(fs::path(programFolder) / "Backup.ini", std::ios::binary | std::ios::trunc);
  out << '"' << target << "\"\r\n";
}

BackupOutcome backupAreaCompressed(const std::string& dataFolder, const std::string& target) {
  return compressed(dataFolder, dataFolder, target, areaArchiveName());
}

BackupOutcome backupDbCompressed(const std::string& dbFile, const std::string& target) {
  return compressed(dbFile, fs::path(dbFile).parent_path().string(), target, dbArchiveName());
}

BackupOutcome backupAreaCopy(const std::string& dataFolder, const std::string& target) {
  std::error_code ec;
  int64_t size = 0;
  for (fs::recursive_directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) size += static_cast<int64_t>(it->file_size(ec));
  if (!enoughSpace(size, target)) return BackupOutcome::NoSpace;
  const BackupNames names = backupNames(dataFolder, target);
  makeBackupFolder(names);
  const fs::path folder(names.backupFolder);
  if (fs::exists(folder / "N_KOJI.RDM", ec) || fs::exists(folder / "nM-DATA.mas", ec)) {
    if (vb::MsgBox(kOverwrite, vb::vbYesNo + vb::vbDefaultButton2, kAskTitlePlain) != vb::vbYes)
      return BackupOutcome::Declined;
    for (const char* pattern : {"*.ini", "*.UCH", "*.UC2", "*.RX?", "*.RE?", "*.RDM", "*.MAS", "*.COD"}) {
      std::vector<fs::path> doomed;
      for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && matchesPattern(pattern, it->path().filename().string()))
          doomed.push_back(it->path());
      for (const fs::path& p : doomed) fs::remove(p, ec);
    }
  }
  vb::WaitCursor wait;
  bool ok = true;
  for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::error_code copyError;
    fs::copy_file(it->path(), folder / it->path().filename(), fs::copy_options::overwrite_existing, copyError);
    if (copyError) ok = false;
  }
  if (ec || !ok) {
    vb::MsgBox(target + names.subPath + " に バックアップできませんでした。", vb::vbOKOnly + vb::vbInformation,
               "エラー！！");
    return BackupOutcome::Failed;
  }
  vb::MsgBox(target + names.subPath + " に バックアップ", vb::vbOKOnly + vb::vbInformation, kDoneTitle);
  return BackupOutcome::Done;
}

BackupOutcome backupDbCopy(const std::string& dbFile, const std::string& target) {
  std::error_code ec;
  const auto size = static_cast<int64_t>(fs::file_size(dbFile, ec));
  if (!enoughSpace(ec ? 0 : size, target)) return BackupOutcome::NoSpace;
  const BackupNames names = backupNames(fs::path(dbFile).parent_path().string(), target);
  makeBackupFolder(names);
  const fs::path copy = fs::path(names.backupFolder) / fs::path(dbFile).filename();
  if (fs::exists(copy, ec)) {
    if (vb::MsgBox(kOverwrite, vb::vbYesNo + vb::vbDefaultButton2, kAskTitlePlain) != vb::vbYes)
      return BackupOutcome::Declined;
    fs::remove(copy, ec);
  }
  vb::WaitCursor wait;
  fs::copy_file(dbFile, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    vb::MsgBox(target + names.subPath + " に バックアップできませんでした。", vb::vbOKOnly + vb::vbInformation,
               "エラー！！");
    return BackupOutcome::Failed;
  }
  vb::MsgBox(target + names.subPath + " に バックアップ", vb::vbOKOnly + vb::vbInformation, kDoneTitle);
  return BackupOutcome::Done;
}

}  // namespace maint
