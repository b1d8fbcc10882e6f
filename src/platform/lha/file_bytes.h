#pragma once
// The whole of a file as bytes, for the archive reader and the command entry.
#include <filesystem>
#include <optional>
#include <string>

namespace lha {

// Nothing when the file cannot be opened or read.
std::optional<std::string> fileBytes(const std::filesystem::path& path);

}  // namespace lha
