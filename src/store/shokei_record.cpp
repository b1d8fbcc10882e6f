/*
 * Lays out the 40-byte record: number at byte 0, name at 2 to 25, reserved bytes from 26 on.
 */
#include "store/shokei_record.h"

namespace store {

using namespace codec;

const Table<ShokeiRecord>& ShokeiRecord::fields() {
    using R = ShokeiRecord;
    static const Table<R> table{
        number<&R::Number>("Number", 0),
        text<&R::Name>("Name", 2, 24),
        raw<&R::Tail>("Tail", 26),
    };
    return table;
}

ShokeiRecord::ShokeiRecord() { blankTexts(fields(), *this); }
}  // namespace store
