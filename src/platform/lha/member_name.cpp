/*
 * Converts member names between the CP932 bytes of a header and UTF-8 in memory, and judges
 * whether a file name can be used on disk. Reading splits the raw bytes into parts before
 * converting each one, because a separator's byte value can also be half of a character. Writing
 * cuts the UTF-8 name first and converts afterwards, for the same reason.
 */
#include "platform/lha/member_name.h"

#include "platform/text/cp932.h"

#include <vector>

namespace lha {

namespace {

bool isSeparator(unsigned char c) { return c == '\\' || c == '/' || c == 0xFF; }

// The range takes in 0x5C but neither 0x2F nor 0xFF, so those two still separate after a stray
// lead byte.
bool isTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The parts between the separators that stand as whole characters, empty
// ones kept ("a\\" gives "a" and "").
std::vector<std::string_view> cp932Parts(std::string_view bytes) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (text::isLeadByte(c) && i + 1 < bytes.size() && isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            i += 2;
            continue;
        }
        if (isSeparator(c)) {
            parts.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    // Pushed even when empty, so the result has at least one part and memberNameOf may call back()
    // on it.
    parts.push_back(bytes.substr(start));
    return parts;
}

}  // namespace

std::string memberNameOf(std::string_view folderBytes, std::string_view fileBytes) {
    std::string name;
    for (std::string_view part : cp932Parts(folderBytes))
        if (!part.empty()) name += text::fromCp932(part) + "/";
    const std::vector<std::string_view> parts = cp932Parts(fileBytes);
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        if (!parts[i].empty()) name += text::fromCp932(parts[i]) + "/";
    return name + text::fromCp932(parts.back());
}

std::string_view fileNameOf(std::string_view memberName) {
    const size_t slash = memberName.find_last_of("/\\");
    return slash == std::string_view::npos ? memberName : memberName.substr(slash + 1);
}

NameFields nameFieldsOf(std::string_view utf8) {
    // UTF-8 has no "/" or "\" inside a character: every one is a separator.
    NameFields fields;
    // With "a//b/c.txt" the last separator is at 4: file becomes "c.txt", and the loop over "a//b"
    // skips the empty part, giving "a", 0xFF, "b", 0xFF.
    const size_t last = utf8.find_last_of("/\\");
    const std::string_view folders = last == std::string_view::npos ? std::string_view() : utf8.substr(0, last);
    fields.file = text::toCp932(last == std::string_view::npos ? utf8 : utf8.substr(last + 1));
    size_t start = 0;
    while (start < folders.size()) {
        size_t end = folders.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = folders.size();
        if (end > start) fields.folder += text::toCp932(folders.substr(start, end - start)) + '\xFF';
        start = end + 1;
    }
    return fields;
}

bool isUsableFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (size_t i = 0; i < name.size(); ++i) {
        // Unsigned, since with a signed char the bytes of a multi-byte character would be negative
        // and count as below 0x20.
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) return false;
        // C1 controls, U+0080 to U+009F, are C2 80 to C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F) return false;
    }
    return true;
}

}  // namespace lha
