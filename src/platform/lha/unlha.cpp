#include "platform/lha/lha.h"

#include "platform/lha/archive_writer.h"
#include "platform/lha/extract_step.h"
#include "platform/lha/member_name.h"

#include "platform/text/cp932.h"
#include "platform/vb/error.h"
#include "platform/vb/error_reason.h"
#include "platform/vb/interaction.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace lha {
namespace {

constexpr long kBadCommand = 1;
constexpr long kReadFailed = 2;
constexpr long kWriteFailed = 3;
constexpr long kNoRoom = kUnlhaNoRoom;

// Splits a command line at blanks; double quotes keep a path with blanks whole.
std::vector<std::string> splitCommand(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word.push_back(c);
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

std::string asciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A file-name pattern with * and ?, matched without regard to case.
bool matchesPattern(const std::string& pattern, const std::string& name) {
    const std::string p = asciiLower(pattern);
    const std::string n = asciiLower(name);
    size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

int64_t fileTime(const fs::path& path) {
    std::error_code ec;
    const auto t = fs::last_write_time(path, ec);
    if (ec) return 0;
    const auto sys = fs::file_time_type::clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}

// A file to add: its name in the archive and where it is.
struct Source {
    std::string name;
    fs::path file;
};

long add(const fs::path& archive, const std::string& source, const std::vector<std::string>& leftOut,
         std::string& refusal) {
    // A name left out is a file, or a folder with everything in it.
    const auto isLeftOut = [&](const std::string& name) {
        const std::string n = asciiLower(name);
        return std::any_of(leftOut.begin(), leftOut.end(), [&](const std::string& l) {
            const std::string left = asciiLower(l);
            return n == left || (n.size() > left.size() && n.starts_with(left) && n[left.size()] == '/');
        });
    };
    std::vector<Source> sources;
    std::error_code ec;
    if (!source.empty() && source.back() == '/') {
        // The whole folder, recursively, with paths relative to it.
        const fs::path root(source);
        std::vector<fs::path> files;
        bool walking = false;  // the folder itself was opened
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            walking = true;
            // The work folder of an extraction is no part of the folder's data.
            if (it->is_directory() && (it->path().filename().string().starts_with(kExtractWorkFolder) ||
                                       isLeftOut(it->path().lexically_relative(root).generic_string())))
                it.disable_recursion_pending();
            else if (it->is_regular_file())
                files.push_back(it->path());
        }
        if (ec) {
            // The folder, or one inside it taken away or swapped while it
            // was walked.
            if (refusal.empty())
                refusal = source + (walking ? " の中のフォルダー" : "") + " が読めません（" +
                          vb::errorReason(vb::errorFromErrno(ec.value())) + "）。";
            return kReadFailed;
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            if (fs::equivalent(f, archive, ec) || isLeftOut(f.lexically_relative(root).generic_string())) continue;
            sources.push_back({f.lexically_relative(root).generic_string(), f});
        }
    } else {
        const fs::path path(source);
        const std::string name = path.filename().string();
        if (name.find_first_of("*?") != std::string::npos) {
            std::vector<fs::path> files;
            for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file() && matchesPattern(name, it->path().filename().string()))
                    files.push_back(it->path());
            if (ec) return kReadFailed;
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files)
                if (!isLeftOut(f.filename().string())) sources.push_back({f.filename().string(), f});
        } else {
            sources.push_back({name, path});
        }
    }
    // Adding to an existing archive keeps its members that are not replaced,
    // copied as they are once the whole archive is checked.
    std::vector<Member> kept;
    if (fs::exists(archive, ec)) {
        std::optional<std::vector<Member>> old;
        try {
            old = checkArchive(archive);
        } catch (const vb::PlatformError& e) {
            vb::keepRefusal(refusal, e);
            return kReadFailed;
        }
        if (!old) return kReadFailed;
        for (Member& o : *old) {
            const bool replaced = std::any_of(sources.begin(), sources.end(), [&](const Source& s) {
                return asciiLower(s.name) == asciiLower(o.name);
            });
            if (!replaced) kept.push_back(std::move(o));
        }
    }
    // Each file is streamed into the archive; none is held whole.
    ArchiveWriter writer(archive);
    const auto result = [&](ArchiveWriter::Added added) {
        if (added != ArchiveWriter::Added::SourceUnreadable) return kWriteFailed;
        if (refusal.empty()) refusal = writer.unreadable();
        return kReadFailed;
    };
    for (const Member& k : kept)
        if (const auto added = writer.addRaw(archive, k.offset, k.length); added != ArchiveWriter::Added::Ok)
            return result(added);
    for (const Source& s : sources)
        if (const auto added = writer.addFile(s.name, s.file, fileTime(s.file)); added != ArchiveWriter::Added::Ok)
            return result(added);
    return writer.commit() ? 0 : kWriteFailed;
}

