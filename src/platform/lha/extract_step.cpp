#include "platform/lha/extract_step.h"

#include "platform/lha/lha.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace lha {

namespace {

constexpr const char* kJournal = "journal";
constexpr const char* kJournalHead = "lha-extract 1";
constexpr const char* kJournalEnd = "end";

fs::path workOf(const fs::path& folder) { return folder / kExtractWorkFolder; }

void check(const std::error_code& ec) {
    if (ec) vb::raiseErrno(ec.value());
}

void setFileTime(const fs::path& path, int64_t seconds) {
    const auto sys = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::from_sys(sys), ec);
}

// The names of a complete journal; nullopt when it is missing or was cut
// before its end line (the files were still being unpacked).
std::optional<std::vector<std::string>> readJournal(const fs::path& work) {
    std::ifstream in(work / kJournal, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    if (!std::getline(in, line) || line != kJournalHead) return std::nullopt;
    std::vector<std::string> names;
    while (std::getline(in, line)) {
        if (line == kJournalEnd) return names;
        names.push_back(line);
    }
    return std::nullopt;
}

// Each file into its place, its old one set aside first. Run again on what a
// killed run left, it carries on where that one stopped: a name whose new
// file is gone is in place already.
void renameIntoPlace(const fs::path& folder, const std::vector<std::string>& names) {
    const fs::path work = workOf(folder);
    std::error_code ec;
    for (const std::string& name : names) {
        const fs::path fresh = work / "new" / name, old = work / "old" / name, target = folder / name;
        if (!fs::exists(fresh, ec)) continue;
        // Only a file is replaced: a folder of that name fails the step.
        if (fs::is_directory(target, ec)) vb::raise(vb::err::PathFileAccessError);
        if (fs::exists(target, ec) && !fs::exists(old, ec)) {
            fs::rename(target, old, ec);
            check(ec);
        }
        fs::rename(fresh, target, ec);
        check(ec);
    }
}

// The old files back in place (a rename failed part-way): best effort, the
// error that failed the step is the one reported.
void putOldFilesBack(const fs::path& folder, const std::vector<std::string>& names) {
    const fs::path work = workOf(folder);
    std::error_code ec;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const fs::path fresh = work / "new" / *it, old = work / "old" / *it, target = folder / *it;
        if (!fs::exists(fresh, ec)) fs::rename(target, fresh, ec);
        if (fs::exists(old, ec)) fs::rename(old, target, ec);
    }
}

// The work folder is renamed before it is removed, so that a kill while it
// is being removed leaves no half journal to be read as a step to undo.
fs::path leftoverOf(const fs::path& folder) { return folder / (std::string(kExtractWorkFolder) + ".done"); }

void removeWork(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(leftoverOf(folder), ec);
    fs::rename(workOf(folder), leftoverOf(folder), ec);
    fs::remove_all(ec ? workOf(folder) : leftoverOf(folder), ec);
}

}  // namespace

ExtractionStep::ExtractionStep(fs::path folder) : folder_(std::move(folder)) {
    const fs::path work = workOf(folder_);
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work / "new", ec);
    if (!ec) fs::create_directories(work / "old", ec);
    if (ec) {
        removeWork(folder_);
        check(ec);
    }
}

ExtractionStep::~ExtractionStep() {
    if (fd_ >= 0) ::close(fd_);
    removeWork(folder_);
}

bool ExtractionStep::begin(const std::string& name) {
    if (fd_ >= 0) ::close(fd_);
    const fs::path fresh = workOf(folder_) / "new" / name;
    fd_ = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    current_ = name;
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    return true;
}

bool ExtractionStep::write(std::string_view piece) {
    while (!piece.empty()) {
        const ssize_t n = ::write(fd_, piece.data(), piece.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        piece.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ExtractionStep::end(int64_t mtime) {
    const bool flushed = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!flushed || !closed) return false;
    setFileTime(workOf(folder_) / "new" / current_, mtime);
    return true;
}

bool ExtractionStep::putInPlace() {
    const fs::path work = workOf(folder_);
    try {
        std::error_code ec;
        std::string journal = std::string(kJournalHead) + "\n";
        for (const std::string& name : names_) journal += name + "\n";
        journal += std::string(kJournalEnd) + "\n";
        vb::writeFileFlushed((work / "journal.tmp").string(), journal);
        fs::rename(work / "journal.tmp", work / kJournal, ec);
        check(ec);
        vb::flushToDisk(work.string());
    } catch (const vb::PlatformError&) {
        return false;
    }
    try {
        renameIntoPlace(folder_, names_);
        vb::flushToDisk(folder_.string());
    } catch (const vb::PlatformError&) {
        putOldFilesBack(folder_, names_);
        return false;
    }
    return true;
}

Interrupted finishInterruptedExtraction(const std::string& folderName) {
    const fs::path folder(folderName);
    std::error_code ec;
    fs::remove_all(leftoverOf(folder), ec);
    if (!fs::is_directory(workOf(folder), ec)) return Interrupted::None;
    const auto names = readJournal(workOf(folder));
    if (!names) {
        removeWork(folder);
        return Interrupted::Undone;
    }
    renameIntoPlace(folder, *names);
    vb::flushToDisk(folder.string());
    removeWork(folder);
    return Interrupted::Finished;
}

}  // namespace lha
