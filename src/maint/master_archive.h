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
std::string restoreMastersCommand(const std::string& archiveFolder, const std::string& dataFolder,
                                  bool dateCheck, bool ask);

enum class MasterArchiveOutcome { Done, Declined, Missing, Failed };

// Packs the masters. An existing archive is replaced only after the user
// agrees and only once the new one is complete; a failure leaves it as it
// was and is reported. Folders end in "/".
MasterArchiveOutcome compressMasters(const std::string& archiveFolder, const std::string& dataFolder);
// Unpacks the archive into the data area; a missing archive is reported
// and nothing is extracted, a failed extraction is reported.
MasterArchiveOutcome restoreMasters(const std::string& archiveFolder, const std::string& dataFolder,
                                    bool dateCheck, bool ask);

}  // namespace maint
