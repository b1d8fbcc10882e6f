#include "platform/lha/extract_step.h"

#include "platform/lha/lha.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/open_files.h"
#include "platform/vb/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace lha {

namespace {

constexpr const char* kJournal = "journal";
// Who made the work folder, as its step was told (a file beside the journal).
constexpr const char* kOwner = "owner";
// The journal names each file by its length in bytes, a blank and the name,
// so that any name reads back as it was written (a line break in it too).
constexpr std::string_view kJournalHead = "lha-extract 2\n";
// The first journal had one name a line; one a killed program left is still
// read, as that version read it.
constexpr std::string_view kFirstJournalHead = "lha-extract 1\n";
constexpr std::string_view kJournalEnd = "end\n";
constexpr size_t kLongestName = 4096;

// Tests: see killForTest.
ExtractionStep::KillAt killAt = ExtractionStep::KillAt::Never;
int killAfterRenames = 0;

fs::path workOf(const fs::path& folder) { return folder / kExtractWorkFolder; }

// A write that failed for want of room on the disk (or of the user's share
// of it, or beyond the largest file the process may write), as the error
// numbers say "disk full" (vb::err::DiskFull).
bool noRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// What stands at `path` itself (a link not followed); false when nothing.
bool standsAt(const fs::path& path, struct stat& st) { return vb::door::look(path.string(), st); }
bool standsAt(const fs::path& path) {
    struct stat st {};
    return standsAt(path, st);
}

// A name that is one file in the folder, whatever characters it holds.
bool isOneFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string journalOf(const std::vector<std::string>& names) {
    std::string journal(kJournalHead);
    for (const std::string& name : names) journal += std::to_string(name.size()) + " " + name + "\n";
    return journal + std::string(kJournalEnd);
}

// What a journal found in a work folder says.
struct Journal {
    enum class State {
        Missing,     // none: the files were still being unpacked
        Cut,         // a first-version journal without its end line: the same
        Whole,       // the names of the files to put in place
        Unreadable,  // anything else: not to be followed
    };
    State state = State::Missing;
    std::vector<std::string> names;
};

std::optional<std::vector<std::string>> namesOfJournal(std::string_view body) {
    std::vector<std::string> names;
    while (body != kJournalEnd) {
        const size_t blank = body.find(' ');
        if (blank == 0 || blank > 4 || body.substr(0, blank).find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        const size_t length = static_cast<size_t>(std::stoul(std::string(body.substr(0, blank))));
        if (length > kLongestName || body.size() < blank + length + 2 || body[blank + 1 + length] != '\n')
            return std::nullopt;
        names.emplace_back(body.substr(blank + 1, length));
        body.remove_prefix(blank + length + 2);
    }
    return names;
}

// The first version's journal: a name a line up to the line "end".
Journal firstVersionJournal(std::string_view body) {
    Journal journal;
    while (!body.empty()) {
        const size_t end = body.find('\n');
        if (end == std::string_view::npos) break;
        const std::string_view line = body.substr(0, end);
        body.remove_prefix(end + 1);
        if (line == "end") {
            journal.state = Journal::State::Whole;
            return journal;
        }
        journal.names.emplace_back(line);
    }
    journal.state = Journal::State::Cut;
    return journal;
}

// The names in a folder of the work folder, each with whether it is a plain
// file; nullopt when the folder cannot be read.
std::optional<std::vector<std::pair<std::string, bool>>> entriesOf(const fs::path& folder) {
    int fd = -1;
    try {
        fd = vb::door::openFolder(folder.string());
    } catch (const vb::PlatformError&) {
        return std::nullopt;
    }
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::pair<std::string, bool>> entries;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        entries.emplace_back(name, ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode));
    }
    ::closedir(dir);
    return entries;
}

Journal readJournal(const fs::path& work) {
    if (!standsAt(work / kJournal)) return {};
    Journal journal;
    journal.state = Journal::State::Unreadable;
    std::string bytes;
    try {
        bytes = vb::BinaryFile::readAll((work / kJournal).string());
    } catch (const vb::PlatformError&) {
        return journal;
    }
    const std::string_view body(bytes);
    if (body.starts_with(kFirstJournalHead)) {
        journal = firstVersionJournal(body.substr(kFirstJournalHead.size()));
        if (journal.state == Journal::State::Cut) return journal;
    } else if (body.starts_with(kJournalHead)) {
        auto names = namesOfJournal(body.substr(kJournalHead.size()));
        if (!names) return journal;
        journal = {Journal::State::Whole, std::move(*names)};
    } else {
        return journal;
    }
    // Followed only when every name is a file of the folder and every file
    // waiting to be put in place is named, and is a plain file: a misread
    // journal would leave part of the files behind, and anything else in
    // the folder is not what the step unpacked.
    const std::set<std::string> named(journal.names.begin(), journal.names.end());
    bool whole = std::all_of(journal.names.begin(), journal.names.end(), isOneFileName);
    const auto waiting = entriesOf(work / "new");
    whole = whole && waiting.has_value();
    for (const auto& [name, plain] : waiting.value_or(std::vector<std::pair<std::string, bool>>{}))
        whole = whole && plain && named.count(name) != 0;
    if (!whole) journal.state = Journal::State::Unreadable;
    return journal;
}

