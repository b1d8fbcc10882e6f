// A file's time changed by the standard library.
#include <filesystem>
#include <string>

void touch(const std::string& path) {
    std::error_code ec;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
}
