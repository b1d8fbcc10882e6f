/*
 * Turns stored or typed paths into host paths and matches file names without regard to case.
 * hostPath changes only the spelling, using the drive folders set earlier; resolveExisting then
 * looks on disk for the names as they are really spelt. The drive folders and the program folder
 * override share one state behind one mutex. The wildcard, comparison and joining helpers work on
 * text alone and never touch the disk.
 */
#include "platform/vb/paths.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <mutex>

#include <vector>

#include "platform/vb/folder_listings.h"

namespace vb {

namespace {

bool exists(const std::string& p) {
    // lstat does not follow a link, so a link whose target is missing still counts as existing.
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

struct ProgramFolder {
    std::mutex mutex;
    std::string overridden;
    std::string driveRoots[26];
};

int driveIndex(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    return -1;
}

// Made at the first call, so code that runs during static initialization can use it too.
ProgramFolder& programFolderState() {
    static ProgramFolder s;
    return s;
}

// A path of plain names: none empty (no doubled or closing separator),
// "." or "..", so that the walk of resolveExisting keeps it as it is.
bool plainSpelling(const std::string& path) {
    if (path.empty() || path.back() == '/') return false;
    std::size_t at = path[0] == '/' ? 1 : 0;
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string_view part(path.data() + at, end - at);
        if (part.empty() || part == "." || part == "..") return false;
        at = end + 1;
    }
    return true;
}

}  // namespace

std::string resolveExisting(const std::string& path) {
    if (path.empty() || exists(path)) return path;
    // A name missing from a folder that is there as spelt is looked for in
    // that folder alone: every folder on the way is there as spelt too, so
    // the walk below would keep each of them as it is.
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0 && plainSpelling(path)) {
        // Keeps the closing separator, so the found name can be appended directly. For
        // "/data/JOB.DAT" the folder is "/data/" and the name "JOB.DAT"; if the folder holds
        // "job.dat", the result is "/data/job.dat".
        const std::string folder = path.substr(0, slash + 1);
        if (exists(path.substr(0, slash))) {
            std::string found;
            return findInFolderIgnoringCase(folder, path.substr(slash + 1), found) ? folder + found : path;
        }
    }
    std::vector<std::string> parts;
    size_t i = 0;
    bool absolute = path[0] == '/';
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        if (j > i) parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    std::string current = absolute ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        std::string candidate = current + part;
        // An exact spelling wins over one that differs in case, so the folder is searched only
        // when the exact name is missing.
        if (part == "." || part == ".." || exists(candidate)) {
            current = candidate;
        } else {
            std::string found;
            // One part without a match gives back the whole path as it came, never a
            // half-corrected one.
            if (!findInFolderIgnoringCase(current, part, found)) return path;
            current += found;
        }
        if (k + 1 < parts.size()) current += '/';
    }
    // Splitting dropped the closing separator, so it is put back here.
    if (path.back() == '/' && (current.empty() || current.back() != '/')) current += '/';
    return current;
}

std::string hostPath(std::string_view windowsStylePath) {
    std::string out(windowsStylePath);
    for (char& c : out)
        if (c == '\\') c = '/';
    if (out.size() >= 2 && out[1] == ':') {
        std::string root = driveRoot(out[0]);
        // joinPath drops separators at the start of the rest. With C set to "/srv/c", both
        // "C:\Jobs" and "C:Jobs" become "/srv/c/Jobs".
        if (!root.empty()) out = joinPath(root, out.substr(2));
    }
    return out;
}

void setDriveRoot(char letter, const std::string& folder) {
    int i = driveIndex(letter);
    if (i < 0) return;
    ProgramFolder& s = programFolderState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.driveRoots[i] = folder;
}

std::string driveRoot(char letter) {
    int i = driveIndex(letter);
    if (i < 0) return {};
    ProgramFolder& s = programFolderState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The copy is made while the lock is held, so a later setDriveRoot cannot change what the
    // caller got.
    return s.driveRoots[i];
}

std::string programFolder() {
    ProgramFolder& s = programFolderState();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.overridden.empty()) return s.overridden;
    }
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    // readlink writes no closing zero, so the length has to come from its result.
    std::string exe(buf, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    // For an executable directly in the root, the cut below would leave an empty string.
    if (slash == 0) return "/";
    return exe.substr(0, slash);
}

void setProgramFolder(const std::string& folder) {
    ProgramFolder& s = programFolderState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Closing separators are trimmed, but a lone "/" stays.
    s.overridden = folder;
    while (s.overridden.size() > 1 && s.overridden.back() == '/') s.overridden.pop_back();
}

namespace {

char folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares from the left, consuming both views. It calls itself only where "*" or "?" leaves more
// than one way to go on.
bool match(std::string_view n, std::string_view p) {
    while (!p.empty()) {
        char c = p[0];
        if (c == '*') {
            p.remove_prefix(1);
            // i runs up to and including n.size(), so "*" can stand for nothing or for the whole
            // rest of the name.
            for (size_t i = 0; i <= n.size(); ++i)
                if (match(n.substr(i), p)) return true;
            return false;
        }
        if (c == '?') {
            // "?" may stand for nothing at the end of the name or before its point.
            if ((n.empty() || n[0] == '.') && match(n, p.substr(1))) return true;
            if (n.empty()) return false;
            n.remove_prefix(1);
            p.remove_prefix(1);
            continue;
        }
        if (n.empty() || folded(n[0]) != folded(c)) return false;
        n.remove_prefix(1);
        p.remove_prefix(1);
    }
    // The pattern is used up, so anything left of the name means no match.
    return n.empty();
}

}  // namespace

bool matchesWildcard(std::string_view name, std::string_view pattern) {
    // "*.*" takes names without a point too.
    if (pattern == "*.*") return true;
    return match(name, pattern);
}

bool hasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool sameFileName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which bytes above 127
        // would give where char is signed.
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

// "/data//" and "/a.dat" give "/data/a.dat", and a folder of "/" keeps its one separator. An empty
// folder adds none, so the result is the name without its leading separators.
std::string joinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    while (!out.empty() && out.back() == '/' && out.size() > 1) out.pop_back();
    size_t start = 0;
    while (start < name.size() && name[start] == '/') ++start;
    if (!out.empty() && out.back() != '/') out += '/';
    out.append(name.substr(start));
    return out;
}

}  // namespace vb
