#include "store/paths.h"

#include "platform/vb/paths.h"
#include "shell/state.h"

namespace store {

std::string dataPath(std::string_view name) { return shell::state().DataFolderPath + std::string(name); }

std::string jobPath(std::string_view jobFileBase, std::string_view extension) {
    return shell::state().DataFolderPath + std::string(jobFileBase) + std::string(extension);
}

std::string programPath(std::string_view name) { return vb::joinPath(vb::programFolder(), name); }

}  // namespace store
