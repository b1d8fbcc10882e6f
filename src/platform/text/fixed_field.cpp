/*
 * Cuts, pads and trims text whose width is counted in CP932 bytes while it is held as UTF-8.
 * cutToWidth does the measuring, fitText pads its result, and fitBytes converts that to the stored
 * form; ASCII takes a shorter way past the converter.
 */
#include "platform/text/fixed_field.h"

#include "platform/text/cp932.h"

namespace text {


std::string cutToWidth(std::string_view utf8, int width) {
    if (width <= 0) return {};
    // Walk the UTF-8 characters so that characters CP932 cannot hold survive
    // a cut (they count one byte, as they would be stored as "?").
    size_t used = 0, i = 0;
    const size_t limit = static_cast<size_t>(width);
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t n = 1;
        if (c >= 0x80)
            while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        // Each character is converted alone to learn its width: 2 for あ, 1 for half-width ｱ, 1 for
        // one that becomes "?".
        size_t w = c < 0x80 ? 1 : toCp932(utf8.substr(i, n)).size();
        if (used + w > limit) break;
        used += w;
        i += n;
    }
    return std::string(utf8.substr(0, i));
}

std::string fitText(std::string_view utf8, int width) {
    if (width <= 0) return {};
    std::string out = cutToWidth(utf8, width);
    // The cut text is never wider than width, so the count is not negative: "ああ" at width 3 keeps
    // one あ (2 bytes) and gets one blank.
    out.append(static_cast<size_t>(width - byteWidth(out)), ' ');
    return out;
}

std::string fitBytes(std::string_view utf8, int width) {
    if (width <= 0) return {};
    if (isAscii(utf8)) {
        // Plain ASCII is its own CP932: cut or padded with blanks as it is.
        std::string out(utf8.substr(0, static_cast<size_t>(width)));
        // The substr above only shortens; this fills a short text up to width.
        out.resize(static_cast<size_t>(width), ' ');
        return out;
    }
    return toCp932(fitText(utf8, width));
}

std::string fieldText(std::string_view bytes) { return fromCp932(bytes); }

void assignFieldText(std::string& out, std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out = fromCp932(bytes);
            return;
        }
    }
    out.assign(bytes);
}

std::string rtrimBlanks(std::string_view s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string ltrimBlanks(std::string_view s) {
    size_t begin = s.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string() : std::string(s.substr(begin));
}

// Text of blanks only becomes empty in rtrimBlanks, and ltrimBlanks accepts that.
std::string trimBlanks(std::string_view s) { return ltrimBlanks(rtrimBlanks(s)); }

}  // namespace text
