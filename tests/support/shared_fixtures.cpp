/*
 * Looks for a fixture folder in the one place the environment names, or else in up to two folders
 * above the source tree. The places tried are gathered as it goes, for the failure message on CI.
 */
#include "support/shared_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testsupport {

namespace {

bool onCi() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::string_view(ci) != "false" && std::string_view(ci) != "0";
}

}  // namespace

std::optional<std::filesystem::path> sharedFixtures(const std::string& sub) {
    std::error_code ec;
    std::optional<std::filesystem::path> found;
    std::string looked;
    // A folder given this way is final: when it lacks `sub`, the search below is not tried.
    if (const char* given = std::getenv("VARNEL_SHARED_FIXTURES"); given && *given) {
        const std::filesystem::path folder = std::filesystem::path(given) / sub;
        if (std::filesystem::is_directory(folder, ec)) found = folder;
        looked = folder.string();
    } else {
        std::filesystem::path at = std::filesystem::path(VARNEL_SOURCE_DIR).parent_path();
        // From a source folder /work/repo this tries /work/shared/fixtures, then /shared/fixtures;
        // the nearer one wins.
        for (int up = 0; up < 2 && !at.empty() && !found; ++up, at = at.parent_path()) {
            const std::filesystem::path folder = at / "shared" / "fixtures" / sub;
            if (std::filesystem::is_directory(folder, ec)) found = folder;
            looked += (looked.empty() ? "" : ", ") + folder.string();
        }
    }
    // ADD_FAILURE does not end the test, so the caller still gets nullopt and must handle it.
    if (!found && onCi())
        ADD_FAILURE() << "CI=true, and the fixture folder is missing (looked in " << looked
                      << "): set VARNEL_SHARED_FIXTURES to the folder that holds " << sub << "/";
    return found;
}

}  // namespace testsupport
