#pragma once
// Backups of the data area and of the text database into a chosen folder:
// the names (backup folder, dated archive, archiver command line), the
// compressed and the plain-copy backup, and the remembered target.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace maint {

// The backup folder re-creates the last two folder levels of the source
// inside the target ("/srv/est/AREA1/" into "/media/bk/" gives
// "/media/bk/est/AREA1"; "/AREA1/" gives "/media/bk/AREA1").
struct BackupNames {
    std::string subPath;       // "est/AREA1" or "AREA1"
    std::string backupFolder;  // target + subPath, no closing "/"
    std::string parentFolder;  // target + parent name, empty without a parent
};
BackupNames backupNames(const std::string& sourceFolder, const std::string& targetFolder);

std::string areaArchiveName();  // "1_yyyymmdd.lzh" of today
std::string dbArchiveName();    // "DByyyymmdd.lzh" of today
// "a -x1 -r2 ARCHIVE SOURCE"; a path with a blank goes in double quotes.
std::string archiveCommand(const std::string& archivePath, const std::string& source);

// Packs `source` ("a -x1 -r2" through lha::Unlha) into the archive under
// a pending name beside it ("<archive>.new"), and only when that is whole and
// on the disk renames it over `archivePath` (the files and folders named in
// `leftOut`, relative to the source folder, stay out): a failure (a full
// disk) leaves an old archive of that name as it was, and removes the
// pending one. When the door refused what stood at a name it read or wrote
// (a FIFO or a folder at the archive's name, a link: vb/door.h), `refusal`
// (when given) receives its text naming it.
bool packReplacing(const std::string& archivePath, const std::string& source,
                   const std::vector<std::string>& leftOut = {}, std::string* refusal = nullptr);
// The names beside `archivePath` that packReplacing writes before the
// archive takes its place (the pending archive and the file the archiver
// writes it to) where something stands that is no file a packing left (a
// link, a folder: vb/own_entries.h). packReplacing refuses to pack then,
// writing nothing and removing nothing; its callers name them first.
std::vector<std::string> PackingNamesNotOwn(const std::string& archivePath);

// What the backups of the data area at `dataFolder` leave out: the work of
// writers still unfinished there (area_check::UnfinishedWorkIn) and the
// area's lock file, each by its name in the area's folder.
std::vector<std::string> leftOutOfArea(const std::string& dataFolder);

// The free bytes of the folder's file system; tests replace it.
using FreeSpaceFn = std::function<int64_t(const std::string& folder)>;
void setFreeSpaceSource(FreeSpaceFn fn);  // an empty function restores the system's

// The remembered target folder in Backup.ini of the program folder: one
// quoted text line in CP932; empty when missing or unreadable. Saving writes
// the file anew through a temporary file and raises the file error when it
// cannot: the old file is kept then.
std::string loadBackupTarget(const std::string& programFolder);
void saveBackupTarget(const std::string& programFolder, const std::string& target);

// Stopped: a file error ended the backup through the error handler (the
// file-error box answered Leave, or the error was shown as "number:text").
enum class BackupOutcome { Done, Declined, NoSpace, Failed, Stopped };

// Every file step runs under the backups' error handler: a missing file
// (53) skips the step, other errors go through shell::FileErrorBox (Retry
// repeats the step, Leave stops, the last answer shows "number:text" under
// "エラー" and stops; the program goes on).
//
// The two backups of the data area hold the area's lock while they read
// it, as its writers hold it while they write, so that no job is packed
// half written: an area another program holds is refused before anything
// is asked or written (Declined), with the message naming the holder. An
// area where something else stands at the name of the program's own work
// (area_check::OwnWorkSound, in any case), and a backup folder where
// something else stands at the names it packs under (PackingNamesNotOwn),
// are refused naming it, "… に バックアップできませんでした。" (Failed).
//
// Neither backup of the data area takes the work of a writer still
// unfinished there (area_check::UnfinishedWorkIn: a job copy's folder, an
// unpacking's work folder, the transfer's leftovers), nor the area's lock
// file: restored, they would put a copy's unfinished work, or a lock nobody
// holds, into the area. Both keep the folder of a copy that holds its plan
// (area_check::PlannedCopiesIn): the program's start could neither finish
// nor put it back, and it holds the area's own masters set aside.
//
// The compressed backup: the dated archive in the backup folder, asking
// before an archive of the same day is replaced, which it is only once the
// new one is whole (packReplacing); success and failure are reported through
// message boxes. dataFolder ends in "/".
BackupOutcome backupAreaCompressed(const std::string& dataFolder, const std::string& target);
// The plain copy of the files directly in the data area, and of the folders
// of copies it keeps; refused when the area is larger than the free space;
// an old copy is deleted by its patterns after a question.
BackupOutcome backupAreaCopy(const std::string& dataFolder, const std::string& target);
// The text database file, compressed ("DByyyymmdd.lzh") or copied.
BackupOutcome backupDbCompressed(const std::string& dbFile, const std::string& target);
BackupOutcome backupDbCopy(const std::string& dbFile, const std::string& target);

}  // namespace maint
