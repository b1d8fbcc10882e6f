/*
 * Turns a flat list of rows with level numbers into nested XML and writes it to disk beside a
 * second file that names the target. The nesting is rebuilt from the levels alone: the writer
 * remembers which levels have an open work element, and each row first closes those it does not
 * belong in. The rows must therefore arrive in data order, since a list sorted by name would nest
 * wrongly. The text stays UTF-8 until it is written, when it becomes CP932 to match the Shift_JIS
 * named in the XML declaration.
 */
#include "lists/ksdx_file.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"

namespace lists {

namespace {

// Strips ASCII blanks only, so a full-width blank counts as content; a text of blanks alone
// becomes empty.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Working byte by byte is enough, because no byte of a multi-byte UTF-8 character equals one of
// the four ASCII characters replaced here.
std::string escaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Collects the text and tracks open work elements: open_[l] is true while the element of level l
// still lacks its end tag. `child` escapes its value, but `line` writes its text as it is, so a
// caller putting a name into an attribute has to escape it first.
class XmlWriter {
public:
    std::string text;

    void line(const std::string& s) { text += s + "\r\n"; }

    void child(int level, const char* tag, const std::string& value) {
        line(std::string(static_cast<std::size_t>(level) + 1, ' ') + "<" + tag + ">" + escaped(value) + "</" + tag + ">");
    }

    // Closes the open work elements of levels `from` down to `to`.
    void closeLevels(int from, int to) {
        // Runs from the deepest level up, so inner elements end before outer ones. Levels without
        // an open element are skipped: if work rows went from level 1 straight to 3, closing 3
        // down to 1 writes two end tags, not three.
        for (int l = from; l >= to; --l) {
            if (l < 0 || static_cast<std::size_t>(l) >= open_.size() || !open_[static_cast<std::size_t>(l)]) continue;
            line(std::string(static_cast<std::size_t>(l), ' ') + "</工種データ>");
            open_[static_cast<std::size_t>(l)] = false;
        }
    }

    void setOpen(int level) {
        if (static_cast<std::size_t>(level) >= open_.size()) open_.resize(static_cast<std::size_t>(level) + 1, false);
        open_[static_cast<std::size_t>(level)] = true;
    }

    int highestOpen() const {
        for (std::size_t l = open_.size(); l > 0; --l)
            if (open_[l - 1]) return static_cast<int>(l - 1);
        // With -1 as `from`, the loop of closeLevels does not run at all.
        return -1;
    }

private:
    std::vector<bool> open_;
};

const char* workType(int16_t type) { return type == 0 ? "0" : "1"; }

const char* resourceType(int16_t type) {
    switch (type) {
        case 0: return "0";
        case 1: return "1";
        case 2: return "2";
        // Type 3, the grid's その他, is written as "9".
        default: return "9";
    }
}

}  // namespace

std::string KsdxXml(const std::vector<KsdxRow>& rows) {
    XmlWriter w;
    w.line("<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>");
    int previous = 0;
    bool first = true;
    for (const KsdxRow& r : rows) {
        const int level = std::max<int>(r.level, 0);
        const std::string indent(static_cast<std::size_t>(level), ' ');
        if (r.kind == kKsdxWork) {
            // A work row also ends an element of its own level, as the two are siblings: level 2
            // after level 4 closes 4, 3 and 2.
            if (!first && previous >= level) w.closeLevels(previous, level);
            w.line(indent + "<工種データ Type=\"" + workType(r.type) + "\" Name=\"" + escaped(r.name) + "\">");
            w.setOpen(level);
            // Level 0 is the job itself, which carries its amount and none of the other children.
            if (level != 0) {
                if (!r.spec.empty()) w.child(level, "規格", r.spec);
                if (!trim(r.unit).empty()) w.child(level, "単位", r.unit);
                if (!trim(r.qty).empty()) w.child(level, "数量", r.qty);
                if (!r.price.empty()) w.child(level, "単価", r.price);
            }
            w.child(level, "金額", r.amount);
            if (level != 0) {
                if (!trim(r.remark).empty()) w.child(level, "摘要", r.remark);
                if (!trim(r.daily).empty()) w.child(level, "日進量", r.daily);
            }
        } else {
            // Only a step up closes anything here. After a row of level 6, a resource of level 5
            // ends the work element of level 5 as well and so stands beside it; resources of equal
            // level simply follow each other.
            if (!first && previous > level) w.closeLevels(previous, level);
            w.line(indent + "<山積みデータ Type=\"" + resourceType(r.type) + "\" Name=\"" + escaped(r.name) + "\">");
            if (!trim(r.spec).empty()) w.child(level, "規格", r.spec);
            if (!trim(r.unit).empty()) w.child(level, "単位", r.unit);
            w.child(level, "数量", r.qty);
            w.line(indent + "</山積みデータ>");
        }
        // Resource rows set this too, though they leave nothing open, so `previous` may name a
        // level without an open element. That is why closeLevels skips such levels and the final
        // close also asks highestOpen.
        previous = level;
        first = false;
    }
    // Every element still open is closed, the job's root among them.
    w.closeLevels(std::max(previous, w.highestOpen()), 0);
    return w.text;
}

std::string KsdxProposedName(const std::string& jobName) {
    return (jobName.empty() ? std::string("Document") : jobName) + ".KSDX";
}

std::string KsdxNumberName(int32_t jobNo) { return std::to_string(jobNo) + ".KSDX"; }

void WriteKsdxFiles(const std::vector<KsdxRow>& rows, const std::string& targetPath, std::string& failedPath) {
    const auto& s = shell::state();
    // What an earlier export left goes first; what cannot go is met by the
    // writes below, which name it.
    for (const std::string& earlier : {s.KsdxTempFile, s.KsdxTargetFile}) {
        // Each file has its own try, so a first file that cannot be deleted does not keep the
        // second from being removed.
        try {
            vb::removeFileIfThere(earlier);
        } catch (const vb::PlatformError&) {
        }
    }
    // The path is set before each write, so an exception leaves the name of the failing file
    // behind; it is empty only after both writes have succeeded.
    failedPath = s.KsdxTempFile;
    vb::BinaryFile::writeAll(s.KsdxTempFile, text::toCp932(KsdxXml(rows)));
    failedPath = s.KsdxTargetFile;
    vb::BinaryFile::writeAll(s.KsdxTargetFile, text::toCp932("\"" + targetPath + "\"\r\n"));
    failedPath.clear();
}

}  // namespace lists
