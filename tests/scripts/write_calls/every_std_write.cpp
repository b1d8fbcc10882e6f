// Every function of the C++ library that writes a file by its name, once
// each.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

int writeEveryWay(const fs::path& a, const fs::path& b, const std::string& name) {
    // One error code serves all the filesystem calls. Taking it, they report a failure there
    // instead of throwing, so the function runs on to the next call, which overwrites it.
    std::error_code ec;
    int n = fs::remove(a, ec) + static_cast<int>(fs::remove_all(a, ec));
    fs::rename(a, b, ec);
    fs::copy(a, b, ec);
    n += fs::copy_file(a, b, ec);
    fs::copy_symlink(a, b, ec);
    n += fs::create_directory(a, ec) + fs::create_directories(a, ec);
    fs::create_directory_symlink(a, b, ec);
    fs::create_hard_link(a, b, ec);
    fs::create_symlink(a, b, ec);
    fs::resize_file(a, 0, ec);
    fs::permissions(a, fs::perms::owner_all, ec);
    fs::last_write_time(a, fs::file_time_type::clock::now(), ec);
    // An ofstream creates or empties its file on construction; an fstream with its default mode
    // opens an existing file and creates none.
    std::ofstream out(name);
    std::fstream io(a);
    std::filebuf buffer;
    n += buffer.open(name, std::ios::out) != nullptr;
    n += std::remove(name.c_str()) + std::rename(name.c_str(), name.c_str());
    n += std::tmpfile() != nullptr;
    return n + out.good() + io.good();
}
