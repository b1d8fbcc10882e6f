#pragma once
// FNV-1a, 64 bits: a short name for a path (the import caches' file names)
// and the seal of the verdict file. Not a defence against anyone: it tells a
// file cut or overwritten from one written whole.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace db::detail {

inline uint64_t fnv1a(std::string_view s) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The hash as 16 lower-case hexadecimal digits.
inline std::string fnv1aHex(std::string_view s) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv1a(s)));
    return text;
}

}  // namespace db::detail
