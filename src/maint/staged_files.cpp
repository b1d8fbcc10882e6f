/*
 * What is on the disk decides which renames remain, so placing a file or putting it back can be
 * repeated.
 */
#include "maint/staged_files.h"

#include "platform/vb/record_file.h"

namespace maint {

bool StagedFile::isBack() const { return !vb::fileExists(aside()) && (!built || vb::fileExists(staged)); }

void PutStagedInPlace(store::WriteStep& step, const StagedFile& file) {
    const bool newHere = file.built && vb::fileExists(file.staged);
    // A built file already moved in makes newHere false, so a repeated call does not set the new
    // target aside as the old one.
    if ((!file.built || newHere) && vb::fileExists(file.target) && !vb::fileExists(file.aside()))
        step.moveFile(file.target, file.aside());
    if (newHere) step.moveFile(file.staged, file.target);
}

void PutStagedBack(const StagedFile& file) {
    if (file.built && !vb::fileExists(file.staged) && vb::fileExists(file.target))
        vb::renameFile(file.target, file.staged);
    if (vb::fileExists(file.aside())) {
        if (vb::fileExists(file.target)) vb::kill(file.target);
        vb::renameFile(file.aside(), file.target);
    }
}

}  // namespace maint