// Each file into its place, its old one set aside first. Run again on what a
// killed run left, it carries on where that one stopped: a name whose new
// file is gone is in place already.
void renameIntoPlace(const fs::path& folder, const std::vector<std::string>& names,
                     const std::function<void(int renamed)>& afterEach = {}) {
    const fs::path work = workOf(folder);
    int renamed = 0;
    for (const std::string& name : names) {
        const fs::path fresh = work / "new" / name, old = work / "old" / name, target = folder / name;
        if (!standsAt(fresh)) continue;
        // Only a plain file is replaced: anything else of the name fails the
        // step, named (the door refuses to rename it).
        if (standsAt(target) && !standsAt(old)) vb::door::rename(target.string(), old.string(), false, false);
        vb::door::rename(fresh.string(), target.string());
        if (afterEach) afterEach(++renamed);
    }
}

// Tests: a kill at the point asked for.
void killAtPoint(ExtractionStep::KillAt point) {
    if (point == killAt) std::raise(SIGKILL);
}

// Tests: a kill where the count of renames done reaches the one asked for.
void killHere(int renamed) {
    if (killAt == ExtractionStep::KillAt::Renames && renamed == killAfterRenames) std::raise(SIGKILL);
}

// The old files back in place (a rename failed part-way): best effort, the
// error that failed the step is the one reported.
void putOldFilesBack(const fs::path& folder, const std::vector<std::string>& names) {
    const fs::path work = workOf(folder);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const fs::path fresh = work / "new" / *it, old = work / "old" / *it, target = folder / *it;
        // A new file put in place goes back to the work folder, and the old
        // one it replaced back to its place.
        try {
            if (!standsAt(fresh)) vb::door::rename(target.string(), fresh.string(), false, false);
        } catch (const vb::PlatformError&) {
        }
        try {
            if (standsAt(old)) vb::door::rename(old.string(), target.string(), false, false);
        } catch (const vb::PlatformError&) {
        }
    }
}

// The work folder is renamed before it is removed, so that a kill while it
// is being removed leaves no half journal to be read as a step to undo.
fs::path leftoverOf(const fs::path& folder) { return folder / kExtractWorkFolderGoing; }

// What stands at a work folder's name, looked at without following a link.
vb::OwnEntry lookAtWork(const fs::path& path) { return vb::lookAtOwnEntry(path.string(), kExtractWorkShape); }

// Removes a work folder; anything else of its name stays as it is.
bool removeOwnWork(const fs::path& path) { return vb::removeOwnEntry(path.string(), kExtractWorkShape); }

void removeWork(const fs::path& folder) {
    if (!removeOwnWork(leftoverOf(folder)) || lookAtWork(workOf(folder)) != vb::OwnEntry::Own) return;
    bool renamed = true;
    try {
        vb::door::rename(workOf(folder).string(), leftoverOf(folder).string(), true, false);
    } catch (const vb::PlatformError&) {
        renamed = false;
    }
    removeOwnWork(renamed ? leftoverOf(folder) : workOf(folder));
}

}  // namespace

ExtractionStep::ExtractionStep(fs::path folder, std::string_view owner) : folder_(std::move(folder)) {
    const fs::path work = workOf(folder_);
    // A journal left there is finished or reported first, never removed here:
    // the old files set aside beside it would go with it. What is no work
    // folder of an extraction is left as it is, and nothing unpacked into it.
    // A stranger at either name is refused by name.
    if (lookAtWork(work) == vb::OwnEntry::Own && standsAt(work / kJournal)) vb::raise(vb::err::PathFileAccessError);
    vb::removeOwnEntryOrRefuse(leftoverOf(folder_).string(), kExtractWorkShape);
    vb::removeOwnEntryOrRefuse(work.string(), kExtractWorkShape);
    try {
        // The folder is made whole, its owner in it, under the name of a
        // folder being removed, and only then takes its own name: a kill
        // while it is made leaves a folder no one follows, only removes, and
        // never a work folder whose owner cannot be told (which the transfer
        // program would take for a restore of the estimating program's).
        const fs::path making = leftoverOf(folder_);
        vb::mkDir(making.string());
        vb::mkDir((making / "new").string());
        vb::mkDir((making / "old").string());
        if (!owner.empty()) vb::writeFileWhole((making / kOwner).string(), owner);
        vb::door::rename(making.string(), work.string(), true, false);
        flushes_.emplace(work.string());
    } catch (const vb::PlatformError&) {
        removeWork(folder_);
        throw;
    }
}

