#include "area_check/unfinished_work.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/lha/extract_step.h"
#include "platform/text/name_list.h"
#include "platform/vb/interaction.h"
#include "platform/vb/own_entries.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace area_check {

namespace {

namespace fs = std::filesystem;

// Whether the entry is the program's own work of its name, in the shape the
// program leaves it (looked at without following a link).
bool own(const fs::directory_entry& entry, const WorkName& work) {
    return vb::lookAtOwnEntry(entry.path().string(), OwnShapeOf(work)) == vb::OwnEntry::Own;
}

// A copy's own folder holding its plan (a file, not a link).
bool plannedCopy(const fs::directory_entry& entry, const WorkName& work) {
    if ((work.work != Work::JobCopy && work.work != Work::MasterCopy) || !own(entry, work)) return false;
    return vb::lookAtOwnEntry((entry.path() / kCopyPlan).string(), vb::kOwnFile) == vb::OwnEntry::Own;
}

// The names (as spelt on disk) of what `folder` holds of kUnfinishedWork
// that `wanted` takes, sorted.
std::vector<std::string> workIn(const std::string& folder,
                                const std::function<bool(const fs::directory_entry&, const WorkName&)>& wanted) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (const WorkName* work = UnfinishedWorkNamed(name); work != nullptr && wanted(*it, *work))
            found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

const WorkName* UnfinishedWorkNamed(std::string_view name) {
    for (const WorkName& w : kUnfinishedWork)
        if (vb::sameFileName(name, w.name)) return &w;
    return nullptr;
}

vb::OwnShape OwnShapeOf(const WorkName& work) {
    if (!work.folder) return vb::kOwnFile;
    return work.work == Work::Unpacking ? lha::kExtractWorkShape : vb::kOwnFolderOfFiles;
}

std::vector<std::string> UnfinishedWorkIn(const std::string& folder) {
    // The marker is one of the program's own work names, looked at as such.
    const bool transferPending =
        vb::lookAtOwnEntry(vb::joinPath(folder, kPendingTransfer), vb::kOwnFile) == vb::OwnEntry::Own;
    return workIn(folder, [&](const fs::directory_entry& entry, const WorkName& work) {
        if (!own(entry, work)) return false;
        if (transferPending && (work.work == Work::TransferMarker || work.work == Work::TransferCopy)) return false;
        return !plannedCopy(entry, work);
    });
}

std::vector<std::string> PlannedCopiesIn(const std::string& folder) { return workIn(folder, plannedCopy); }

std::vector<std::string> ProgramWorkIn(const std::string& folder) {
    return workIn(folder, [&](const fs::directory_entry& entry, const WorkName& work) {
        if (!work.folder || !own(entry, work)) return false;
        // A restore's work folder, not the one being removed after its end
        // (whoever takes the area next removes that), nor the transfer's own.
        const bool restore =
            work.name == lha::kExtractWorkFolder && lha::extractionOwner(fs::path(folder)) != kTransferOwner;
        return work.work == Work::JobCopy || work.work == Work::MasterCopy || restore;
    });
}

std::vector<std::string> NotOwnWorkIn(const std::string& folder, bool anyCase) {
    std::vector<std::string> found;
    const auto look = [&](const std::string& name, const WorkName& work) {
        if (vb::lookAtOwnEntry(vb::joinPath(folder, name), OwnShapeOf(work)) == vb::OwnEntry::NotOwn)
            found.push_back(name);
    };
    for (const WorkName& work : kUnfinishedWork) look(std::string(work.name), work);
    if (!anyCase) return found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (const WorkName* work = UnfinishedWorkNamed(name); work != nullptr && name != work->name)
            look(name, *work);
    }
    return found;
}

std::string NotOwnWorkText(const std::string& where, const std::vector<std::string>& names) {
    return where + " の " + text::NameList(names) + " はこのプログラムの作業用のものではないため、使えません。";
}

bool OwnWorkSound(const std::string& folder, const std::string& ending, const std::string& title, bool anyCase) {
    const std::vector<std::string> notOwn = NotOwnWorkIn(folder, anyCase);
    if (notOwn.empty()) return true;
    vb::MsgBox(NotOwnWorkText(vb::joinPath(folder, ""), notOwn) + ending, vb::vbOKOnly + vb::vbExclamation, title);
    return false;
}

}  // namespace area_check
