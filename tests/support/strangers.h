#pragma once
// What a careless or hostile colleague can put where the program reads or
// writes its own files in a shared data area (a link to a file or folder
// outside it, a hard link of a file outside it, a FIFO), and a look at a
// folder that tells whether anything in it changed.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

namespace testsupport {

enum class Stranger { LinkToFile, LinkToFolder, HardLink, Fifo };

inline constexpr Stranger kStrangers[] = {Stranger::LinkToFile, Stranger::LinkToFolder, Stranger::HardLink,
                                          Stranger::Fifo};

inline const char* nameOf(Stranger s) {
    switch (s) {
        case Stranger::LinkToFile: return "a link to a file outside";
        case Stranger::LinkToFolder: return "a link to a folder outside";
        case Stranger::HardLink: return "a hard link of a file outside";
        case Stranger::Fifo: return "a FIFO";
    }
    return "";
}

// Puts `s` at `at`, leading to `file` or to `folder` (both outside the area).
inline void putStranger(Stranger s, const std::filesystem::path& at, const std::filesystem::path& file,
                        const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    switch (s) {
        case Stranger::LinkToFile: fs::create_symlink(file, at); break;
        case Stranger::LinkToFolder: fs::create_directory_symlink(folder, at); break;
        case Stranger::HardLink: fs::create_hard_link(file, at); break;
        case Stranger::Fifo:
            if (::mkfifo(at.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + at.string());
            break;
    }
}

// Every entry below `root` (itself included) by its path, looked at without
// following a link or reading anything but a plain file: a folder, a link
// with its target, a FIFO, a device, a file with its bytes.
inline std::map<std::string, std::string> treeOf(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    std::function<void(const fs::path&, const std::string&)> walk = [&](const fs::path& p, const std::string& rel) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) return;
        if (S_ISLNK(st.st_mode)) {
            tree[rel] = "link " + fs::read_symlink(p).string();
        } else if (S_ISDIR(st.st_mode)) {
            tree[rel] = "folder";
            for (const auto& e : fs::directory_iterator(p)) walk(e.path(), rel + "/" + e.path().filename().string());
        } else if (S_ISREG(st.st_mode)) {
            std::ifstream in(p, std::ios::binary);
            tree[rel] = "file " + std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            tree[rel] = S_ISFIFO(st.st_mode) ? "fifo" : "device";
        }
    };
    walk(root, ".");
    return tree;
}

}  // namespace testsupport
