#pragma once
// FNV-1a, 64 bits: a short name for a path (the import caches' file names)
// and the seal of the verdict file. Not a defence against anyone: it tells a
// file cut or overwritten from one written whole.
#include <cstdint>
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

}  // namespace db::detail
