#pragma once
// One subtotal item name of SHOKEI.MAS (program folder), 40 bytes.
#include <cstdint>
#include <string>

#include "store/record_codec.h"

namespace store {

struct ShokeiRecord : Record<ShokeiRecord> {
    static constexpr int kLength = 40;

    int16_t Number = 0;     // 0 in the records the store creates
    std::string Name;       // subtotal item name (24)
    Bytes<14> Tail{};       // not written by the store: a new file gets zero bytes

    ShokeiRecord();
    static const codec::Table<ShokeiRecord>& fields();
    bool operator==(const ShokeiRecord&) const = default;
};

}  // namespace store
