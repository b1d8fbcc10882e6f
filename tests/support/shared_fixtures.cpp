#include "support/shared_fixtures.h"

namespace testsupport {

std::optional<std::filesystem::path> sharedFixtures(const std::string& sub) {
    std::error_code ec;
    std::filesystem::path at = std::filesystem::path(VARNEL_SOURCE_DIR).parent_path();
    for (int up = 0; up < 2 && !at.empty(); ++up, at = at.parent_path()) {
        std::filesystem::path folder = at / "shared" / "fixtures" / sub;
        if (std::filesystem::is_directory(folder, ec)) return folder;
    }
    return std::nullopt;
}

}  // namespace testsupport
