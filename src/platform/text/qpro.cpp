#include "platform/text/qpro.h"

#include <vector>

#include "platform/text/cp932.h"

namespace text {

namespace {

// Splits UTF-8 text into its characters (a stray byte is a character of its own).
std::vector<std::string_view> characters(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + n > s.size()) n = s.size() - i;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                n = k;
                break;
            }
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

std::string Compact(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    bool pendingBlank = false;
    for (char c : utf8) {
        if (c == ' ') {
            pendingBlank = true;
            continue;
        }
        if (pendingBlank && !out.empty()) out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

std::string JKinto(int width, std::string_view utf8) {
    std::vector<std::string_view> chars = characters(utf8);
    if (chars.empty() || width <= 0) return {};
    int used = byteWidth(utf8);
    if (used > width) return {};
    int free = width - used;
    std::string out;
    if (chars.size() == 1) {
        // A single character stands in the middle (the odd blank goes after it).
        out.append(static_cast<size_t>(free / 2), ' ');
        out.append(chars[0]);
        out.append(static_cast<size_t>(free - free / 2), ' ');
        return out;
    }
    // First character at the left edge, last at the right edge, the blanks
    // shared out over the gaps; when they do not share evenly, the later gaps
    // get the extra blank.
    int gaps = static_cast<int>(chars.size()) - 1;
    for (int i = 0; i <= gaps; ++i) {
        if (i > 0) {
            int before = free * (i - 1) / gaps;
            int upto = free * i / gaps;
            out.append(static_cast<size_t>(upto - before), ' ');
        }
        out.append(chars[static_cast<size_t>(i)]);
    }
    return out;
}

int QInstr2(int start, std::string_view text, std::string_view search) {
    std::vector<std::string_view> chars = characters(text);
    if (start < 1) start = 1;
    if (static_cast<size_t>(start) > chars.size()) return 0;
    if (search.empty()) return start;
    // Byte offset of the start character; matches must begin on a character.
    size_t offset = static_cast<size_t>(chars[static_cast<size_t>(start - 1)].data() - text.data());
    for (size_t i = static_cast<size_t>(start - 1); i < chars.size(); ++i) {
        size_t at = static_cast<size_t>(chars[i].data() - text.data());
        if (at < offset) continue;
        if (text.substr(at, search.size()) == search) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace text
