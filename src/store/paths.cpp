/*
 * Joins a job's base name and extension and lets shell::dataFile build the path.
 */
#include "store/paths.h"

#include "shell/paths.h"

namespace store {

std::string jobPath(std::string_view jobFileBase, std::string_view extension) {
    return shell::dataFile(std::string(jobFileBase) + std::string(extension));
}

}  // namespace store
