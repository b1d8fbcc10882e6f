#pragma once
// The files a copy built in its folder inside the target area, put in place
// by renames and put back the same way; shared by the job copy
// (maint/job_copy_commit.h) and the copy of masters
// (maint/master_copy_commit.h). A file of the area that a built file
// replaces, or that the copy removes, is first set aside in the folder under
// its built name with kAsideSuffix, so that either step can be taken again
// from wherever a kill stopped it.
#include <string>

#include "store/write_step.h"

namespace maint {

inline constexpr const char* kAsideSuffix = ".old";

// One file of a copy's plan: `target` its path in the area, `staged` its
// path in the copy's folder, `built` whether the copy built it (else the
// area's file goes).
struct StagedFile {
    std::string target;
    std::string staged;
    bool built = false;

    std::string aside() const { return staged + kAsideSuffix; }
    // Whether the file is where it was before the plan was carried out: the
    // area's file not set aside, a built file still in the folder.
    bool isBack() const;
};

// Adds to `step` what puts the file in place from wherever a kill stopped it:
// the area's file set aside (once) where a built file still in the folder
// replaces it or where it goes, then that built file moved in.
void PutStagedInPlace(store::WriteStep& step, const StagedFile& file);

// The file back where it was before the copy: a built file that was moved in
// goes back to the folder, the area's file set aside back in its place.
void PutStagedBack(const StagedFile& file);

}  // namespace maint
