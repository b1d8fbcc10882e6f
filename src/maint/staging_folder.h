#pragma once
// The folder a copy into a data area is built in before it is put in place
// (a job copy's JOBCOPY.TMP, a copy of masters' MASCOPY.TMP: area_check/
// unfinished_work.h), and its plan; shared by the job copy
// (maint/job_copy_commit.h) and the copy of masters
// (maint/master_copy_commit.h).
//
// The folder is the program's own only as the copies leave it: a folder of
// files directly in the area, looked at without following a link
// (vb/own_entries.h). Anything else of its name (a link, a file, a folder
// holding a subfolder or a link) is never followed, emptied, removed or
// built into.
//
// The plan is the commit. Its lines (each copy's own, saying what it puts
// in place) and the end line "end" are written under a temporary name,
// flushed with what the folder holds, and renamed to "PLAN" (a file someone
// else put at that name is refused by name): from then on
// the copy is finished by whoever finds it. A plan is read back only whole,
// every line ended and the end line last: one cut short anywhere (a damaged
// disk, a hand) is refused before anything of it is carried out, as one
// that does not read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/error.h"

namespace vb {
class FlushBatch;
}

namespace maint {

class StagingFolder {
public:
    // The folder `name` of the area at `area` (with or without its closing
    // separator).
    StagingFolder(const std::string& area, std::string_view name);

    const std::string& area() const { return area_; }  // ending in "/"
    const std::string& path() const { return path_; }  // ending in "/"
    std::string file(std::string_view name) const { return path_ + std::string(name); }
    // The folder's path without its closing separator, as messages name it.
    std::string named() const { return path_.substr(0, path_.size() - 1); }

    enum class State {
        None,       // nothing of the name is there
        Unplanned,  // the program's folder, stopped before its plan
        Planned,    // the program's folder with its plan
        Done,       // the program's folder of a copy carried out to its end,
                    // its clean-up stopped: nothing in it is needed
        NotOwn,     // something else stands at the name
    };
    State state() const;

    // Made anew and empty, a folder left before its plan removed first.
    // Raises 75 when a planned copy or anything that is not the program's
    // folder stands there (neither is touched).
    void makeAnew() const;

    // Removes the program's folder. A planned one is a copy carried out to
    // its end (the callers remove it only so): its plan is renamed to
    // kCopyDone first, in one change, so that a clean-up stopped anywhere
    // (a kill, the area's lock lost) leaves either the whole plan with
    // every file it names or a folder found done, never a plan naming files
    // already gone; the done mark goes last. True when nothing of the name
    // is left; false when something that is not the program's folder stands
    // there, or a file could not go, with the error in `failure` when given.
    bool remove(std::optional<vb::PlatformError>* failure = nullptr) const;

    // Whether the copy built `name` in the folder: a plain file of that one
    // name. Anything else there (a link, a FIFO, a folder, a file with a
    // second name, which whoever may write the area can put into the folder
    // while the copy builds in it) is no file of the copy's: refused by name
    // (75), so that nothing of it is put in place.
    bool built(std::string_view name) const;

    // Commits the copy: anything at the done mark's name refused by name
    // (75), `lines` and the end line written under a temporary name, everything the folder holds flushed through `flushes` (opened
    // before anything was built), the plan renamed into place and the
    // folder's names flushed, with the copies' flush and commit points
    // (maint/commit_point.h) just before the flush and after the rename.
    void commitPlan(const std::vector<std::string>& lines, vb::FlushBatch& flushes) const;

    // The lines of the plan, before its end line. Raises 52 when it does not
    // read whole (cut short, an empty line, anything after its end).
    std::vector<std::string> readPlan() const;

    // Removes the plan of a copy whose files are all back where they were
    // (a failed commit that put them back may be committed again).
    void dropPlan() const;

private:
    std::string area_;
    std::string path_;
};

}  // namespace maint
