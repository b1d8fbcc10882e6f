#pragma once
// The folders of a benchmark that works on a generated data area, and the
// writing of them once: a root in the temporary folder with the program
// folder, the data area and the pristine copies the cases start from.
//
// The area is written once per run; VARNEL_BENCH_KEEP_AREA=1 uses the one
// an earlier run wrote (a marker file in the root says it was finished).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace bench {

// Writes what was just generated out to the disk before any case is timed:
// left to the kernel, the write-back of tens of thousands of new files ran
// during the first cases of a run and slowed them against the later ones.
inline void SettleWrittenFiles() { ::sync(); }

struct BenchFolders {
    std::filesystem::path root;      // <temp>/varnel_<name>
    std::filesystem::path program;   // the program folder
    std::filesystem::path area;      // the data area the cases work on
    std::filesystem::path pristine;  // the area as written, to put files back from

    // Another folder under the root.
    std::filesystem::path under(const std::string& name) const { return root / name; }
};

inline BenchFolders FoldersNamed(const std::string& name) {
    BenchFolders f;
    f.root = std::filesystem::temp_directory_path() / ("varnel_" + name);
    f.program = f.root / "prog";
    f.area = f.root / "area";
    f.pristine = f.root / "pristine";
    return f;
}

// A folder as the program's paths give it (with its closing separator).
inline std::string FolderText(const std::filesystem::path& p) { return p.string() + "/"; }

// Writes the benchmark's folders unless an earlier run left them and
// VARNEL_BENCH_KEEP_AREA is set: the root made empty with the program folder
// and the area, `write` fills them, then the area is copied to `pristine`
// and each further (from, to) pair of `alsoKept` likewise.
inline void PrepareFolders(const BenchFolders& f, const std::function<void()>& write,
                           const std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& alsoKept = {}) {
    namespace fs = std::filesystem;
    const fs::path marker = f.root / "written-v2";
    if (std::getenv("VARNEL_BENCH_KEEP_AREA") != nullptr && fs::exists(marker)) {
        std::fprintf(stderr, "using the bench area in %s\n", f.root.c_str());
        return;
    }
    std::fprintf(stderr, "writing the bench area in %s ...\n", f.root.c_str());
    fs::remove_all(f.root);
    fs::create_directories(f.program);
    fs::create_directories(f.area);
    write();
    fs::copy(f.area, f.pristine, fs::copy_options::recursive);
    for (const auto& [from, to] : alsoKept) fs::copy(from, to, fs::copy_options::recursive);
    std::ofstream(marker) << "done\n";
    SettleWrittenFiles();
    std::fprintf(stderr, "done\n");
}

}  // namespace bench
