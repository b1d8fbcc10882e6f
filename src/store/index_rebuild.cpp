#include "store/index_rebuild.h"

#include <filesystem>
#include <system_error>

#include "platform/vb/error.h"
#include "store/slot_index.h"

namespace store {

namespace fs = std::filesystem;

namespace {

std::string asidePath(const std::string& path) { return path + ".old"; }

}  // namespace

IndexRebuildResult RebuildIndexFiles(const std::vector<std::string>& paths, const std::function<void()>& rebuild) {
    IndexRebuildResult result;
    std::vector<bool> existed(paths.size()), setAside(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) existed[i] = fs::exists(paths[i]);
    try {
        for (size_t i = 0; i < paths.size(); ++i) {
            if (!existed[i]) continue;
            fs::rename(paths[i], asidePath(paths[i]));  // throws on failure
            setAside[i] = true;
        }
        for (const std::string& path : paths) SlotIndex::forgetBeside(path);
        rebuild();
    } catch (const vb::PlatformError& e) {
        result = {false, e.number(), e.text()};
    } catch (const fs::filesystem_error& e) {
        result = {false, vb::err::PathFileAccessError, e.what()};
    }

    // Only the files of these paths changed: the copies of other indexes stay.
    const auto forgetRebuilt = [&paths] {
        for (const std::string& path : paths) SlotIndex::forgetBeside(path);
    };
    forgetRebuilt();
    std::error_code ec;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (result.ok) {
            if (setAside[i]) fs::remove(asidePath(paths[i]), ec);
        } else if (setAside[i]) {
            fs::remove(paths[i], ec);
            fs::rename(asidePath(paths[i]), paths[i], ec);
        } else if (!existed[i]) {
            fs::remove(paths[i], ec);  // made by this rebuild only
        }
        // A file that existed but was not set aside yet was never touched.
    }
    forgetRebuilt();
    return result;
}

}  // namespace store
