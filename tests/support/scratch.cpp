/*
 * Reads and writes whole files as raw bytes, and gives each ScratchDir a folder of its own under
 * the system's temporary directory. The folder exists from construction to destruction, so the
 * Folder calls on it belong between the two.
 */
#include "support/scratch.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace testsupport {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    // The process id keeps parallel test programs apart, the counter the folders within one:
    // process 4711 makes varnel-test-4711-0, then varnel-test-4711-1.
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("varnel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A killed run leaves its folder behind, and process ids are reused.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string Folder::file(const std::string& name) const { return (path_ / name).string(); }

void Folder::writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Folder::writeText(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<unsigned char> Folder::readBytes(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Folder::readText(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testsupport
