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
// Every such name is in kUnfinishedWork, and nowhere else.
#include <string>
#include <string_view>
#include <vector>

#include "area_check/area_files.h"
#include "platform/lha/lha.h"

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

// The names (as spelt on disk) of what a backup of the area at `folder`
// leaves out: every entry of kUnfinishedWork found there, but for the
// transfer's marker and work copies while the marker is there: they are
// then the user's records a merge still has to put back, and a backup
// without them would hold an area without the user's prices; and but for
// the copies' folders that PlannedCopiesIn names.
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

}  // namespace area_check
