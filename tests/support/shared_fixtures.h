#pragma once
// The shared fixtures: the folder VARNEL_SHARED_FIXTURES names when it is
// set, else the folder "shared/fixtures" found in the repository's parent
// folder or one above it (a worktree kept one folder deeper than its clone),
// as CI puts a copy of shared/ beside the clone.
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// The fixture folder `sub` ("jet"); nullopt when it is absent. Where CI is
// set (CI=true) an absent folder is also a failure of the calling test: CI
// has the fixtures, and a test skipped there would try nothing unseen.
std::optional<std::filesystem::path> sharedFixtures(const std::string& sub);

}  // namespace testsupport
