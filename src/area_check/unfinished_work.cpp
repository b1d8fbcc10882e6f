#include "area_check/unfinished_work.h"

#include <filesystem>
#include <system_error>

#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace area_check {

const WorkName* UnfinishedWorkNamed(std::string_view name) {
    for (const WorkName& w : kUnfinishedWork)
        if (vb::sameFileName(name, w.name)) return &w;
    return nullptr;
}

std::vector<std::string> UnfinishedWorkIn(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    const bool transferPending = vb::fileExists(vb::joinPath(folder, kPendingTransfer));
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const WorkName* work = UnfinishedWorkNamed(name);
        if (work == nullptr || work->folder != it->is_directory(ec)) continue;
        if (transferPending && (work->work == Work::TransferMarker || work->work == Work::TransferCopy)) continue;
        found.push_back(name);
    }
    return found;
}

}  // namespace area_check
