// A work folder removed with everything in it by the standard library.
#include <filesystem>
#include <string>

void dropWorkFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
