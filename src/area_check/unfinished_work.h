#pragma once
// What a writer keeps in a data area's own folder while it works and leaves
// behind when it is killed: the folder a copy is built in, the work folder
// of an unpacking (a restore, the transfer's release), the transfer's marker
// and its work copies of the user's records. None of it is data of the
// area. A backup leaves it out (a restore of the backup would put a
// writer's unfinished work, or orphans of a copy that never committed,
// into the area), and the clean-ups of the next start finish or remove it
// by these names (maint::FinishInterruptedJobCopy,
// maint::FinishInterruptedMasterCopy, maint::finishInterruptedRestore,
// LeftWorkFiles, the transfer's finishing).
//
// Every such name is in kUnfinishedWork, and nowhere else. What stands at
// one of these names is looked at without following a link
// (vb/own_entries.h): only the program's own folder or file of that name is
// its work; anything else (a link, a file where a folder belongs, a folder
// holding what the program never puts there) is never followed, removed or
// written through, and every writer into the area, the backups and the
// start refuse it by name (NotOwnWorkIn).
#include <string>
#include <string_view>
#include <vector>

#include "area_check/area_files.h"
#include "platform/lha/lha.h"
#include "platform/vb/own_entries.h"

namespace area_check {

// The folder inside a target area where a job copy is built until its
// commit (maint/job_copy_commit.h).
inline constexpr const char* kJobCopyFolder = "JOBCOPY.TMP";
// The folder inside a target area where a copy of masters (the basic unit
// prices, the classes) is built until its commit (maint/master_copy_commit.h).
inline constexpr const char* kMasterCopyFolder = "MASCOPY.TMP";
// The plan each of those copies writes into its folder at its commit. From
// then on the area's files the copy replaces or removes lie set aside in the
// folder (under their names with ".old") until the copy is finished or put
// back.
inline constexpr const char* kCopyPlan = "PLAN";
// What the plan is renamed to as the clean-up of a copy carried out to its
// end begins: a folder holding it holds nothing the area needs, only what
// is left to remove.
inline constexpr const char* kCopyDone = "DONE";

// Whose work a name is, which decides what the next start does with it.
enum class Work {
    JobCopy,         // a job copy's folder: finished or removed at the next start
    MasterCopy,      // a copy of masters' folder: finished or removed at the next start
    Unpacking,       // an extraction's work folder (a restore, a release):
                     // finished or removed at the next start
    TransferMarker,  // the marker of a transfer whose merge is still to do
    TransferCopy,    // the transfer's work copies of the user's records, and
                     // the names of the indexes an earlier version made for
                     // them: the records a merge waits for while the marker
                     // is there, leftovers without it
    Leftover,        // a file a writer killed before it renamed it left:
                     // nothing reads it
};

struct WorkName {
    std::string_view name;  // in the area's own folder, matched without regard to case
    Work work;
    bool folder = false;
};

// The work of unfinished writers by name.
inline constexpr WorkName kUnfinishedWork[] = {
    {kJobCopyFolder, Work::JobCopy, true},
    {kMasterCopyFolder, Work::MasterCopy, true},
    {lha::kExtractWorkFolder, Work::Unpacking, true},
    {lha::kExtractWorkFolderGoing, Work::Unpacking, true},
    {kPendingTransfer, Work::TransferMarker},
    {kPendingTransferWriting, Work::Leftover},
    {kUserTanka, Work::TransferCopy},
    {kUserMei, Work::TransferCopy},
    {kUserBunrui1, Work::TransferCopy},
    {kUserBunrui2, Work::TransferCopy},
    {kUserBunrui3, Work::TransferCopy},
    {"uM-IXO.mas", Work::TransferCopy},
    {"uM-IXR.mas", Work::TransferCopy},
    {"uM-IXO2.mas", Work::TransferCopy},
    {"uM-IXO3.mas", Work::TransferCopy},
    {"uMEIXo.MAS", Work::TransferCopy},
    {"uMEIXm.MAS", Work::TransferCopy},
};

// The entry of kUnfinishedWork that `name` (a file or folder directly in an
// area) is, compared without regard to case; nullptr for any other name.
const WorkName* UnfinishedWorkNamed(std::string_view name);

// What the program's own entry of that name is: a copy's folder holds files
// only, an unpacking's work folder its folders of new and old files
// (lha::kExtractWorkShape); every other name is a file.
vb::OwnShape OwnShapeOf(const WorkName& work);

// The names (as spelt on disk) of what a backup of the area at `folder`
// leaves out: every entry of kUnfinishedWork found there as the program
// leaves it (OwnShapeOf), but for the transfer's marker and work copies
// while the marker is there: they are then the user's records a merge still
// has to put back, and a backup without them would hold an area without the
// user's prices; and but for the copies' folders that PlannedCopiesIn names.
std::vector<std::string> UnfinishedWorkIn(const std::string& folder);

// The folders (as spelt on disk) of the copies in the area at `folder` that
// hold their plan: committed, such a copy keeps the area's own files it
// replaces set aside in its folder. The program's start finishes or puts
// back every one it can, so one still there is one it could do neither
// with, and that folder holds the only copy of some of the area's masters:
// backups keep it.
std::vector<std::string> PlannedCopiesIn(const std::string& folder);

// The work the estimating program left unfinished in the area at `folder`,
// which its start finishes or puts back: a job copy's or a copy of masters'
// folder, the work folder of an unpacking the transfer program did not
// make (a restore). Each by its name as spelt on disk; a folder is looked at
// without following a link, and nothing is made or changed. The transfer
// program refuses such an area (its own unpacking it finishes itself).
std::vector<std::string> ProgramWorkIn(const std::string& folder);

// The names (as spelt on disk) of kUnfinishedWork in the area at `folder`
// where something stands that is not the program's own (OwnShapeOf), looked
// at without following a link. Each name is looked at as the program spells
// it, in a time that does not grow with the area; with `anyCase` every name
// of the folder is read and those matching without regard to case are
// looked at too, for the writers that find these names in any case (the
// backups, the transfer).
std::vector<std::string> NotOwnWorkIn(const std::string& folder, bool anyCase = false);

// "WHERE の A、B はこのプログラムの作業用のものではないため、使えません。":
// the opening of every refusal of such names; each caller adds what it
// could not do.
std::string NotOwnWorkText(const std::string& where, const std::vector<std::string>& names);

// The check every writer into an area, every backup of it and the start
// make before anything else: true when NotOwnWorkIn finds nothing in the
// area at `folder`; otherwise NotOwnWorkText followed by `ending` (what the
// caller could not do) is said, with the exclamation icon and `title`, and
// false is returned: the caller writes nothing.
bool OwnWorkSound(const std::string& folder, const std::string& ending, const std::string& title,
                  bool anyCase = false);

}  // namespace area_check
