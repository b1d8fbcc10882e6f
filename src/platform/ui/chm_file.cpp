/*
 * Answers questions about a compiled help file from the tables stored inside it. The constructor
 * lists the stored paths once; topicOf and defaultTopic fetch a table through read, cut a page
 * name out of it with textAt and pass that to storedPage, which matches it against the list. A
 * missing table or an unmatched name ends in an empty string.
 */
#include "platform/ui/chm_file.h"

#include <chm_lib.h>

#include <algorithm>
#include <cstring>

namespace ui {

namespace {

// Little-endian: the bytes 10 01 00 00 (hex) give 272. A read that would pass the end gives 0. The
// top byte is widened first, as shifting it as an int could reach the sign bit.
uint32_t le32(const std::string& b, size_t at) {
    if (at + 4 > b.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t le16(const std::string& b, size_t at) {
    if (at + 2 > b.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

int collect(chmFile*, chmUnitInfo* info, void* context) {
    auto* out = static_cast<std::vector<std::string>*>(context);
    const size_t len = std::strlen(info->path);
    // Folder entries end in a slash and are left out, so storedPage can only match files.
    if (len > 0 && info->path[len - 1] != '/') out->emplace_back(info->path);
    return CHM_ENUMERATOR_CONTINUE;
}

// The NUL-ended text at `at`, never past the end of `b`.
std::string textAt(const std::string& b, size_t at, size_t limit) {
    if (at >= b.size()) return {};
    limit = std::min(limit, b.size() - at);
    const char* first = b.data() + at;
    const void* nul = std::memchr(first, '\0', limit);
    return std::string(first, nul ? static_cast<const char*>(nul) : first + limit);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::unique_ptr<ChmFile> ChmFile::open(const std::string& path) {
    chmFile* h = chm_open(path.c_str());
    if (!h) return nullptr;
    return std::unique_ptr<ChmFile>(new ChmFile(h));
}

ChmFile::ChmFile(chmFile* handle) : handle_(handle) { chm_enumerate(handle_, CHM_ENUMERATE_ALL, collect, &objects_); }

ChmFile::~ChmFile() { chm_close(handle_); }

std::optional<std::string> ChmFile::read(const std::string& objectPath) const {
    chmUnitInfo info{};
    if (chm_resolve_object(handle_, objectPath.c_str(), &info) != CHM_RESOLVE_SUCCESS) return std::nullopt;
    std::string bytes(static_cast<size_t>(info.length), '\0');
    if (info.length == 0) return bytes;
    const LONGINT64 got = chm_retrieve_object(handle_, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                              static_cast<LONGINT64>(info.length));
    // A partial read counts as a failure, so callers never parse a table padded with zeros.
    if (got != static_cast<LONGINT64>(info.length)) return std::nullopt;
    return bytes;
}

std::string ChmFile::storedPage(std::string path) const {
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string anchor;
    // Stored paths are compared without the anchor; it is put back on the page found.
    if (size_t hash = path.find('#'); hash != std::string::npos) {
        anchor = path.substr(hash);
        path.resize(hash);
    }
    while (path.rfind("./", 0) == 0) path.erase(0, 2);
    if (path.empty()) return {};
    // The longest stored path that ends the name on a folder boundary.
    const std::string whole = path.front() == '/' ? path : "/" + path;
    std::string best;
    // With both "/uchi.htm" and "/pages/uchi.htm" stored, a name ending in "/pages/uchi.htm"
    // matches both, and the longer one is kept.
    for (const auto& o : objects_)
        if (o.size() > best.size() && endsWith(whole, o)) best = o;
    return best.empty() ? std::string() : best + anchor;
}

std::string ChmFile::topicOf(int32_t contextId) const {
    const std::optional<std::string> map = read("/#IVB");
    const std::optional<std::string> strings = read("/#STRINGS");
    if (!map || !strings) return {};
    // The byte count leaves out its own four bytes: a count of 16 ends the map at 20, with pairs
    // at 4 and 12. A count larger than the table is cut to the table's size.
    const size_t end = std::min<size_t>(map->size(), 4 + static_cast<size_t>(le32(*map, 0)));
    for (size_t at = 4; at + 8 <= end; at += 8) {
        if (static_cast<int32_t>(le32(*map, at)) != contextId) continue;
        const size_t offset = le32(*map, at + 4);
        // The first pair with the id decides, even when its page is not stored.
        return storedPage(textAt(*strings, offset, strings->size()));
    }
    return {};
}

std::string ChmFile::defaultTopic() const {
    // "#SYSTEM": a version, then records of (code, length, data); code 2 is
    // the default topic.
    if (const std::optional<std::string> system = read("/#SYSTEM")) {
        for (size_t at = 4; at + 4 <= system->size();) {
            const uint16_t code = le16(*system, at), len = le16(*system, at + 2);
            if (at + 4 + len > system->size()) break;
            if (code == 2) return storedPage(textAt(*system, at + 4, len));
            // Steps over the header and the data: a record at 4 with 10 bytes of data is followed
            // by one at 18.
            at += 4 + len;
        }
    }
    return {};
}

}  // namespace ui
