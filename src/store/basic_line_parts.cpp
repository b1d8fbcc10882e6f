/*
 * Picks the few fields a recalculation needs out of a detail line, either from its stored bytes or
 * from a line already decoded. Both ways reduce the base flags to booleans that hold only for the
 * character 1.
 */
#include "store/basic_line_parts.h"

#include <string>

#include "platform/vb/error.h"
#include "store/record_codec.h"

namespace store {

BasicLineParts BasicLineParts::decode(std::string_view bytes) {
    // The length is checked first because the reads below go by offset and check no bounds
    // themselves.
    if (bytes.size() != static_cast<std::size_t>(kLength)) vb::raise(vb::err::BadRecordLength);
    // The offsets are looked up by field name on the first call only.
    static const int code = MeiLineRecordA::offset("ComponentCode");
    static const int owner = MeiLineRecordA::offset("OwnerCode");
    static const int quantity = MeiLineRecordA::offset("Quantity");
    static const int base1 = MeiLineRecordA::offset("Base1Flag");
    static const int base2 = MeiLineRecordA::offset("Base2Flag");
    const char* stored = bytes.data();
    BasicLineParts p;
    p.ComponentCode = codec::storedNumber<int32_t>(stored + code);
    p.OwnerCode = codec::storedNumber<int32_t>(stored + owner);
    p.Quantity = codec::storedNumber<double>(stored + quantity);
    p.base1 = codec::storedFlag(stored + base1) == '1';
    p.base2 = codec::storedFlag(stored + base2) == '1';
    return p;
}

BasicLineParts BasicLineParts::of(const MeiLineRecordA& line) {
    // An empty flag text counts as not set.
    auto is1 = [](const std::string& flag) { return !flag.empty() && flag[0] == '1'; };
    return BasicLineParts{line.ComponentCode, line.OwnerCode, line.Quantity, is1(line.Base1Flag), is1(line.Base2Flag)};
}

}  // namespace store
