#include "maint/staging_folder.h"

#include <sys/stat.h>

#include "area_check/unfinished_work.h"
#include "maint/commit_point.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/own_entries.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace maint {

namespace {

constexpr const char* kPlanName = area_check::kCopyPlan;
constexpr const char* kPlanWriting = "PLAN.tmp";
constexpr std::string_view kPlanEnd = "end";

}  // namespace

StagingFolder::StagingFolder(const std::string& area, std::string_view name)
    : area_(vb::joinPath(area, "")), path_(vb::joinPath(area_, name) + "/") {}

StagingFolder::State StagingFolder::state() const {
    switch (vb::lookAtOwnEntry(named(), vb::kOwnFolderOfFiles)) {
        case vb::OwnEntry::Missing:
            return State::None;
        case vb::OwnEntry::NotOwn:
            return State::NotOwn;
        case vb::OwnEntry::Own:
            break;
    }
    if (vb::lookAtOwnEntry(file(kPlanName), vb::kOwnFile) == vb::OwnEntry::Own) return State::Planned;
    return vb::lookAtOwnEntry(file(area_check::kCopyDone), vb::kOwnFile) == vb::OwnEntry::Own ? State::Done
                                                                                              : State::Unplanned;
}

void StagingFolder::makeAnew() const {
    const State found = state();
    if (found == State::Planned || found == State::NotOwn || !remove()) vb::raise(vb::err::PathFileAccessError);
    vb::mkDir(named());
}

bool StagingFolder::remove(std::optional<vb::PlatformError>* failure) const {
    const State found = state();
    switch (found) {
        case State::None:
            return true;
        case State::NotOwn:
            return false;
        case State::Unplanned:
        case State::Planned:
        case State::Done:
            break;
    }
    vb::closeOpenFiles();
    const std::string done = file(area_check::kCopyDone);
    try {
        // A copy done: marked so before anything of it goes (a done mark
        // an earlier clean-up left before a plan was written again is the
        // program's own and goes first).
        if (found == State::Planned) {
            vb::removeOwnEntry(done, vb::kOwnFile);
            vb::renameFile(file(kPlanName), done);
        }
        // Files only, as looked at: nothing here leads out of the folder.
        for (const std::string& name : vb::matchingFiles(path_, "*"))
            if (name != kPlanName && name != area_check::kCopyDone) vb::kill(file(name));
        if (vb::fileExists(file(kPlanName))) vb::kill(file(kPlanName));
        if (vb::fileExists(done)) vb::kill(done);
        vb::rmDir(named());
    } catch (const vb::PlatformError& e) {
        if (failure) failure->emplace(e);
        return false;
    }
    return true;
}

bool StagingFolder::built(std::string_view name) const {
    const std::string path = file(name);
    struct stat st {};
    if (!vb::door::look(path, st)) return false;
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) vb::door::refuse(path, st, false);
    return true;
}

void StagingFolder::commitPlan(const std::vector<std::string>& lines, vb::FlushBatch& flushes) const {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    text += std::string(kPlanEnd) + "\n";
    // Made exclusively: the folder is the copy's own, and anything at the
    // name but what an earlier commit of this copy left is not (the door
    // refuses it by name).
    vb::removeOwnEntry(file(kPlanWriting), vb::kOwnFile);
    // The name the plan takes once the copy is carried out: the folder held
    // nothing there when it was made, so anything there now is someone
    // else's, refused by name before the plan, as at the plan's own name.
    struct stat st {};
    if (vb::door::look(file(area_check::kCopyDone), st)) vb::door::refuse(file(area_check::kCopyDone), st, false);
    vb::writeNewFile(file(kPlanWriting), text);
    // Every file built and the plan on the disk before the plan takes its
    // name: a plan is never found before what it moves in.
    reachedFlushPoint();
    flushes.flush();
    // From here on the copy is finished by the next opening if it is stopped.
    // The folder held no plan when it was made: anything at the name now is
    // someone else's. The rename replaces nothing and refuses by name what
    // is not a file; a file in the way is refused by name too.
    try {
        vb::renameFile(file(kPlanWriting), file(kPlanName));
    } catch (const vb::PlatformError& e) {
        struct stat st {};
        if (e.number() != vb::err::FileAlreadyExists || !vb::door::look(file(kPlanName), st)) throw;
        vb::door::refuse(file(kPlanName), st, false);
    }
    vb::flushToDisk(named());
    reachedCommitPoint();
}

std::vector<std::string> StagingFolder::readPlan() const {
    const std::string text = vb::BinaryFile::readAll(file(kPlanName));
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) vb::raise(vb::err::BadFileNameOrNumber);  // a line cut short
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // Whole: the end line last, and no line empty before it.
    if (lines.empty() || lines.back() != kPlanEnd) vb::raise(vb::err::BadFileNameOrNumber);
    lines.pop_back();
    for (const std::string& line : lines)
        if (line.empty() || line == kPlanEnd) vb::raise(vb::err::BadFileNameOrNumber);
    return lines;
}

void StagingFolder::dropPlan() const { vb::kill(file(kPlanName)); }

}  // namespace maint
