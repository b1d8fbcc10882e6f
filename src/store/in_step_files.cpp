#include "store/in_step_files.h"

#include <algorithm>
#include <map>

#include "platform/vb/record_file.h"
#include "platform/vb/reset_registry.h"

namespace store {

namespace {

// Names are matched without regard to case, as the files are opened: the
// stores and the indexes may spell one file differently.
std::string key(const std::string& path) {
    std::string k = path;
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

// Noted stamps by key; groups by their path lists.
std::map<std::string, vb::FileStamp>& stamps() {
    static std::map<std::string, vb::FileStamp> s;
    return s;
}
std::vector<std::vector<std::string>>& groups() {
    static std::vector<std::vector<std::string>> g;
    return g;
}

}  // namespace

void NoteFilesInStep(const std::vector<std::string>& paths) {
    auto& g = groups();
    if (std::find(g.begin(), g.end(), paths) == g.end()) g.push_back(paths);
    for (const std::string& p : paths) stamps()[key(p)] = vb::fileStamp(p);
}

bool FilesStillInStep(const std::vector<std::string>& paths) {
    const auto& g = groups();
    if (std::find(g.begin(), g.end(), paths) == g.end()) return false;
    return std::all_of(paths.begin(), paths.end(), [](const std::string& p) { return HasNotedStamp(p); });
}

void ForgetFilesInStep() {
    stamps().clear();
    groups().clear();
}

namespace {
const vb::ResetRegistration resetInStepNotes{[] { ForgetFilesInStep(); }};
}  // namespace

bool IsNotedInStep(const std::string& path) { return stamps().contains(key(path)); }

bool HasNotedStamp(const std::string& path) {
    const auto it = stamps().find(key(path));
    return it != stamps().end() && it->second == vb::fileStamp(path);
}

void MoveStampsOn(const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        const auto it = stamps().find(key(p));
        if (it != stamps().end()) it->second = vb::fileStamp(p);
    }
}

}  // namespace store