enum class Replace { All, Older, Ask };

// Everything of "e" before the files are put in place: on success (0) `step`
// holds the chosen members decoded and checked in the work folder.
long unpackIntoStep(const fs::path& archive, const fs::path& dest, Replace mode, std::unique_ptr<ExtractionStep>& step,
                    std::string& refusal, const BesideFolder& how = {}) {
    // A step a killed program left in the folder is finished first; one whose
    // journal does not read back stays as it is, and nothing is unpacked
    // over it.
    try {
        if (const Interrupted left = finishInterruptedExtraction(dest.string());
            left == Interrupted::Unreadable || left == Interrupted::NotOwn)
            return kWriteFailed;
    } catch (const vb::PlatformError& e) {
        vb::keepRefusal(refusal, e);
        return kWriteFailed;
    }
    // The headers are checked whole before anything is written; with
    // questions to ask, every member's data is checked too, so that a damaged
    // archive is refused before a question.
    std::optional<std::vector<Member>> members;
    try {
        members = mode == Replace::Ask ? checkArchive(archive) : listArchive(archive);
    } catch (const vb::PlatformError& e) {
        vb::keepRefusal(refusal, e);
        return kReadFailed;
    }
    if (!members) return kReadFailed;
    std::error_code ec;
    if (!fs::is_directory(dest, ec)) return kWriteFailed;
    // The folder's own spelling of each name, found without regard to case.
    std::map<std::string, std::string> onDisk;
    for (fs::directory_iterator it(dest, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            onDisk.emplace(asciiLower(it->path().filename().string()), it->path().filename().string());
    if (ec) return kWriteFailed;
    // The name in the folder of each member to extract (empty: not extracted).
    // Names are matched without regard to case, as the file systems of the
    // areas the archives come from match them: members whose names differ
    // only in case (or stand in different folders) make one file, the later
    // member's, under the spelling of the file on disk or else of the first
    // member; never two files where Windows would keep one.
    std::vector<std::string> target(members->size());
    std::map<std::string, std::string> taken;
    for (size_t i = 0; i < members->size(); ++i) {
        const Member& m = (*members)[i];
        const std::string base(fileNameOf(m.name));
        // Only the archive's first level is the folder's own: a member in
        // a folder of the archive (the work folder a backup took along, any
        // folder a user kept beside the files) is checked, never written,
        // and never flattened into the folder over a file of its own.
        if (base.size() != m.name.size()) continue;
        // The work folders of an extraction are no file of the folder's.
        if (base.starts_with(kExtractWorkFolder)) continue;
        if (how.wanted && !how.wanted(m)) continue;
        const std::string key = asciiLower(base);
        if (const auto earlier = taken.find(key); earlier != taken.end()) {
            target[i] = earlier->second;
            continue;
        }
        const auto found = onDisk.find(key);
        const std::string name = found != onDisk.end() ? found->second : base;
        if (found != onDisk.end() && mode != Replace::All) {
            if (fileTime(dest / name) >= m.mtime) continue;
            if (mode == Replace::Ask &&
                vb::MsgBox(name + " を書き換えますか？", vb::vbYesNo + vb::vbQuestion) != vb::vbYes)
                continue;
        }
        target[i] = name;
        taken.emplace(key, name);
    }
    // Every member is decoded and checked; the chosen ones are streamed into
    // the work folder, and only a whole archive goes into place.
    try {
        step = std::make_unique<ExtractionStep>(dest, how.owner);
    } catch (const vb::PlatformError& e) {
        vb::keepRefusal(refusal, e);
        return e.number() == vb::err::DiskFull ? kNoRoom : kWriteFailed;
    }
    size_t index = 0;
    Decoded decoded = Decoded::Damaged;
    try {
        decoded = decodeArchive(archive, [&](const Member& m) -> MemberSink {
            const size_t i = index++;
            if (i >= target.size() || target[i].empty()) return {};
            if (!step->begin(target[i])) return [](std::string_view) { return false; };
            const int64_t mtime = m.mtime;
            return [&step, mtime](std::string_view piece) {
                return piece.empty() ? step->end(mtime) : step->write(piece);
            };
        });
    } catch (const vb::PlatformError& e) {
        vb::keepRefusal(refusal, e);
    }
    if (decoded == Decoded::Whole) return 0;
    const bool noRoom = step->outOfRoom();
    if (refusal.empty()) refusal = step->refusal();
    step.reset();
    if (decoded == Decoded::Damaged) return kReadFailed;
    return noRoom ? kNoRoom : kWriteFailed;
}

long extract(const fs::path& archive, const fs::path& dest, Replace mode, const std::vector<std::string>& leftOut,
             std::string& refusal) {
    // A member of a name left out is decoded and checked, never written.
    BesideFolder how;
    if (!leftOut.empty())
        how.wanted = [&leftOut](const Member& m) {
            const std::string name = asciiLower(m.name);
            return std::none_of(leftOut.begin(), leftOut.end(),
                                [&](const std::string& left) { return asciiLower(left) == name; });
        };
    std::unique_ptr<ExtractionStep> step;
    if (const long failed = unpackIntoStep(archive, dest, mode, step, refusal, how)) return failed;
    if (step->putInPlace()) return 0;
    refusal = step->refusal();
    return step->outOfRoom() ? kNoRoom : kWriteFailed;
}

}  // namespace

std::unique_ptr<ExtractionStep> unpackBesideFolder(const fs::path& archive, const fs::path& folder, long& result,
                                                   const BesideFolder& how, std::string* refusal) {
    std::unique_ptr<ExtractionStep> step;
    std::string refused;
    result = unpackIntoStep(archive, folder, Replace::All, step, refused, how);
    if (result != 0) step.reset();
    if (refusal) *refusal = refused;
    return step;
}

namespace {

long run(const std::string& commandLine, std::string& refusal) {
    std::vector<std::string> words = splitCommand(commandLine);
    if (words.empty()) return kBadCommand;
    const std::string command = words.front();
    std::vector<std::string> switches;
    std::vector<std::string> paths;
    std::vector<std::string> leftOut;
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i].starts_with('!'))
            leftOut.push_back(words[i].substr(1));
        else
            (words[i].starts_with('-') ? switches : paths).push_back(words[i]);
    }
    if (paths.size() != 2) return kBadCommand;
    if (command == "a") return add(paths[0], paths[1], leftOut, refusal);
    if (command == "e") {
        Replace mode = Replace::Older;
        if (std::find(switches.begin(), switches.end(), "-cm") != switches.end())
            mode = Replace::All;
        else if (std::find(switches.begin(), switches.end(), "-c") != switches.end())
            mode = Replace::Ask;
        return extract(paths[0], paths[1], mode, leftOut, refusal);
    }
    return kBadCommand;
}

}  // namespace

long Unlha(const std::string& commandLine, std::string* refusal) {
    std::string refused;
    const long result = run(commandLine, refused);
    if (refusal) *refusal = result > 0 ? refused : std::string();
    return result;
}

}  // namespace lha
