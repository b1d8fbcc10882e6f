#pragma once
// A record file read straight through in large parts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/record_file.h"

namespace store {

// Calls use(bytes) with each whole record of the file, read a few thousand
// records at a time and not kept: a file read once, straight through, costs
// one read a part instead of one a record.
template <class R, class Use>
void ForEachStoredRecord(const std::string& path, Use&& use) {
    constexpr int32_t kPart = 2048;
    const vb::OpenRecordFile f(path, R::kLength);
    const int32_t n = f.recordCount();
    std::string part;
    for (int32_t first = 1; first <= n; first += kPart) {
        const int32_t count = std::min(kPart, n - first + 1);
        f.getMany(first, count, part);
        const std::string_view bytes(part);
        for (int32_t i = 0; i < count; ++i)
            use(bytes.substr(static_cast<std::size_t>(i) * R::kLength, static_cast<std::size_t>(R::kLength)));
    }
}

}  // namespace store
