/*
 * Holds one index block as plain text and reads or replaces single slots in place. Each slot
 * access gets its offset from slotStart, which checks the range first.
 */
#include "store/mei_index_block.h"

#include "platform/vb/error.h"
#include "platform/vb/math.h"

namespace store {

namespace {
std::size_t slotStart(int k) {
    if (k < 1 || k > MeiIndexBlock::kSlots) vb::raise(vb::err::SubscriptOutOfRange);
    // positionOf counts from 1, string offsets from 0.
    return static_cast<std::size_t>(kCodeSlots.positionOf(k) - 1);
}
}  // namespace

// The view points into text, so it must not outlive the block or a change to it.
std::string_view MeiIndexBlock::slot(int k) const {
    return std::string_view(text).substr(slotStart(k), kCodeSlots.slotWidth);
}

// cut: a code of an index slot, a whole number
int32_t MeiIndexBlock::slotValue(int k) const { return static_cast<int32_t>(vb::Val(slot(k))); }

void MeiIndexBlock::setSlot(int k, int32_t code) { text.replace(slotStart(k), kCodeSlots.slotWidth, codeSlotText(code)); }

MeiIndexBlock MeiIndexBlock::decode(std::string_view bytes) {
    if (bytes.size() != static_cast<std::size_t>(kLength)) vb::raise(vb::err::BadRecordLength);
    MeiIndexBlock b;
    b.text.assign(bytes);
    return b;
}

}  // namespace store
