#pragma once
// A block of a detail-sheet cross index (nMEIXo.MAS, nMEIXm.MAS and a job's
// .REO, .REM): 900 characters, 180 slots of five digits. Slot k of block b
// belongs to line record (b - 1) × 180 + k; "00000" marks a slot without a
// line. A new block is all "0".
#include <cstdint>
#include <string>
#include <string_view>

#include "store/slot_index.h"

namespace store {

struct MeiIndexBlock {
    static constexpr int kLength = kCodeSlots.blockLength;
    static constexpr int kSlots = kCodeSlots.slotsPerBlock();

    std::string text = std::string(kLength, kCodeSlots.fill);

    // The five characters of slot k (1..180).
    std::string_view slot(int k) const;
    // Numeric value of slot k, as Val reads it ("00123" is 123, "-0000" is 0).
    int32_t slotValue(int k) const;
    void setSlot(int k, int32_t code);

    std::string encode() const { return text; }
    static MeiIndexBlock decode(std::string_view bytes);
    bool operator==(const MeiIndexBlock&) const = default;
};

}  // namespace store
