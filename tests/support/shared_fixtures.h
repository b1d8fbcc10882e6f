#pragma once
// The shared fixtures beside the repository: the folder "shared/fixtures"
// found in the repository's parent folder or one above it (a worktree kept
// one folder deeper than its clone), as CI puts a copy of shared/ beside the
// clone.
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// The fixture folder `sub` ("jet"); nullopt when it is absent.
std::optional<std::filesystem::path> sharedFixtures(const std::string& sub);

}  // namespace testsupport
