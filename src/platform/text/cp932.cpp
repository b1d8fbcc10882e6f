#include "platform/text/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace text {

namespace {

// One conversion descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns false with errno set and `in`
    // positioned at the offending input when a sequence does not convert.
    bool run(const char*& in, size_t& inLeft, std::string& out) {
        char buf[1024];
        while (inLeft > 0) {
            char* inPtr = const_cast<char*>(in);
            char* outPtr = buf;
            size_t outLeft = sizeof buf;
            size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            int e = errno;
            out.append(buf, static_cast<size_t>(outPtr - buf));
            in = inPtr;
            if (r == static_cast<size_t>(-1) && e != E2BIG) {
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
                errno = e;
                return false;
            }
        }
        return true;
    }

private:
    iconv_t cd_;
};

Converter& toCp932Converter() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

Converter& fromCp932Converter() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

// Length of the UTF-8 sequence that starts with byte c (1 for a stray byte).
size_t utf8Length(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF4) return 4;
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2) return 2;
    return 1;
}

bool isTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

}  // namespace

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// ASCII reads and writes the same in both encodings (CP932 keeps 0x5C and 0x7E
// as the backslash and tilde); most fields of a record are ASCII or blank, so
// they skip the converter.
bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::string toCp932(std::string_view utf8) {
    if (isAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    Converter& cv = toCp932Converter();
    const char* in = utf8.data();
    size_t left = utf8.size();
    while (left > 0) {
        if (!cv.ok()) {
            // Without a converter only ASCII survives.
            for (size_t i = 0; i < left; ++i) {
                unsigned char c = static_cast<unsigned char>(in[i]);
                if (c < 0x80) out += static_cast<char>(c);
                else if ((c & 0xC0) != 0x80) out += '?';
            }
            break;
        }
        if (cv.run(in, left, out)) break;
        // One character that CP932 cannot hold (or a broken sequence): "?".
        size_t n = utf8Length(static_cast<unsigned char>(*in));
        if (errno == EINVAL || n > left) n = left < n ? left : n;
        // Keep a broken sequence from swallowing the next good character.
        for (size_t i = 1; i < n; ++i) {
            if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) {
                n = i;
                break;
            }
        }
        out += '?';
        in += n;
        left -= n;
    }
    return out;
}

std::string fromCp932(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    Converter& cv = fromCp932Converter();
    const char* in = bytes.data();
    size_t left = bytes.size();
    static const char replacement[] = "\xEF\xBF\xBD";
    while (left > 0) {
        if (!cv.ok()) {
            for (size_t i = 0; i < left; ++i) {
                unsigned char c = static_cast<unsigned char>(in[i]);
                if (c < 0x80) out += static_cast<char>(c);
                else out += replacement;
            }
            break;
        }
        if (cv.run(in, left, out)) break;
        // An undefined byte or pair decodes to one U+FFFD.
        size_t n = 1;
        if (isLeadByte(static_cast<unsigned char>(in[0])) && left >= 2 &&
            isTrailByte(static_cast<unsigned char>(in[1])))
            n = 2;
        out += replacement;
        in += n;
        left -= n;
    }
    return out;
}

bool fitsCp932(std::string_view utf8) {
    if (isAscii(utf8)) return true;
    Converter& cv = toCp932Converter();
    if (!cv.ok()) return false;
    std::string out;
    const char* in = utf8.data();
    size_t left = utf8.size();
    return cv.run(in, left, out);
}

int byteWidth(std::string_view utf8) {
    // Plain ASCII is its own width; everything else is measured by converting.
    if (isAscii(utf8)) return static_cast<int>(utf8.size());
    return static_cast<int>(toCp932(utf8).size());
}

}  // namespace text
