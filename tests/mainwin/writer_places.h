#pragma once
// The writers' cases, read from the program's sources: every place in src/
// where a writer into a data area holds it (takes its lock or opens its
// door) or makes, renames or removes a file or folder through the door's
// own entries leads to the rows of area_writers.h that pass it
// (kWriterPlaces), and the rows of the writers in the program's open area,
// which hold nothing, are cases of their own (kOpenAreaWriters). A place
// without a row is a case too, one that fails naming the place: a writer
// added to the program joins the writers' tables, or the tests say where it
// is.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "mainwin/area_writers.h"

namespace areawriters {

// What a writer into an area passes to hold it: the names that take an
// area's lock or open its door. Their own files (the lock, the door and the
// opening of the program's area) define them.
inline constexpr const char* kAreaEntries[] = {
    "AreaWriteLock",       "AreaReadLock", "SourceArea",   "CopyAreas",  "HoldDataArea",
    "HoldDataAreaToWrite", "OpenDataArea", "TakeAreaLock", "FolderLock", "AreaDoor"};
inline constexpr const char* kEntriesOwnFiles[] = {"src/shell/area_lock.h",          "src/shell/area_lock.cpp",
                                                   "src/mainwin/open_area.h",        "src/mainwin/open_area.cpp",
                                                   "src/platform/sys/folder_lock.h", "src/platform/sys/folder_lock.cpp",
                                                   "src/platform/vb/door.h",         "src/platform/vb/door.cpp"};
// The door's entries that make, rename or remove a file or folder, called
// by a writer that works in a folder it chose (the stand-ins of
// src/platform, which the writers above them call, aside).
inline constexpr const char* kDoorWriters[] = {"door::createUnique", "door::makeWhole",  "door::rename",
                                               "door::removeFile",   "door::makeFolder", "door::removeFolder",
                                               "door::removeTree"};

inline bool inName(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == ':' || c == '~';
}

// Whether `code` names `entry` as a word of its own.
inline bool namesWord(const std::string& code, const std::string& entry) {
    for (std::size_t at = code.find(entry); at != std::string::npos; at = code.find(entry, at + 1)) {
        const std::size_t end = at + entry.size();
        const bool before = at == 0 || !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
        const bool after =
            end == code.size() || !(std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_');
        if (before && after) return true;
    }
    return false;
}

// The function a line of a source file stands in: the name before the
// parameters of the nearest definition above it, a line that starts with
// a type at its first column ("" if none).
inline std::string functionAbove(const std::vector<std::string>& lines, std::size_t at) {
    for (std::size_t k = at + 1; k-- > 0;) {
        const std::string& line = lines[k];
        if (line.empty() || !(std::isalpha(static_cast<unsigned char>(line[0])) || line[0] == '_')) continue;
        if (line.starts_with("namespace") || line.ends_with(";")) continue;
        const std::size_t open = line.find('(');
        if (open == std::string::npos) continue;
        std::size_t begin = open;
        while (begin > 0 && inName(line[begin - 1])) --begin;
        if (begin < open) return line.substr(begin, open - begin);
    }
    return {};
}

// Every place in `source`/src that names one of kAreaEntries in code, or
// outside src/platform one of kDoorWriters: "FILE FUNCTION" (or "FILE"
// outside a function).
inline std::set<std::string> placesOfWriters(const std::filesystem::path& source) {
    namespace fs = std::filesystem;
    std::set<std::string> places;
    for (const auto& e : fs::recursive_directory_iterator(source / "src")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string file = fs::relative(e.path(), source).generic_string();
        if (std::find(std::begin(kEntriesOwnFiles), std::end(kEntriesOwnFiles), file) != std::end(kEntriesOwnFiles))
            continue;
        std::vector<std::string> entries(std::begin(kAreaEntries), std::end(kAreaEntries));
        if (!file.starts_with("src/platform/"))
            entries.insert(entries.end(), std::begin(kDoorWriters), std::end(kDoorWriters));
        std::vector<std::string> lines;
        std::ifstream in(e.path());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::string code = lines[k].substr(0, lines[k].find("//"));
            for (const std::string& entry : entries) {
                if (!namesWord(code, entry)) continue;
                const std::string function = ext == ".cpp" ? functionAbove(lines, k) : std::string();
                places.insert(function.empty() ? file : file + " " + function);
            }
        }
    }
    return places;
}

// A case of the writers' tables: a writer of writers() (by its name), with
// the places in src/ that lead to it; or a place no row passes (`writer`
// empty), which fails.
struct WriterCase {
    std::string writer;
    std::vector<std::string> places;
};

// For the tests' names and messages: the writer, or the place without one.
inline void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << (c.writer.empty() ? "no row: " + c.places.front() : c.writer);
}

// The cases for the sources at `source`: each row a place found there leads
// to, each place without a row, and each writer of the open area.
inline std::vector<WriterCase> writerCases(const std::filesystem::path& source) {
    std::vector<WriterCase> cases;
    const auto add = [&](const std::string& writer, const std::string& place) {
        auto it = std::find_if(cases.begin(), cases.end(),
                               [&](const WriterCase& c) { return !writer.empty() && c.writer == writer; });
        if (it == cases.end()) it = cases.insert(cases.end(), {writer, {}});
        if (!place.empty()) it->places.push_back(place);
    };
    for (const std::string& place : placesOfWriters(source)) {
        bool rowed = false;
        for (const WriterPlace& p : kWriterPlaces) {
            if (p.place != place) continue;
            add(p.writer, place);
            rowed = true;
        }
        if (!rowed) add("", place);
    }
    for (const char* writer : kOpenAreaWriters) add(writer, "");
    return cases;
}

// The cases for the program's own sources, read once a process (every
// start of the test program names its tests from them).
inline const std::vector<WriterCase>& programWriterCases() {
    static const std::vector<WriterCase> cases = writerCases(VARNEL_SOURCE_DIR);
    return cases;
}

// A case's name for the test's name: its writer's (or, without one, its
// place's) letters and digits, the rest as "_".
inline std::string caseName(const WriterCase& c) {
    std::string name = c.writer.empty() ? "no_row_" + c.places.front() : c.writer;
    for (char& ch : name)
        if (std::isalnum(static_cast<unsigned char>(ch)) == 0) ch = '_';
    return name;
}

}  // namespace areawriters
