/*
 * Points state().DataFolderPath at another folder and back; nested scopes must end in reverse
 * order.
 */
#include "shell/area_scope.h"

#include "shell/state.h"

namespace shell {

std::string withClosingSeparator(const std::string& folder) {
    // An empty folder stays empty, since "/" alone would name the root.
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + "/";
}

AreaScope::AreaScope(const std::string& folder) : saved_(state().DataFolderPath) {
    state().DataFolderPath = withClosingSeparator(folder);
}

AreaScope::~AreaScope() { state().DataFolderPath = saved_; }

}  // namespace shell
