#pragma once
// A scratch folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Path of a file inside the folder, as a UTF-8 string.
    std::string file(const std::string& name) const;

    void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const;
    void writeText(const std::string& name, const std::string& bytes) const;
    std::vector<unsigned char> readBytes(const std::string& name) const;
    std::string readText(const std::string& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
