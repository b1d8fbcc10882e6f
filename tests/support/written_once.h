#pragma once
// Files that many tests of a test program start from, written once and
// copied for each test: the sample area (tools/sample_area.h) takes most of
// the time of a test of a window on it, and its writers give the same bytes
// in any folder (tests/tools: SampleAreaTest.RateLineNamesAndARepeatableResult,
// SampleJob.WritingItAgainGivesTheSameFilesAndKeepsTheCallersState), so a
// copy is what the test would have written itself. Header-only: the
// programs that use it link the writers they name.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "support/scratch.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"

namespace testsupport {

// Copies into `folder` (created when missing) every file and folder that
// `write` writes into an empty folder: the first call with `name` in a test
// program writes them into a scratch folder of its own, kept until the
// program ends, and every call copies them from there.
inline void copyWrittenOnce(const std::string& name, const std::function<void(const std::filesystem::path&)>& write,
                            const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // The folders written, removed at the end of the program that wrote
    // them; a child made by fork that ends through exit leaves them.
    struct Written {
        std::map<std::string, std::unique_ptr<ScratchDir>> folders;
        pid_t owner = ::getpid();
        ~Written() {
            if (::getpid() != owner)
                for (auto& [_, dir] : folders) static_cast<void>(dir.release());
        }
    };
    static Written written;
    std::unique_ptr<ScratchDir>& source = written.folders[name];
    if (!source) {
        auto made = std::make_unique<ScratchDir>();
        write(made->path());
        source = std::move(made);
    }
    fs::create_directories(folder);
    fs::copy(source->path(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The sample area's files in `folder`, as sample::writeSampleArea writes them.
inline void copySampleArea(const std::filesystem::path& folder) {
    copyWrittenOnce("sample area", [](const std::filesystem::path& p) { sample::writeSampleArea(p.string()); },
                    folder);
}

// The sample area with the sample job (job 1) in `folder`.
inline void copySampleAreaAndJob(const std::filesystem::path& folder) {
    copyWrittenOnce(
        "sample area and job",
        [](const std::filesystem::path& p) {
            sample::writeSampleArea(p.string());
            sample::writeSampleJob(p.string());
        },
        folder);
}

}  // namespace testsupport