ExtractionStep::~ExtractionStep() {
    if (fd_ >= 0) ::close(fd_);
    flushes_.reset();
    removeWork(folder_);
}

bool ExtractionStep::begin(const std::string& name) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!isOneFileName(name)) return false;
    const fs::path fresh = workOf(folder_) / "new" / name;
    // The folder was made anew: a name the step has not written yet is made
    // exclusively (anything standing there is no file of the step's); one it
    // wrote is written again.
    const bool again = std::find(names_.begin(), names_.end(), name) != names_.end();
    try {
        fd_ = vb::door::openFile(fresh.string(), O_WRONLY | O_CREAT | (again ? O_TRUNC : O_EXCL), vb::door::Use::Write);
    } catch (const vb::PlatformError& e) {
        failedOn(e);
        return false;
    }
    current_ = name;
    if (!again) names_.push_back(name);
    return true;
}

bool ExtractionStep::write(std::string_view piece) {
    // Counted as the file layer counts its writes, so that a test can have
    // the process killed part-way through a file.
    vb::openfiles::aboutToChangeDisk();
    while (!piece.empty()) {
        const ssize_t n = ::write(fd_, piece.data(), piece.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            outOfRoom_ = outOfRoom_ || n == 0 || noRoom(errno);
            return false;
        }
        piece.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ExtractionStep::end(int64_t mtime) {
    // The member's time, given through the open file (never by its name).
    const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
    ::futimens(fd_, times);
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!closed) {
        outOfRoom_ = outOfRoom_ || noRoom(errno);
        return false;
    }
    return true;
}

fs::path ExtractionStep::unpackedFolder() const { return workOf(folder_) / "new"; }

bool ExtractionStep::putInPlace() {
    const fs::path work = workOf(folder_);
    try {
        // Every file, and the journal under a name no start reads, reaches
        // the disk in one flush; only then does the journal take its name,
        // which commits the step: a journal is never found before the files
        // it names are on the disk.
        vb::writeNewFile((work / "journal.tmp").string(), journalOf(names_));
        killAtPoint(KillAt::WrittenNotFlushed);
        flushes_->flush();
        killAtPoint(KillAt::FlushedNotCommitted);
        vb::door::rename((work / "journal.tmp").string(), (work / kJournal).string(), false, false);
        vb::flushToDisk(work.string());
    } catch (const vb::PlatformError& e) {
        failedOn(e);
        return false;
    }
    killHere(0);
    try {
        renameIntoPlace(folder_, names_, killHere);
        vb::flushToDisk(folder_.string());
    } catch (const vb::PlatformError& e) {
        failedOn(e);
        putOldFilesBack(folder_, names_);
        return false;
    }
    return true;
}

void ExtractionStep::failedOn(const vb::PlatformError& e) {
    outOfRoom_ = outOfRoom_ || e.number() == vb::err::DiskFull;
    vb::keepRefusal(refusal_, e);
}

std::string extractionOwner(const fs::path& folder) {
    if (lookAtWork(workOf(folder)) != vb::OwnEntry::Own) return {};
    try {
        return vb::BinaryFile::readAll((workOf(folder) / kOwner).string());
    } catch (const vb::PlatformError&) {
        return {};
    }
}

Interrupted finishInterruptedExtraction(const std::string& folderName) {
    const fs::path folder(folderName);
    if (!removeOwnWork(leftoverOf(folder))) return Interrupted::NotOwn;
    switch (lookAtWork(workOf(folder))) {
        case vb::OwnEntry::Missing:
            return Interrupted::None;
        case vb::OwnEntry::NotOwn:
            return Interrupted::NotOwn;
        case vb::OwnEntry::Own:
            break;
    }
    const Journal journal = readJournal(workOf(folder));
    switch (journal.state) {
        case Journal::State::Unreadable:
            return Interrupted::Unreadable;
        case Journal::State::Missing:
        case Journal::State::Cut:
            removeWork(folder);
            return Interrupted::Undone;
        case Journal::State::Whole:
            break;
    }
    renameIntoPlace(folder, journal.names);
    vb::flushToDisk(folder.string());
    removeWork(folder);
    return Interrupted::Finished;
}

void ExtractionStep::killForTest(KillAt at, int renames) {
    killAt = at;
    killAfterRenames = renames;
}

}  // namespace lha
