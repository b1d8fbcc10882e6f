#pragma once
// The master archive vxdata.lzh: the data area's *.mas files packed into a
// chosen folder, and unpacked back into the data area.
#include <string>

namespace maint {

inline constexpr const char* kMasterArchiveName = "vxdata.lzh";

// "-cm " without the date check, "" with it, "-c " with the date check and questions.
std::string restoreSwitches(bool dateCheck, bool ask);
// "a -x1 -r2 FOLDER/vxdata.lzh AREA/*.mas" and "e SWITCHES FOLDER/vxdata.lzh AREA/".
std::string compressMastersCommand(const std::string& archiveFolder, const std::string& dataFolder);
std::string restoreMastersCommand(const std::string& archiveFolder, const std::string& dataFolder, bool dateCheck,
                                  bool ask);

enum class MasterArchiveOutcome { Done, Declined, Missing, Failed };

// Packs the masters. An existing archive is replaced only after the user
// agrees and only once the new one is complete; a failure leaves it as it
// was and is reported. The area's lock is held while the masters are read:
// an area another program holds is refused (Declined) with the message
// naming the holder. Folders end in "/".
MasterArchiveOutcome compressMasters(const std::string& archiveFolder, const std::string& dataFolder);
// Unpacks the archive into the data area; a missing archive is reported
// and nothing is extracted, a failed extraction is reported: "FOLDER/
// vxdata.lzh を解凍できませんでした。", preceded by "AREA のディスクに空きが
// ないため、" when the area's folder had no room for it. A file of the area
// that a member would replace and that cannot be written (a folder in its
// place, a read-only file) is named before anything is unpacked
// ("AREA の nM-DATA.mas はファイルではないため、書き込めません。" and the
// same ending), and nothing is extracted. What the door refuses by name
// where the extraction reads or writes (a FIFO or a folder at the archive's
// name, a link swapped into its work folder) is said in the door's words
// before that ending, the archive not blamed for it.
MasterArchiveOutcome restoreMasters(const std::string& archiveFolder, const std::string& dataFolder, bool dateCheck,
                                    bool ask);

// A restore into the data area (an extraction through lha::Unlha) that a
// killed program left part-way is finished when every file had been unpacked
// and checked, else undone, and the user is told which; nothing is said when
// there was none. One whose journal does not read back is left as it is,
// and the user is told to look at its work folder. Run when the program takes a data area, before anything
// reads it. File errors go through the file-error box.
// The transfer program's unpacking of a release, which leaves the same work
// folder, is told apart by the owner it keeps there: finished, it is said
// as a data transfer ("AREA へのデータ転送が中断されていたので、マスター
// データの置き換えを最後まで行いました。", title "データ転送"); undone (it had
// changed nothing) it is not said. Work copies of the user's records that a
// transfer killed before its marker left (area_check::LeftWorkFiles) are
// removed.
inline constexpr const char* kInterruptedRestoreTitle = "解凍リストア";
inline constexpr const char* kInterruptedTransferTitle = "データ転送";
void finishInterruptedRestore(const std::string& dataFolder);

}  // namespace maint
