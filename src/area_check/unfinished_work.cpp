#include "area_check/unfinished_work.h"

#include <filesystem>
#include <system_error>

#include "platform/text/name_list.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace area_check {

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
    std::vector<std::string> found;
    std::error_code ec;
    const bool transferPending = vb::fileExists(vb::joinPath(folder, kPendingTransfer));
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const WorkName* work = UnfinishedWorkNamed(name);
        if (work == nullptr || vb::lookAtOwnEntry(it->path().string(), OwnShapeOf(*work)) != vb::OwnEntry::Own)
            continue;
        if (transferPending && (work->work == Work::TransferMarker || work->work == Work::TransferCopy)) continue;
        found.push_back(name);
    }
    return found;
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
