#include "store/index_rebuild.h"

#include <sys/stat.h>

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/slot_index.h"

namespace store {

namespace {

std::string asidePath(const std::string& path) { return path + ".old"; }

bool standsAt(const std::string& path) {
    struct stat st {};
    return vb::door::look(path, st);
}

// A step of the putting back: what fails is left for the index checks of
// the next use to find.
void tryStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const vb::PlatformError&) {
    }
}

}  // namespace

IndexRebuildResult RebuildIndexFiles(const std::vector<std::string>& paths, const std::function<void()>& rebuild) {
    IndexRebuildResult result;
    std::vector<bool> existed(paths.size()), setAside(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) existed[i] = standsAt(paths[i]);
    try {
        for (size_t i = 0; i < paths.size(); ++i) {
            if (!existed[i]) continue;
            vb::renameFileOver(paths[i], asidePath(paths[i]));  // raises on failure
            setAside[i] = true;
        }
        for (const std::string& path : paths) SlotIndex::forgetBeside(path);
        rebuild();
    } catch (const vb::PlatformError& e) {
        result = {false, e.number(), e.text()};
    }

    // Only the files of these paths changed: the copies of other indexes stay.
    const auto forgetRebuilt = [&paths] {
        for (const std::string& path : paths) SlotIndex::forgetBeside(path);
    };
    forgetRebuilt();
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        if (result.ok) {
            if (setAside[i]) tryStep([&] { vb::removeFileIfThere(asidePath(path)); });
        } else if (setAside[i]) {
            tryStep([&] { vb::removeFileIfThere(path); });
            tryStep([&] { vb::renameFileOver(asidePath(path), path); });
        } else if (!existed[i]) {
            tryStep([&] { vb::removeFileIfThere(path); });  // made by this rebuild only
        }
        // A file that existed but was not set aside yet was never touched.
    }
    forgetRebuilt();
    return result;
}

}  // namespace store
