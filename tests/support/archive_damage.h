#pragma once
// Damaged archives for the tests of every reader of LHA archives (the area
// restore, the master restore, the transfer's unpacking): the eleven kinds of
// damage applied to a whole archive, and a snapshot of a folder to show that
// a refused archive changed nothing.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

// Where each member's header begins in an archive of level-2 headers (as our
// writer makes them), and where the end mark is.
inline std::vector<size_t> memberStarts(const std::string& archive) {
    std::vector<size_t> starts;
    size_t at = 0;
    while (at + 11 <= archive.size() && archive[at] != '\0') {
        starts.push_back(at);
        const auto u = [&](size_t p, int n) {
            uint32_t v = 0;
            for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(archive[p + i]);
            return static_cast<size_t>(v);
        };
        at += u(at, 2) + u(at + 7, 4);
    }
    starts.push_back(at);
    return starts;
}

struct ArchiveDamage {
    const char* kind;
    std::function<std::string(const std::string&)> apply;
};

// The kinds of damage; every one applies to an archive of at least three
// members. A flip in the last member's data is met by its CRC alone.
inline std::vector<ArchiveDamage> archiveDamages() {
    auto flipAt = [](double share) {
        return [share](const std::string& a) {
            std::string d = a;
            d[static_cast<size_t>(static_cast<double>(a.size()) * share)] ^= 0x5A;
            return d;
        };
    };
    return {
        {"an empty file", [](const std::string&) { return std::string(); }},
        {"random bytes",
         [](const std::string& a) {
             std::mt19937 gen(73);
             std::string d(a.size(), '\0');
             for (char& c : d) c = static_cast<char>(gen() & 0xFF);
             return d;
         }},
        {"cut inside the first header", [](const std::string& a) { return a.substr(0, 15); }},
        {"cut inside the second header",
         [](const std::string& a) { return a.substr(0, memberStarts(a)[1] + 12); }},
        {"cut at 50 %", [](const std::string& a) { return a.substr(0, a.size() / 2); }},
        {"cut before the end mark", [](const std::string& a) { return a.substr(0, a.size() - 1); }},
        {"a byte flipped at 25 %", flipAt(0.25)},
        {"a byte flipped at 50 %", flipAt(0.5)},
        {"the last member's method byte flipped",
         [](const std::string& a) {
             std::string d = a;
             d[memberStarts(a).end()[-2] + 5] ^= 0x01;
             return d;
         }},
        {"the end mark alone, no member", [](const std::string&) { return std::string(1, '\0'); }},
        {"a byte flipped in the last member's data",
         [](const std::string& a) {
             std::string d = a;
             const size_t last = memberStarts(a).end()[-2];
             const auto u = [&](size_t p, int n) {
                 uint32_t v = 0;
                 for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(a[p + i]);
                 return static_cast<size_t>(v);
             };
             d[last + u(last, 2) + u(last + 7, 4) / 2] ^= 0x01;
             return d;
         }},
    };
}

// Every file under a folder, subfolders included (relative path → bytes).
// A data area's lock file, which only says who held the area last, is left out.
inline std::map<std::string, std::string> folderSnapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string rel = std::filesystem::relative(e.path(), folder).generic_string();
        if (rel == "VARNEL.LCK") continue;
        if (e.is_directory()) {
            out[rel + "/"] = "";
        } else {
            std::ifstream in(e.path(), std::ios::binary);
            out[rel] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return out;
}

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testsupport
