#include "area_check/unfinished_work.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/lha/extract_step.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace area_check {

namespace {

namespace fs = std::filesystem;

// Whether the entry is a folder itself, not a link to one.
bool ownFolder(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.symlink_status(ec).type() == fs::file_type::directory;
}

// A copy's own folder holding its plan (a file, not a link).
bool plannedCopy(const fs::directory_entry& entry, const WorkName& work) {
    if ((work.work != Work::JobCopy && work.work != Work::MasterCopy) || !ownFolder(entry)) return false;
    std::error_code ec;
    return fs::symlink_status(entry.path() / kCopyPlan, ec).type() == fs::file_type::regular;
}

}  // namespace

const WorkName* UnfinishedWorkNamed(std::string_view name) {
    for (const WorkName& w : kUnfinishedWork)
        if (vb::sameFileName(name, w.name)) return &w;
    return nullptr;
}

std::vector<std::string> UnfinishedWorkIn(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    const bool transferPending = vb::fileExists(vb::joinPath(folder, kPendingTransfer));
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const WorkName* work = UnfinishedWorkNamed(name);
        if (work == nullptr || work->folder != it->is_directory(ec)) continue;
        if (transferPending && (work->work == Work::TransferMarker || work->work == Work::TransferCopy)) continue;
        if (plannedCopy(*it, *work)) continue;
        found.push_back(name);
    }
    return found;
}

std::vector<std::string> PlannedCopiesIn(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (const WorkName* work = UnfinishedWorkNamed(name); work != nullptr && plannedCopy(*it, *work))
            found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> ProgramWorkIn(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const WorkName* work = UnfinishedWorkNamed(name);
        if (work == nullptr || !ownFolder(*it)) continue;
        // A restore's work folder, not the one being removed after its end
        // (whoever takes the area next removes that), nor the transfer's own.
        const bool restore =
            work->name == lha::kExtractWorkFolder && lha::extractionOwner(fs::path(folder)) != kTransferOwner;
        if (work->work == Work::JobCopy || work->work == Work::MasterCopy || restore) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace area_check
