/*
 * Repeats setPath until it succeeds or the answer to a file error ends the loop.
 */
#include "shellui/folder_list_steps.h"

#include "platform/vb/error.h"
#include "shell/file_error.h"

namespace shell {

bool SetFolderListPath(ui::FolderList& list, const std::string& path) {
    for (;;) {
        try {
            list.setPath(path);
            return true;
        } catch (const vb::PlatformError& e) {
            // Rethrown before HandleFileError, so the convention's box does not come ahead of the
            // caller's own words.
            if (e.number() == vb::err::PathNotFound) throw;
            const int answer = HandleFileError(e);
            if (answer == kFileErrorRetry) continue;
            return answer == kFileErrorSkip;
        }
    }
}

}  // namespace shell
