#pragma once
// Folders for tests: a Folder names one and reads and writes its files; a
// ScratchDir is a fresh folder for one test, removed with everything in it
// afterwards.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class Folder {
public:
    explicit Folder(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    // Path of a file inside the folder, as a UTF-8 string.
    std::string file(const std::string& name) const;

    void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const;
    void writeText(const std::string& name, const std::string& bytes) const;
    std::vector<unsigned char> readBytes(const std::string& name) const;
    std::string readText(const std::string& name) const;

protected:
    Folder() = default;
    std::filesystem::path path_;
};

class ScratchDir : public Folder {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

}  // namespace testsupport
