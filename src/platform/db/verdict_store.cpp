/*
 * Turns the verdicts on checked databases into sealed text and back, and moves them between that
 * file and the session's state. takeKeptVerdicts reads the folder's file into state().verdicts,
 * and keepVerdicts filters that map and writes it out again. Reading is all or nothing: one
 * malformed line, a wrong count or a wrong hash gives an empty map. Writing builds the file from
 * the session's map alone, so the taking has to come first, or verdicts kept earlier are dropped.
 */
#include "platform/db/verdict_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <vector>

#include "platform/db/fnv_hash.h"
#include "platform/db/state.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/open_files.h"
#include "platform/vb/paths.h"

namespace db::detail {

namespace {

constexpr std::string_view kHeader = "varnel-db-verdicts 1\n";
constexpr std::string_view kEnd = "end\t";
// A file larger than this was not written by us.
constexpr std::streamsize kLargest = std::streamsize{8} << 20;

// Empty fields stay in the result: two tabs in a row give an empty field between them, and an
// empty line gives one empty field, so the caller has to test for them. The views point into the
// caller's text and must not outlive it.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> out;
    size_t from = 0;
    for (;;) {
        const size_t tab = line.find('\t', from);
        out.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos) return out;
        from = tab + 1;
    }
}

template <typename T>
bool number(std::string_view text, T& out) {
    if (text.empty()) return false;
    // from_chars stops at the first character it cannot use: "12x" parses as 12 but leaves end
    // short of the text, so it is refused. A value too large for T is reported in ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The part after the dot is a whole count of nanoseconds, not a decimal fraction: "17.5" is 17
// seconds and 5 nanoseconds.
bool timeOf(std::string_view text, int64_t& seconds, int64_t& nanoseconds) {
    const size_t dot = text.find('.');
    return dot != std::string_view::npos && number(text.substr(0, dot), seconds) &&
           number(text.substr(dot + 1), nanoseconds) && nanoseconds >= 0 && nanoseconds < 1000000000;
}

// A name the layout can hold: no tab, no line end, not empty.
bool writable(const std::string& name) {
    return !name.empty() && name.find_first_of("\t\n\r") == std::string::npos;
}

std::string verdictFilePath() { return vb::joinPath(state().verdictFolder, kVerdictFile); }

}  // namespace

std::map<std::string, KeptVerdict> readVerdictFile(const std::string& path) {
    // Read through the door: anything but a plain file there (a FIFO, a
    // folder) holds no verdict, and is never waited on.
    int fd = -1;
    struct stat st {};
    try {
        fd = vb::door::openFile(path, O_RDONLY, vb::door::Use::Read, nullptr, 0, &st);
    } catch (const vb::PlatformError&) {
        return {};
    }
    if (st.st_size <= 0 || st.st_size > kLargest) {
        ::close(fd);
        return {};
    }
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    try {
        got = vb::openfiles::readAt(fd, text.data(), text.size(), 0);
    } catch (const vb::PlatformError&) {
        // Read as a file cut short.
    }
    ::close(fd);
    if (got != text.size()) return {};
    if (text.rfind(kHeader, 0) != 0 || text.empty() || text.back() != '\n') return {};
    // The seal is the last line.
    const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view body = std::string_view(text).substr(0, lastStart);
    const std::string_view last = std::string_view(text).substr(lastStart, text.size() - 1 - lastStart);
    const std::vector<std::string_view> seal = fieldsOf(last);
    size_t count = 0;
    // A file of the header alone gives lastStart 0 and an empty body. The test for the end mark
    // refuses it here, before the header is cut off the body below, where substr would throw on a
    // body shorter than the header.
    if (last.rfind(kEnd, 0) != 0 || seal.size() != 3 || !number(seal[1], count) || seal[2] != fnv1aHex(body))
        return {};

    std::map<std::string, KeptVerdict> out;
    size_t lines = 0;
    std::string_view rest = body.substr(kHeader.size());
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::vector<std::string_view> f = fieldsOf(rest.substr(0, end));
        // The body ends with a line end, so end is found on every pass; with npos, end + 1 would
        // wrap to 0 and the loop would never finish.
        rest.remove_prefix(end + 1);
        ++lines;
        KeptVerdict v;
        if (f.size() < 6 || f[0].empty() || f[0].front() != '/' || !number(f[1], v.stamp.device) ||
            !number(f[2], v.stamp.inode) || !number(f[3], v.stamp.size) || v.stamp.size < 0 ||
            !timeOf(f[4], v.stamp.mtimeSeconds, v.stamp.mtimeNanoseconds) ||
            !timeOf(f[5], v.stamp.ctimeSeconds, v.stamp.ctimeNanoseconds))
            return {};
        for (size_t i = 6; i < f.size(); ++i) {
            if (f[i].empty()) return {};
            v.read.insert(std::string(f[i]));
        }
        // A second line for the same path voids the whole file, not just that line.
        if (!out.emplace(std::string(f[0]), std::move(v)).second) return {};
    }
    if (lines != count) return {};
    return out;
}

bool writeVerdictFile(const std::string& path, const std::map<std::string, KeptVerdict>& verdicts) {
    std::string body(kHeader);
    size_t count = 0;
    for (const auto& [file, v] : verdicts) {
        if (!writable(file) || file.front() != '/') continue;
        bool fits = true;
        // One unfit name drops the whole verdict: a name holding a tab would read back as two
        // names.
        for (const std::string& source : v.read) fits = fits && writable(source);
        if (!fits) continue;
        const FileStamp& s = v.stamp;
        body += file + "\t" + std::to_string(s.device) + "\t" + std::to_string(s.inode) + "\t" + s.sizeText() + "\t" +
                s.mtimeText() + "\t" + s.ctimeText();
        for (const std::string& source : v.read) body += "\t" + source;
        body += "\n";
        ++count;
    }
    const std::string text = body + std::string(kEnd) + std::to_string(count) + "\t" + fnv1aHex(body) + "\n";

    try {
        vb::replaceFileWhole(path, text);
    } catch (const vb::PlatformError&) {
        return false;
    }
    return true;
}

void takeKeptVerdicts() {
    State& s = state();
    if (s.verdictFolder.empty() || s.verdictsTakenFrom == s.verdictFolder) return;
    // Noted before the read, so a folder whose file is missing or damaged is not read again at the
    // next call.
    s.verdictsTakenFrom = s.verdictFolder;
    for (auto& [file, kept] : readVerdictFile(verdictFilePath())) {
        State::Verdict v;
        v.stamp = kept.stamp;
        v.pagesChecked = true;
        v.read = std::move(kept.read);
        s.verdicts.emplace(file, std::move(v));  // one of this session wins
    }
}

void keepVerdicts() {
    const State& s = state();
    if (s.verdictFolder.empty()) return;
    std::map<std::string, KeptVerdict> sound;
    for (const auto& [file, v] : s.verdicts) {
        if (!v.stamp || !v.pagesChecked || !v.damage.empty()) continue;
        // A file changed or gone since is no longer worth a line.
        if (stampOf(file) != v.stamp) continue;
        sound.emplace(file, KeptVerdict{*v.stamp, v.read});
    }
    writeVerdictFile(verdictFilePath(), sound);  // not written: the files are checked again next session
}

}  // namespace db::detail
