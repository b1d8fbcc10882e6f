#include "platform/text/fixed_field.h"

#include "platform/text/cp932.h"

namespace text {

namespace {

// Number of leading bytes of CP932 `bytes` that fit in `width` without
// splitting a double-byte character.
size_t fittingBytes(std::string_view bytes, int width) {
    if (width <= 0) return 0;
    size_t limit = static_cast<size_t>(width);
    size_t i = 0;
    while (i < bytes.size()) {
        size_t n = (isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
        if (i + n > limit) break;
        i += n;
    }
    return i;
}

}  // namespace

std::string fitBytes(std::string_view utf8, int width) {
    if (width <= 0) return {};
    std::string bytes = toCp932(utf8);
    bytes.resize(fittingBytes(bytes, width));
    bytes.append(static_cast<size_t>(width) - bytes.size(), ' ');
    return bytes;
}

std::string fitText(std::string_view utf8, int width) { return fromCp932(fitBytes(utf8, width)); }

std::string cutToWidth(std::string_view utf8, int width) {
    std::string bytes = toCp932(utf8);
    if (bytes.size() <= static_cast<size_t>(width < 0 ? 0 : width) && bytes.size() == utf8.size())
        return std::string(utf8);
    bytes.resize(fittingBytes(bytes, width));
    return fromCp932(bytes);
}

std::string fieldText(std::string_view bytes) { return fromCp932(bytes); }

std::string rtrimBlanks(std::string_view s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string ltrimBlanks(std::string_view s) {
    size_t begin = s.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string() : std::string(s.substr(begin));
}

std::string trimBlanks(std::string_view s) { return ltrimBlanks(rtrimBlanks(s)); }

}  // namespace text
