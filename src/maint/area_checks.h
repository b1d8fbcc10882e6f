#pragma once
// The checks that the forms naming a folder with the area chooser make on
// that folder when their OK is pressed, before any work of their own.
//
// The text is what the chooser's box holds, the folder the folder list's
// path. On this host "\" takes the place of "/" among the characters a folder
// text may not hold ("/" is the separator here). The system area is the
// program folder: whatever folder the process happens to be in (which the
// backups change) is not what is protected.
#include <functional>
#include <string>

namespace maint {

// The forms that own a chooser.
enum class ChooserForm { CopyMaster, CopyClass, CopyOther, Backup, BackupDb, MasterArchive, JobCopy };

enum class FolderCheck {
    Accepted,
    Refused,           // beep (and a message where the form has one)
    RefusedFocusText,  // the same, and the focus goes into the chooser's box
};

// Whether the text holds a character no folder text may hold.
bool hasForbiddenCharacter(const std::string& text);
// Whether two folder paths are the same folder, letter case and a closing
// separator aside.
bool sameFolder(const std::string& a, const std::string& b);
// Whether the folder is the program's own folder.
bool isProgramFolder(const std::string& folder);

// The OK checks of a copy form (the three master copies) or of a backup or
// archive form. Beeps and messages go through vb. `rangeCheck` runs where the
// basic master copy checks its code range (false refuses without moving the
// focus).
FolderCheck checkChosenFolder(ChooserForm form, const std::string& text, const std::string& folder,
                              const std::function<bool()>& rangeCheck = {});

}  // namespace maint
