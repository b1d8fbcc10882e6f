#pragma once
// A copy of masters into another data area (the basic unit prices with
// their sheets, the classes) put in place whole or not at all.
//
// The copy is built in a folder of its own inside the target area
// (area_check::kMasterCopyFolder, among the unfinished work that a backup
// leaves out: area_check/unfinished_work.h), under the masters' own
// names: the target's files it adds to or changes are copied there first,
// those it makes anew are not, and the target keeps what it had while the
// copy runs. Its end puts the files in place together: a plan (each file
// built, or removed from the area, under its name there) is written and
// flushed with the built files and takes its name, then one
// store::WriteStep sets the target's old files aside and moves the built
// ones in (renames, needing no room on the disk). A failure part-way puts
// every file back.
//
// A kill leaves the folder behind. The next opening of the area
// (FinishInterruptedMasterCopy: the start-up, the data-area dialog, the
// next copy of masters into it) finishes a copy whose plan was written,
// from where it stopped, and removes one that never got so far (the target
// is then as before the copy); either way a message says so. The folder and
// its plan are a StagingFolder (maint/staging_folder.h): nothing else of the
// folder's name is followed or removed, and a plan is followed only when it
// reads whole.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maint/staging_folder.h"
#include "platform/vb/disk_flush.h"
#include "store/job_files.h"

namespace maint {

class MasterCopyStage {
public:
    // The folder made anew in the area `area` for the files `names` (the
    // masters' own spelling). With `fromTarget` the target's files of those
    // names are copied in first (the copy adds to them or changes them in
    // place); without, the copy makes them anew, and those of the target
    // that it does not make go at the commit. Raises the file error that
    // prevents it, the folder removed; 75 when a planned copy or something
    // that is not the program's folder stands at its name (left as it is).
    MasterCopyStage(const std::string& area, std::vector<std::string_view> names, bool fromTarget);
    // Removes the folder unless the copy was committed (the target as it was).
    ~MasterCopyStage();
    MasterCopyStage(const MasterCopyStage&) = delete;
    MasterCopyStage& operator=(const MasterCopyStage&) = delete;

    // The folder as a data area, for the stores that build the copy.
    const store::Area& built() const { return built_; }

    // Puts the built files in place, `copied` being the records the copy
    // wrote. A copy that wrote none leaves the target as it was, byte for
    // byte: nothing is put in place (building it may have padded a file or
    // made files anew) and the folder goes with the stage. A failure puts
    // every file back and raises the error; the built files stay, so that
    // commit() may be called again (Retry). When the files cannot all be put
    // back, the plan stays for the next opening of the area to finish.
    void commit(int64_t copied);

    // Clears the folder of a copy put in place (or of one that wrote
    // nothing). "" when it is gone; else what the end message adds: the
    // folder not cleared and why (the area's lock lost on the way among
    // the reasons), the next opening of the area finishing it.
    std::string clearFolder();

private:
    StagingFolder stage_;
    std::vector<std::string_view> names_;
    store::Area built_;
    std::optional<vb::FlushBatch> flushes_;  // the folder's, opened before anything is built
    bool committed_ = false;
    bool leftPlanned_ = false;  // a failed commit that could not put everything back
    bool cleared_ = false;      // the folder removed by clearFolder
};

enum class InterruptedMasterCopy {
    None,      // nothing was left
    Finished,  // the copy was put in place to its end
    PutBack,   // the target is as it was before the copy
    Stuck,     // neither could be done: the folder stays, the user was told;
               // or something that is not the program's folder stands at its
               // name (said by the check of the area's own work,
               // maint/area_work.h), left as it is
};
// A copy of masters into the area at `area` left by a kill is finished or
// put back, with a message (title "データコピー"). A copy of masters into
// the area does not start while it returns Stuck.
InterruptedMasterCopy FinishInterruptedMasterCopy(const std::string& area);

}  // namespace maint
